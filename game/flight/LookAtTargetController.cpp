/*
 * Turns the object toward Target in LateUpdate, either by a partial rotation each frame or by
 * pointing straight at it. Only the direct mode reaches the indicator overlay, which Start looks
 * up once.
 */
#include "game/flight/LookAtTargetController.h"

#include "engine/core/Engine.h"
#include "engine/ui/OffscreenIndicator.h"

namespace game {

void LookAtTargetController::Start() {
    indicators_ = engine().FindObjectOfType<engine::OffscreenIndicator>();
}

void LookAtTargetController::LateUpdate() {
    if (!Target || Target->destroyed()) return;
    engine::Transform& t = transform();
    const engine::Vec3 toTarget = Target->transform().position() - t.position();
    // A target at the same position gives no direction to look along.
    if (glm::dot(toTarget, toTarget) < 1e-12f) return;
    if (smooth) {
        const engine::Quat wanted = engine::LookRotation(toTarget, engine::kUp);
        // With damping 6 and a frame of 1/60 second, each frame turns a tenth of the remaining
        // way.
        t.SetRotation(engine::Slerp(t.rotation(), wanted, engine().time().deltaTime * damping));
        return;
    }
    t.LookAt(Target->transform().position());
    if (indicators_) indicators_->AddIndicator(*Target, 0);
}

void LookAtTargetController::Describe(engine::ClassBuilder<LookAtTargetController>& c) {
    c.Field("Target", &LookAtTargetController::Target)
        .Field("smooth", &LookAtTargetController::smooth)
        .Field("damping", &LookAtTargetController::damping);
}

AIRLIFT_REGISTER(LookAtTargetController);

}  // namespace game
