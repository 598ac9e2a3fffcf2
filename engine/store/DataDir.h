#pragma once
// Where the saved state lives: one folder holding the preference store file.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

/// The environment variable that names the data folder outright.
inline constexpr const char* kDataDirVariable = "AIRLIFT_DATA_DIR";
/// The store file inside the data folder.
inline constexpr const char* kPrefsFileName = "prefs.db";

/// The places the folder can come from, highest precedence first; empty means not given. The
/// platform fills them in (platform::headless::DataDirSourcesFromEnvironment on a native run).
struct DataDirSources {
    std::string commandLine;     // --data-dir
    std::string airliftDataDir;  // AIRLIFT_DATA_DIR
    std::string xdgDataHome;     // XDG_DATA_HOME
    std::string home;            // HOME
};

/// The command-line value, else AIRLIFT_DATA_DIR, else $XDG_DATA_HOME/airlift (an absolute
/// XDG_DATA_HOME only, as the XDG rules ask), else $HOME/.local/share/airlift; empty when none is known.
std::filesystem::path ResolveDataDir(const DataDirSources& sources);

/// The store file of a data folder.
std::filesystem::path PrefsFile(const std::filesystem::path& dataDir);

}  // namespace engine
