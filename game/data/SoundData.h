#pragma once
// The game's clips: read from data/sounds.json, synthesised and added to the clip library by name.
#include <filesystem>
#include <vector>

#include "engine/audio/Synth.h"

namespace game {

std::vector<engine::SoundRecipe> LoadSoundRecipes(const std::filesystem::path& file);
/// Loads, synthesises and registers every clip; returns how many. Throws engine::DataError on bad data.
size_t LoadSounds(const std::filesystem::path& file);

}  // namespace game
