#pragma once
// Where a native (desktop, headless) run finds the designer data and keeps the player's store.
#include <filesystem>
#include <string_view>

#include "engine/store/DataDir.h"

namespace platform::headless {

/// The variable that names the data folder outright.
inline constexpr const char* kContentVariable = "AIRLIFT_DATA";

/// $AIRLIFT_DATA if set, else the source tree's data/ when it exists (developer builds), else data/
/// beside the executable.
std::filesystem::path NativeContentFolder();

/// The places the store's folder can come from as this process sees them (AIRLIFT_DATA_DIR,
/// XDG_DATA_HOME, HOME), with the command-line value the caller parsed.
engine::DataDirSources DataDirSourcesFromEnvironment(std::string_view commandLine);

}  // namespace platform::headless
