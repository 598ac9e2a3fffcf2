/*
 * Start takes the follow component from the parent rig, and LateUpdate reads its current target
 * each frame, so a changed target is picked up at once. The target's offset in rig space drives
 * both this object's shift and the camera's distance, while the arrow's direction drives the tilt.
 * Without a live target the last framing stays.
 */
#include "game/scenes/ChaseFraming.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "game/flight/FollowTargetCamera_.h"

namespace game {

void ChaseFraming::Start() {
    const engine::Transform* rig = transform().parent();
    follow_ = rig ? rig->gameObject().GetComponent<FollowTargetCamera_>() : nullptr;
    if (!follow_) engine::Log().warn("ChaseFraming on '{}': the parent follows nothing", gameObject().name);
}

void ChaseFraming::LateUpdate() {
    const engine::Transform* rig = transform().parent();
    const engine::GameObject* target = follow_ ? follow_->Target : nullptr;
    if (!rig || !target || target->destroyed()) return;
    // Where the helicopter is in the rig: the rig's origin is where it would be with no lag.
    const engine::Vec3 lag = rig->InverseTransformPoint(target->transform().position());
    const float length = glm::length(lag);
    // A lag of 2 with maxLag 0.5 shifts by 2 * (1 - 0.25) = 1.5. The length test also keeps a zero
    // lag out of the division.
    transform().SetLocalPosition(length > maxLag ? lag * (1 - maxLag / length) : engine::Vec3(0));
    if (!camera) return;
    if (fullLag > 0)
        camera->transform().SetLocalPosition(restOffset * (1 - closeIn * std::min(length / fullLag, 1.f)));
    // Eased, so the view does not jump when the target changes.
    lookDown_ += (WantedLookDown() - lookDown_) * std::min(engine().time().deltaTime * 2, 1.f);
    camera->transform().SetLocalEulerAngles(engine::Vec3(restPitch + lookDown_, 0, 0));
}

float ChaseFraming::WantedLookDown() const {
    if (!arrow || !arrow->activeInHierarchy()) return 0;
    // Rounding can push the component just past 1, where asin gives NaN, and that would stick in
    // lookDown_.
    const float below = glm::degrees(std::asin(std::clamp(-arrow->transform().forward().y, -1.f, 1.f)));
    // An arrow 45 degrees down gives half of lookDown, 8 with the default 16.
    return lookDown * std::clamp((below - 30) / 30, 0.f, 1.f);
}

void ChaseFraming::Describe(engine::ClassBuilder<ChaseFraming>& c) {
    c.Field("maxLag", &ChaseFraming::maxLag)
        .Field("camera", &ChaseFraming::camera)
        .Field("restOffset", &ChaseFraming::restOffset)
        .Field("closeIn", &ChaseFraming::closeIn)
        .Field("fullLag", &ChaseFraming::fullLag)
        .Field("restPitch", &ChaseFraming::restPitch)
        .Field("arrow", &ChaseFraming::arrow)
        .Field("lookDown", &ChaseFraming::lookDown);
}

AIRLIFT_REGISTER(ChaseFraming);

}  // namespace game
