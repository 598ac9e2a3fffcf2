#pragma once
// The scenery every level shares: the ground, the base pad the helicopters start from, a ring of
// mountains, woods beyond the play area, the sun and the base's ambient sound.
#include "engine/core/Scene.h"
#include "game/data/GameData.h"
#include "game/scenes/Looks.h"

namespace game {

struct World {
    /// The materials a level's texture set is applied to.
    looks::SharedMaterial ground, mountain, tree;
    engine::GameObject* sun = nullptr;
};

World BuildWorld(engine::Scene& scene, const SceneryData& scenery);

}  // namespace game
