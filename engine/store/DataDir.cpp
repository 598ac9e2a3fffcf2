/*
 * Chooses the data folder from the given strings alone, without creating it or checking that it
 * exists.
 */
#include "engine/store/DataDir.h"

namespace engine {

std::filesystem::path ResolveDataDir(const DataDirSources& sources) {
    if (!sources.commandLine.empty()) return sources.commandLine;
    if (!sources.airliftDataDir.empty()) return sources.airliftDataDir;
    // A relative value is skipped, not resolved: "data" here with a home of "/home/sam" gives
    // "/home/sam/.local/share/airlift".
    if (!sources.xdgDataHome.empty() && std::filesystem::path(sources.xdgDataHome).is_absolute())
        return std::filesystem::path(sources.xdgDataHome) / "airlift";
    if (!sources.home.empty()) return std::filesystem::path(sources.home) / ".local" / "share" / "airlift";
    return {};
}

std::filesystem::path PrefsFile(const std::filesystem::path& dataDir) {
    return dataDir / kPrefsFileName;
}

}  // namespace engine
