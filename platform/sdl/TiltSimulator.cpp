/*
 * Turns held keys into a wanted lean and moves a stored lean toward it at a limited rate. Attitude
 * and acceleration are both worked out from that stored lean, so they agree.
 */
#include "platform/sdl/TiltSimulator.h"

#include <cmath>

#include "engine/input/Input.h"

namespace platform::sdl {

namespace {

// Stops at the target without overshooting: with steps of 12, 0 goes to 30 by way of 12 and 24.
float Approach(float value, float target, float step) {
    return value < target ? std::fmin(value + step, target) : std::fmax(value - step, target);
}

float Held(const engine::Input& in, std::initializer_list<engine::Key> keys) {
    for (const engine::Key k : keys)
        if (in.GetKey(k)) return 1;
    return 0;
}

}  // namespace

engine::Vec2 LeanFromKeys(const engine::Input& in) {
    using engine::Key;
    // Opposite keys cancel out.
    return {Held(in, {Key::L, Key::D, Key::RightArrow}) - Held(in, {Key::J, Key::A, Key::LeftArrow}),
            Held(in, {Key::I, Key::W, Key::UpArrow}) - Held(in, {Key::K, Key::S, Key::DownArrow})};
}

void TiltSimulator::Step(float dt, engine::Vec2 wanted) {
    const engine::Vec2 target = glm::clamp(wanted, engine::Vec2(-1), engine::Vec2(1)) * maxTilt;
    lean_.x = Approach(lean_.x, target.x, speed * dt);
    lean_.y = Approach(lean_.y, target.y, speed * dt);
}

engine::Quat TiltSimulator::attitude() const {
    return engine::QuatFromEuler({0, restAngle - lean_.y, -lean_.x});
}

engine::Vec3 TiltSimulator::acceleration() const {
    const float roll = glm::radians(lean_.x), pitch = glm::radians(lean_.y);
    // The length stays 1 g: a roll of 30 degrees alone gives (0.5, 0, -0.87).
    return {std::sin(roll), -std::sin(pitch) * std::cos(roll), -std::cos(roll) * std::cos(pitch)};
}

}  // namespace platform::sdl
