/*
 * Trails a target and links the on-screen controls to the helicopter. Start looks up the
 * controller and then calls SetButtonsPosition, which reads the stored scheme, lets ShowLayout
 * display it and passes it to the controller. FixedUpdate does the following and depends on none
 * of that, only on Target.
 */
#include "game/flight/FollowTargetCamera_.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/core/Constants.h"
#include "game/core/PrefKeys.h"

namespace game {

using engine::Vec3;

namespace {

/// Scheme for a stored "VehicleControl" value, compared exactly: anything unknown is buttons.
ControlMode ModeFor(const std::string& vehicleControl) {
    if (vehicleControl == keys::ControlTilt) return ControlMode::tilt;
    if (vehicleControl == keys::ControlJoystick) return ControlMode::joystick;
    return ControlMode::buttons;
}

}  // namespace

void FollowTargetCamera_::Start() {
    helicontrol = engine().FindObjectOfType<HelicopterController>();
    if (!helicontrol)
        engine::Log().warn("'{}' found no HelicopterController: the controls steer nothing",
                           gameObject().name);
    // Must come after the lookup: a call made while helicontrol is still null changes the layout
    // but leaves the controller's mode alone.
    SetButtonsPosition();
}

void FollowTargetCamera_::SetButtonsPosition() {
    const ControlMode mode = ModeFor(Constants::GetVehicleControl());
    ShowLayout(mode);
    if (helicontrol) helicontrol->controlMode = mode;
}

void FollowTargetCamera_::FixedUpdate() {
    if (!Target) return;
    const float dt = engine().time().fixedDeltaTime;
    const engine::Transform& target = Target->transform();
    const Vec3 f = target.rotation() * engine::kForward;
    // Dropping y leaves the heading on the ground plane. A target pointing straight up or down has
    // none, so the fallback below avoids dividing by zero.
    Vec3 heading(f.x, 0, f.z);
    const float len = glm::length(heading);
    heading = len > 0 ? heading / len : engine::kForward;

    engine::Transform& rig = transform();
    // At a step of 0.02 seconds and a rate of 5 the rig covers a tenth of the gap each time: 1
    // unit shrinks to 0.9, then to 0.81 if the target rests.
    rig.SetPosition(engine::Lerp(rig.position(), target.position(), dt * PositionFolowForce));
    rig.SetRotation(engine::Slerp(rig.rotation(), engine::LookRotation(heading), dt * RotationFolowForce));
}

void FollowTargetCamera_::Describe(engine::ClassBuilder<FollowTargetCamera_>& c) {
    using T = FollowTargetCamera_;
    // speedup_pointerdown is virtual, so calling it through its member pointer still reaches the
    // override of a derived rig.
    c.Field("Target", &T::Target)
        .Field("PositionFolowForce", &T::PositionFolowForce)
        .Field("RotationFolowForce", &T::RotationFolowForce)
        .Field("helicontrol", &T::helicontrol, engine::FieldKind::State)
        .Op("SetButtonsPosition", &T::SetButtonsPosition)
        .Op("speedup_pointerdown", &T::speedup_pointerdown)
        .Op("speedup_pointerup", &T::speedup_pointerup)
        .Op("speeddown_pointerdown", &T::speeddown_pointerdown)
        .Op("speeddown_pointerup", &T::speeddown_pointerup)
        .Op("Forward_move_pointerdown", &T::Forward_move_pointerdown)
        .Op("Forward_move_pointerdoUp", &T::Forward_move_pointerdoUp)
        .Op("Backward_move_pointerdown", &T::Backward_move_pointerdown)
        .Op("Backward_move_pointerdoUp", &T::Backward_move_pointerdoUp)
        .Op("Right_move_pointerdown", &T::Right_move_pointerdown)
        .Op("Right_move_pointerdoUp", &T::Right_move_pointerdoUp)
        .Op("Left_move_pointerdown", &T::Left_move_pointerdown)
        .Op("Left_move_pointerdoUp", &T::Left_move_pointerdoUp);
}
AIRLIFT_REGISTER(FollowTargetCamera_);

}  // namespace game
