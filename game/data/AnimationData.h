#pragma once
// The animation controllers of the game, read from data/animations.json and added to the controller
// library by name.
#include <filesystem>

namespace game {

/// Loads and registers every controller; returns how many. Throws engine::DataError naming the file
/// and the controller that does not read or check out.
size_t LoadAnimations(const std::filesystem::path& file);

}  // namespace game
