#pragma once
// The chase rig: every physics step it trails its target's position and turns with the target's
// horizontal heading only, so the helicopter's pitch and roll never shake the view. It also tells
// the flight model which control scheme the player chose and forwards the on-screen buttons to the
// flight model's input flags. This is the bare rig; FollowTargetCamera adds the control layouts and
// the tutorial.
#include "engine/core/Object.h"
#include "game/flight/HelicopterController.h"

namespace game {

class FollowTargetCamera_ : public engine::Behaviour<FollowTargetCamera_> {
    AIRLIFT_CLASS(FollowTargetCamera_)
  public:
    engine::GameObject* Target = nullptr;
    /// Position follow rate, per second.
    float PositionFolowForce = 5;
    /// Rotation follow rate, per second.
    float RotationFolowForce = 5;
    HelicopterController* helicontrol = nullptr;

    void Start() override;
    void FixedUpdate() override;

    /// Applies the "VehicleControl" preference: the layout, and the flight model's scheme once the
    /// flight model is known.
    void SetButtonsPosition();

    virtual void speedup_pointerdown() { SetFlag(&HelicopterController::Move_up, true); }
    void speedup_pointerup() { SetFlag(&HelicopterController::Move_up, false); }
    void speeddown_pointerdown() { SetFlag(&HelicopterController::Move_Down, true); }
    void speeddown_pointerup() { SetFlag(&HelicopterController::Move_Down, false); }
    void Forward_move_pointerdown() { SetFlag(&HelicopterController::Forward_move, true); }
    void Forward_move_pointerdoUp() { SetFlag(&HelicopterController::Forward_move, false); }
    void Backward_move_pointerdown() { SetFlag(&HelicopterController::Backward_move, true); }
    void Backward_move_pointerdoUp() { SetFlag(&HelicopterController::Backward_move, false); }
    void Right_move_pointerdown() { SetFlag(&HelicopterController::Right_move, true); }
    void Right_move_pointerdoUp() { SetFlag(&HelicopterController::Right_move, false); }
    void Left_move_pointerdown() { SetFlag(&HelicopterController::Left_move, true); }
    void Left_move_pointerdoUp() { SetFlag(&HelicopterController::Left_move, false); }

    static void Describe(engine::ClassBuilder<FollowTargetCamera_>& c);

  protected:
    /// Shows the on-screen controls of a scheme; the bare rig has none.
    virtual void ShowLayout(ControlMode) {}

  private:
    void SetFlag(bool HelicopterController::*flag, bool on) {
        if (helicontrol) helicontrol->*flag = on;
    }
};

}  // namespace game
