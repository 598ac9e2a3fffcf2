#pragma once
// Where the designer data (data/*.json) lives. The platform knows, the engine and the game do not:
// a desktop run finds it beside the program or in the source tree, the browser build preloads it
// into its own file system. The app sets it once at start-up, before any loader runs.
#include <filesystem>

namespace engine {

/// Names the data folder for the rest of the run.
void SetContentFolder(std::filesystem::path folder);
/// The folder the platform named; empty until it has.
const std::filesystem::path& ContentFolder();

}  // namespace engine
