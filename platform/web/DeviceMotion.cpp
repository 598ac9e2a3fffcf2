/*
 * Plain functions that turn a gravity reading by the screen's angle and derive an attitude and a
 * unit accelerometer vector from the result.
 */
#include "platform/web/DeviceMotion.h"

#include <algorithm>
#include <cmath>

namespace platform::web {

engine::Vec3 ScreenGravity(engine::Vec3 g, float screenAngle) {
    const float a = glm::radians(screenAngle);
    const float c = std::cos(a), s = std::sin(a);
    return {g.x * c + g.y * s, -g.x * s + g.y * c, g.z};
}

engine::Quat AttitudeFromGravity(engine::Vec3 screenGravity) {
    const float len = glm::length(screenGravity);
    // Too short to have a direction: treated as lying flat, as AccelerationFromGravity does.
    if (len < 1e-6f) return glm::identity<engine::Quat>();
    const engine::Vec3 up = screenGravity / len;
    // Tilt from lying flat toward the player (0 flat, 90 upright), and roll to the right.
    const float tilt = glm::degrees(std::atan2(up.y, up.z));
    // Rounding can push the value just past 1, where asin gives NaN. An up.x of -0.5 is a roll of
    // 30, passed on as -30.
    const float roll = glm::degrees(std::asin(std::clamp(-up.x, -1.f, 1.f)));
    return engine::QuatFromEuler({0, tilt, -roll});
}

engine::Vec3 AccelerationFromGravity(engine::Vec3 screenGravity) {
    const float len = glm::length(screenGravity);
    return len < 1e-6f ? engine::Vec3(0, 0, -1) : -screenGravity / len;
}

}  // namespace platform::web
