#include "game/scenes/LevelArrow.h"

#include <cmath>

namespace game {

void LevelArrow::LateUpdate() {
    const engine::Transform* parent = transform().parent();
    if (!parent) return;
    const engine::Vec3 forward = parent->forward();
    // Straight up or down the heading is undefined; keep the last one.
    if (forward.x * forward.x + forward.z * forward.z < 1e-6f) return;
    const float yaw = glm::degrees(std::atan2(forward.x, forward.z));
    transform().SetRotation(engine::QuatFromEuler(engine::Vec3(0, yaw, 0)));
}

AIRLIFT_REGISTER(LevelArrow);

}  // namespace game
