#pragma once
// One helicopter of the hangar as a mission-scene object: a physics body with its collider, the
// flight model with the designer's flight values, two rotors and the engine sound. Built switched
// off; the level manager switches on the one the player flies.
#include "engine/core/Scene.h"
#include "game/data/GameData.h"

namespace engine {
class Rigidbody;
}

namespace game {

class HelicopterController;

struct HelicopterRig {
    engine::GameObject* root = nullptr;
    HelicopterController* flight = nullptr;
    engine::Rigidbody* body = nullptr;
    /// Full edge lengths of the body's collider; the rig rests on the ground at its spawn point.
    engine::Vec3 size{0};
};

/// Builds hangar helicopter `index` standing on the ground at `spawn`, facing +Z, switched off.
HelicopterRig BuildHelicopter(engine::Scene& scene, const HelicopterData& data, int index,
                              const engine::Vec3& spawn);

}  // namespace game
