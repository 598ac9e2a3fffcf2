#include "game/scenes/ChaseFraming.h"

#include <algorithm>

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
    transform().SetLocalPosition(length > maxLag ? lag * (1 - maxLag / length) : engine::Vec3(0));
    if (camera && fullLag > 0)
        camera->transform().SetLocalPosition(restOffset * (1 - closeIn * std::min(length / fullLag, 1.f)));
}

void ChaseFraming::Describe(engine::ClassBuilder<ChaseFraming>& c) {
    c.Field("maxLag", &ChaseFraming::maxLag)
        .Field("camera", &ChaseFraming::camera)
        .Field("restOffset", &ChaseFraming::restOffset)
        .Field("closeIn", &ChaseFraming::closeIn)
        .Field("fullLag", &ChaseFraming::fullLag);
}

AIRLIFT_REGISTER(ChaseFraming);

}  // namespace game
