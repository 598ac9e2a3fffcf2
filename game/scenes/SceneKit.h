#pragma once
// Small helpers the scene builders share: placing objects and adding colliders in one line.
#include <string>

#include "engine/core/Scene.h"

namespace engine {
class BoxCollider;
}

namespace game::kit {

/// A new object at a local position and rotation (Euler degrees), under parent or as a root.
engine::GameObject& Place(engine::Scene& scene, std::string name, engine::GameObject* parent,
                          const engine::Vec3& position, const engine::Vec3& euler = engine::Vec3(0));
/// A box collider of full size `size` centred `center` above the object's origin.
engine::BoxCollider& Box(engine::GameObject& obj, const engine::Vec3& size, bool trigger,
                         const engine::Vec3& center = engine::Vec3(0));

}  // namespace game::kit
