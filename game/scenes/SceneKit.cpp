/*
 * Creates scene objects already placed and fits them with box colliders; both helpers return a
 * reference, so builders can chain further setup.
 */
#include "game/scenes/SceneKit.h"

#include "engine/physics/Collider.h"

namespace game::kit {

engine::GameObject& Place(engine::Scene& scene, std::string name, engine::GameObject* parent,
                          const engine::Vec3& position, const engine::Vec3& euler) {
    engine::GameObject& obj = scene.CreateObject(std::move(name), parent);
    // Local values count from the parent, or from the world origin for a root.
    obj.transform().SetLocalPosition(position);
    obj.transform().SetLocalEulerAngles(euler);
    return obj;
}

engine::BoxCollider& Box(engine::GameObject& obj, const engine::Vec3& size, bool trigger,
                         const engine::Vec3& center) {
    auto& box = obj.AddComponent<engine::BoxCollider>();
    box.size = size;
    box.isTrigger = trigger;
    box.center = center;
    return box;
}

}  // namespace game::kit
