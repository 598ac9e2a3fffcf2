#pragma once
// The designer data the mission scene is built from: helicopters, scenery, levels, the HUD's words and
// the people's animations, loaded and validated together once per run.
#include <filesystem>
#include <vector>

#include "game/data/GameData.h"
#include "game/data/HudData.h"
#include "game/data/LevelData.h"

namespace game {

struct GamePlayData {
    std::vector<HelicopterData> helicopters;
    SceneryData scenery;
    std::vector<LevelData> levels;
    HudTexts hud;

    /// Loads the files of a data folder (and registers its animation controllers); throws
    /// engine::DataError naming the file and field.
    static GamePlayData Load(const std::filesystem::path& folder);
    /// The run's data from DataFolder(), loaded on first use; throws engine::DataError when bad, and
    /// again on every later call, so start-up can check it before the first scene.
    static const GamePlayData& Shared();
};

}  // namespace game
