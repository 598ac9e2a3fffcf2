#pragma once
// Where a native (desktop, headless) run finds the designer data.
#include <filesystem>

namespace platform::headless {

/// The variable that names the data folder outright.
inline constexpr const char* kContentVariable = "AIRLIFT_DATA";

/// $AIRLIFT_DATA if set, else the source tree's data/ when it exists (developer builds), else data/
/// beside the executable.
std::filesystem::path NativeContentFolder();

}  // namespace platform::headless
