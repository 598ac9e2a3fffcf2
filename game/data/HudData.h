#pragma once
// The mission HUD's words, loaded and validated once from data/hud.json.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
    /// Said under the marker while the helicopter is within heightRange metres (across) of a zone:
    /// the present power settles below it, above it, inside its height.
    float heightRange = 14;
    std::string goHigher, goLower, holdHere;
    /// Captions of the opening cut-scene's shots, by shot name.
    std::vector<std::pair<std::string, std::string>> cutScene;

    /// The caption of a shot; empty when it has none.
    std::string CaptionOf(std::string_view shot) const {
        for (const auto& [name, text] : cutScene)
            if (name == shot) return text;
        return {};
    }

    const std::string& TaskWords(TaskKind kind) const { return tasks[static_cast<size_t>(kind)]; }
};

/// Throws engine::DataError naming the file and field.
HudTexts LoadHudTexts(const std::filesystem::path& file);

}  // namespace game
