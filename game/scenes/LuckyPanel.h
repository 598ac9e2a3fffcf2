#pragma once
// The lucky-level panel: in the menu it names the next lucky level to clear; on the level-complete
// screen (cleared) its bonus button unlocks when the level just won is that lucky level.
#include <vector>

#include "engine/core/Scene.h"
#include "game/scenes/UiKit.h"

namespace game {

/// A card (title over the level over the button, beside the menu) or a strip (all in one row, over
/// the level-complete card, which leaves no room at its side on a narrow screen).
enum class LuckyForm { Card, Strip };

/// Builds the panel at box under parent and its award panel under modalParent (over everything else).
void BuildLuckyPanel(engine::Scene& scene, engine::GameObject& parent, engine::GameObject& modalParent,
                     const std::vector<int>& luckyLevels, bool cleared, const ui::Box& box, LuckyForm form);

}  // namespace game
