#pragma once
// The scenery's textures (ground, mountains, trees of the three sets), drawn in code from their base
// and detail colours and registered by name once per run.
#include "game/data/GameData.h"

namespace game {

void RegisterSceneryTextures(const SceneryData& scenery);

}  // namespace game
