/*
 * Carries an object round a centre in two moves per frame: Update first turns position and facing
 * about the axis, then steps along the line to the centre until the distance equals radius.
 * OnCircle supplies the goal for both Start, which jumps there, and Update, which approaches it at
 * radiusSpeed.
 */
#include "game/flight/CamRotation.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace game {

using engine::Vec3;

namespace {

/// Unit vector, or zero for a vector too short to have a direction.
Vec3 DirectionOrZero(const Vec3& v) {
    const float len = glm::length(v);
    return len > 1e-5f ? v / len : Vec3(0);
}

Vec3 MoveTowards(const Vec3& from, const Vec3& to, float maxStep) {
    const Vec3 d = to - from;
    const float len = glm::length(d);
    // A gap of 1 with a step of 0.01 shrinks to 0.99; a gap within the step ends exactly on the
    // target. The len == 0 test prevents a division by zero if maxStep is negative.
    return len <= maxStep || len == 0 ? to : from + d / len * maxStep;
}

}  // namespace

void CamRotation::Start() {
    if (!center) {
        engine::Log().warn("CamRotation on '{}' has no center; it stays where it is", gameObject().name);
        return;
    }
    cube = center;
    transform().SetPosition(OnCircle());
}

void CamRotation::Update() {
    if (!center) return;
    engine::Transform& self = transform();
    const float len = glm::length(axis);
    // A zero axis gives no direction to turn about; the object then only adjusts its distance.
    if (len > 0) {
        // Turn about the line through the centre: both the position and the facing go round.
        const engine::Quat q =
            glm::angleAxis(glm::radians(rotationSpeed * engine().time().deltaTime), axis / len);
        const Vec3 c = center->transform().position();
        self.SetPositionAndRotation(c + q * (self.position() - c), q * self.rotation());
    }
    desiredPosition = OnCircle();
    self.SetPosition(MoveTowards(self.position(), desiredPosition, radiusSpeed * engine().time().deltaTime));
}

// Needs a center, which both callers check first. An object sitting on the centre has no
// direction, so the result is the centre itself.
Vec3 CamRotation::OnCircle() const {
    const Vec3 c = center->transform().position();
    return c + DirectionOrZero(transform().position() - c) * radius;
}

void CamRotation::Describe(engine::ClassBuilder<CamRotation>& c) {
    c.Field("cube", &CamRotation::cube, engine::FieldKind::State)
        .Field("center", &CamRotation::center)
        .Field("axis", &CamRotation::axis)
        .Field("desiredPosition", &CamRotation::desiredPosition, engine::FieldKind::State)
        .Field("radius", &CamRotation::radius)
        .Field("radiusSpeed", &CamRotation::radiusSpeed)
        .Field("rotationSpeed", &CamRotation::rotationSpeed);
}
AIRLIFT_REGISTER(CamRotation);

}  // namespace game
