/*
 * Eases the camera's pitch and heading toward the target's, then places the camera behind a point
 * above the target along its new view direction. Only the angles are smoothed; the position
 * follows directly. The spring velocities must persist between frames.
 */
#include "game/flight/SmoothFollow_SB.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace game {

using engine::Vec3;

// The floor on smoothTime prevents a division by zero. From 10 toward 0 at rest, with smoothTime 1
// and dt 0.5, omega is 2, decay about 0.368 and the result about 7.37.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(1e-4f, smoothTime);
    const float omega = 2 / smoothTime;
    // Padé-style approximation of exp(-omega * dt), stable for any step.
    const float x = omega * dt;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // A large step could carry it past the target: stop there instead.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = 0;
    }
    return out;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float dt) {
    // From 350 to 10 the difference is 20, so the spring aims at 370 and does not swing back
    // through 180.
    return SmoothDamp(current, current + engine::DeltaAngle(current, target), velocity, smoothTime, dt);
}

void SmoothFollow_SB::Start() {
    physics_ = engine().physics();
}

void SmoothFollow_SB::Update() {
    if (!target) return;
    const float dt = engine().time().deltaTime;
    engine::Transform& self = transform();
    const engine::Transform& t = target->transform();
    const Vec3 own = self.eulerAngles();
    const Vec3 aim = t.eulerAngles();
    const float x = SmoothDampAngle(own.x, aim.x + Angle, xVelocity, smooth, dt);
    const float y = SmoothDampAngle(own.y, aim.y, yVelocity, smooth, dt);
    self.SetEulerAngles({x, y, 0});

    // The rotation must be set first, because the offset direction is taken from it.
    const Vec3 back = self.rotation() * Vec3(0, 0, -1);
    const Vec3 from = t.position() + Vec3(0, height, 0);
    float reach = distance;
    engine::RaycastHit hit;
    if (lineOfSightMask != 0 && physics_ &&
        physics_->Raycast(from, back, distance, hit, static_cast<uint32_t>(lineOfSightMask)))
        reach = hit.distance;
    // A hit at distance 2 puts the camera 2 units from the raised point instead of the full
    // distance.
    self.SetPosition(from + back * reach);
}

void SmoothFollow_SB::Describe(engine::ClassBuilder<SmoothFollow_SB>& c) {
    using engine::FieldKind;
    c.Field("target", &SmoothFollow_SB::target)
        .Field("smooth", &SmoothFollow_SB::smooth)
        .Field("distance", &SmoothFollow_SB::distance)
        .Field("height", &SmoothFollow_SB::height)
        .Field("Angle", &SmoothFollow_SB::Angle)
        .Field("yVelocity", &SmoothFollow_SB::yVelocity, FieldKind::State)
        .Field("xVelocity", &SmoothFollow_SB::xVelocity, FieldKind::State)
        .Field("lineOfSightMask", &SmoothFollow_SB::lineOfSightMask);
}
AIRLIFT_REGISTER(SmoothFollow_SB);

}  // namespace game
