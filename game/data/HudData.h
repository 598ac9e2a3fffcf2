#pragma once
// The mission HUD's words, loaded and validated once from data/hud.json.
#include <array>
#include <filesystem>
#include <string>

#include "game/data/LevelData.h"

namespace game {

struct HudTexts {
    /// What each task kind asks of the player, by TaskKind.
    std::array<std::string, 6> tasks;
    std::string destination;
    /// "{}" stands for the seconds left on the task timer.
    std::string taskTimer;
    std::string taskTimerNote;
    std::string outOfTime, crashed;
    /// The countdown turns red with this many seconds left.
    int warningSeconds = 20;

    const std::string& TaskWords(TaskKind kind) const { return tasks[static_cast<size_t>(kind)]; }
};

/// Throws engine::DataError naming the file and field.
HudTexts LoadHudTexts(const std::filesystem::path& file);

}  // namespace game
