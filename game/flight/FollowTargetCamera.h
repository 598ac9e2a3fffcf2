#pragma once
// The mission's chase rig with its on-screen controls: the layout follows the player's control
// scheme (direction buttons, joystick, or neither for tilt), and a two-step tutorial overlay runs at
// the start of every mission on real time, so a paused game does not hold it up.
#include "engine/core/Routine.h"
#include "game/flight/FollowTargetCamera_.h"

namespace game {

class FollowTargetCamera : public engine::Behaviour<FollowTargetCamera, FollowTargetCamera_> {
    AIRLIFT_CLASS(FollowTargetCamera)
  public:
    engine::GameObject* forward = nullptr;
    engine::GameObject* backward = nullptr;
    engine::GameObject* leftBtn = nullptr;
    engine::GameObject* rightBtn = nullptr;
    engine::GameObject* joystick = nullptr;
    engine::GameObject* toturialManager = nullptr;
    engine::GameObject* stepOne = nullptr;
    engine::GameObject* stepTwo = nullptr;

    void OnEnable() override { SetButtonsPosition(); }
    void Start() override;

    /// Also hides the first hint and starts another run of the second one (one per press).
    void speedup_pointerdown() override;

    /// The first hint, a second after the mission starts.
    engine::Routine ShowStepOne();
    /// The second hint after the throttle press, then the overlay goes.
    engine::Routine ShowStepTwo();

    static void Describe(engine::ClassBuilder<FollowTargetCamera>& c);

  protected:
    void ShowLayout(ControlMode mode) override;
};

}  // namespace game
