/*
 * Adds button layouts and tutorial hints to the chase rig. The base class picks the control mode
 * and calls ShowLayout here; Start opens the overlay and schedules the first hint, and a throttle
 * press hides that hint and schedules the second.
 */
#include "game/flight/FollowTargetCamera.h"

namespace game {

namespace {

// Scene objects are optional in a bare test scene or a trimmed level: absent ones are skipped.
void Show(engine::GameObject* obj, bool on) {
    if (obj) obj->SetActive(on);
}

}  // namespace

void FollowTargetCamera::Start() {
    FollowTargetCamera_::Start();
    StartRoutine(ShowStepOne());
    Show(toturialManager, true);
}

void FollowTargetCamera::ShowLayout(ControlMode mode) {
    const bool buttons = mode == ControlMode::buttons;
    // Tilt matches neither test, so it hides the buttons and the joystick alike.
    for (engine::GameObject* b : {forward, backward, leftBtn, rightBtn}) Show(b, buttons);
    Show(joystick, mode == ControlMode::joystick);
}

void FollowTargetCamera::speedup_pointerdown() {
    // The base call sets the Move_up flag; without it the press would only drive the tutorial.
    FollowTargetCamera_::speedup_pointerdown();
    Show(stepOne, false);
    StartRoutine(ShowStepTwo());
}

engine::Routine FollowTargetCamera::ShowStepOne() {
    co_await engine::RealSeconds(1);
    Show(stepOne, true);
    co_await engine::RealSeconds(2);
}

engine::Routine FollowTargetCamera::ShowStepTwo() {
    // Counted from the press, the hint shows at 7 seconds, hides at 11, and the whole overlay goes
    // at 13.
    co_await engine::RealSeconds(7);
    Show(stepTwo, true);
    co_await engine::RealSeconds(4);
    Show(stepTwo, false);
    co_await engine::RealSeconds(2);
    Show(toturialManager, false);
}

void FollowTargetCamera::Describe(engine::ClassBuilder<FollowTargetCamera>& c) {
    using T = FollowTargetCamera;
    c.Base<FollowTargetCamera_>()
        .Field("forward", &T::forward)
        .Field("backward", &T::backward)
        .Field("leftBtn", &T::leftBtn)
        .Field("rightBtn", &T::rightBtn)
        .Field("joystick", &T::joystick)
        .Field("toturialManager", &T::toturialManager)
        .Field("stepOne", &T::stepOne)
        .Field("stepTwo", &T::stepTwo);
}
AIRLIFT_REGISTER(FollowTargetCamera);

}  // namespace game
