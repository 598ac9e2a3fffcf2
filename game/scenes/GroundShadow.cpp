/*
 * Casts a ray straight down from the target each frame and derives the disc's place, size and
 * darkness, and the dust, from the height it finds.
 */
#include "game/scenes/GroundShadow.h"

#include <algorithm>

#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"

namespace game {

namespace {

/// The ray starts this far under the parent's centre, below its own collider.
constexpr float kRayStart = 1.2f;
constexpr float kRayLength = 300;
/// Lifted off the ground so it never flickers into it.
constexpr float kLift = 0.06f;
constexpr float kDarkest = 0.45f;

}  // namespace

void GroundShadow::Start() {
    physics_ = engine().physics();
    disc_ = gameObject().GetComponent<engine::MeshRenderer>();
}

void GroundShadow::LateUpdate() {
    const bool shown = target && !target->destroyed() && target->activeInHierarchy();
    if (disc_ && disc_->enabled() != shown) disc_->SetEnabled(shown);
    if (!shown) {
        if (dust && dust->enabled()) dust->SetEnabled(false);
        return;
    }
    const engine::Transform* parent = &target->transform();
    const engine::Vec3 at = parent->position();
    // Height zero stands in for the ground when there is no physics world or the ray meets nothing
    // within its length.
    float ground = 0;
    engine::RaycastHit hit;
    if (physics_ &&
        physics_->Raycast(at - engine::Vec3(0, kRayStart, 0), engine::Vec3(0, -1, 0), kRayLength, hit))
        ground = hit.point.y;
    const float height = std::max(at.y - ground, 0.f);
    // Runs from 1 on the ground to 0 at fadeHeight, which must not be zero. With the defaults, a
    // height of 10 gives 0.75: a disc 5.375 wide with an alpha of about 0.34.
    const float k = engine::Clamp01(1 - height / fadeHeight);
    const engine::Vec3 forward = parent->forward();
    // Only the forward direction's X and Z count, so pitch and roll never tilt the disc.
    const float yaw = glm::degrees(std::atan2(forward.x, forward.z));
    transform().SetPositionAndRotation(engine::Vec3(at.x, ground + kLift, at.z),
                                       engine::QuatFromEuler(engine::Vec3(0, yaw, 0)));
    const float size = diameter * (1.3f - 0.3f * k);
    transform().SetLocalScale(engine::Vec3(size, 1, size));
    // Writes to the material itself, so each disc needs its own or all shadows would fade
    // together.
    if (disc_ && disc_->material) disc_->material->color.a = kDarkest * k;
    // Height is measured from the target's centre: the smallest helicopter rests at 0.7, below
    // dustFrom, and raises no dust.
    const bool blowing = height > dustFrom && height < dustTo;
    if (dust && dust->enabled() != blowing) dust->SetEnabled(blowing);
}

void GroundShadow::Describe(engine::ClassBuilder<GroundShadow>& c) {
    c.Field("target", &GroundShadow::target)
        .Field("diameter", &GroundShadow::diameter)
        .Field("fadeHeight", &GroundShadow::fadeHeight);
}

AIRLIFT_REGISTER(GroundShadow);

}  // namespace game
