#include "engine/store/DataDir.h"

#include <cstdlib>

namespace engine {

namespace {

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

DataDirSources DataDirSourcesFromEnvironment(std::string_view commandLine) {
    return {std::string(commandLine), Env(kDataDirVariable), Env("XDG_DATA_HOME"), Env("HOME")};
}

std::filesystem::path ResolveDataDir(const DataDirSources& sources) {
    if (!sources.commandLine.empty()) return sources.commandLine;
    if (!sources.airliftDataDir.empty()) return sources.airliftDataDir;
    if (!sources.xdgDataHome.empty() && std::filesystem::path(sources.xdgDataHome).is_absolute())
        return std::filesystem::path(sources.xdgDataHome) / "airlift";
    if (!sources.home.empty()) return std::filesystem::path(sources.home) / ".local" / "share" / "airlift";
    return {};
}

std::filesystem::path PrefsFile(const std::filesystem::path& dataDir) {
    return dataDir / kPrefsFileName;
}

}  // namespace engine
