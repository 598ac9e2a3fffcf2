#pragma once
// The lucky-level panel: in the menu it names the next lucky level to clear; on the level-complete
// screen (cleared) its bonus button unlocks when the level just won is that lucky level.
#include <vector>

#include "engine/core/Scene.h"

namespace game {

/// Builds the panel under parent and its award panel under modalParent (over everything else).
void BuildLuckyPanel(engine::Scene& scene, engine::GameObject& parent, engine::GameObject& modalParent,
                     const std::vector<int>& luckyLevels, bool cleared);

}  // namespace game
