#pragma once
// One level object of the mission scene, built from its designer data and switched off: its tasks,
// the destination, rings, stars, hurdles, checkpoint gates, traffic, soldier groups and the cameras
// of the scripted views, named and tagged as the contact handling knows them.
#include <string>

#include "engine/core/Scene.h"
#include "game/core/Names.h"
#include "game/data/LevelData.h"
#include "game/mission/MissionNames.h"

namespace game {

class Checkpoint;

struct LevelObjects {
    engine::GameObject* root = nullptr;
    /// One object per task, in play order; each holds its zone (and props) as children.
    engine::ObjectList tasks;
    engine::GameObject* destination = nullptr;
    engine::GameObject* soldierIn = nullptr;
    engine::GameObject* soldierOut = nullptr;
    engine::GameObject* cameraFirst = nullptr;
    engine::GameObject* cameraLast = nullptr;
    /// Soldiers that get out at the landing circle and walk to the destination.
    engine::ObjectList armyManAsset;
};

namespace names {
/// "Level_01" .. "Level_40": the level list entry index + 1.
std::string LevelObjectName(int index);
}  // namespace names

/// Builds level entry `index`; `arrows` are the helicopters' checkpoint arrows, one per helicopter.
LevelObjects BuildLevel(engine::Scene& scene, const LevelData& level, int index,
                        const engine::ObjectList& arrows);

}  // namespace game
