#pragma once
// The flight model of the player's helicopter.
//
// Every frame it folds the active input (on-screen buttons, the on-screen joystick or device tilt,
// chosen by controlMode) into two control values, hMove, and steps the engine power; every fixed
// step it lifts, yaws and pushes the body (LiftProcess, MoveProcess) and sets its pitch and roll
// outright (TiltProcess). It sits on the object of HelicopterModel, so that object's collisions tell
// it whether it is on the ground.
//
// Lift falls linearly from full at height 0 to none at EffectiveHeight, so a helicopter hovers where
// EngineForce * (1 - height / EffectiveHeight) equals gravity and never climbs past EffectiveHeight.
// Every ceiling the game hands out (37, 39 and 40 from the height upgrades, 100 by default) is
// honoured; a value above kHeightBound is a data fault: it is logged as "Height is Exceeding" and
// the ceiling is held at kHeightBound.
#include "engine/core/Object.h"

namespace engine {
class AudioSource;
class Rigidbody;
}  // namespace engine

namespace game {

class HeliRotorController;

enum class ControlMode : int32_t { buttons = 1, joystick = 2, tilt = 3 };

class HelicopterController : public engine::Behaviour<HelicopterController> {
    AIRLIFT_CLASS(HelicopterController)
  public:
    /// Highest lift ceiling the game gives a helicopter (its construction default).
    static constexpr float kHeightBound = 100;
    /// Frame time the per-frame input steps (throttle, button ramps, tilt steps) are sized for.
    static constexpr float kDesignFrameTime = 1.f / 60.f;

    ControlMode controlMode = ControlMode::tilt;
    float gyroX = 0;
    engine::AudioSource* HelicopterSound = nullptr;
    engine::Rigidbody* HelicopterModel = nullptr;
    HeliRotorController* MainRotorController = nullptr;
    HeliRotorController* SubRotorController = nullptr;
    float TurnForce = 10;
    float ForwardForce = 10;
    float ForwardTiltForce = 20;
    float TurnTiltForce = 30;
    float EffectiveHeight = 100;
    float turnTiltForcePercent = 1.5f;
    bool Move_up = false;
    bool Move_Down = false;
    bool Forward_move = false;
    bool Backward_move = false;
    bool Right_move = false;
    bool Left_move = false;
    float _engineForce = 0;
    /// x = turn (right positive), y = forward; each in [-1, 1].
    engine::Vec2 hMove{0};
    /// Current attitude in degrees: x = roll, y = pitch.
    engine::Vec2 hTilt{0};
    float hTurn = 0;
    bool IsOnGround = true;
    float tempY = 0;
    float tempX = 0;
    float MaxY = 0;
    float MaxX = 0;
    float idleAngleMin = 0;
    float idleAngleMax = 0;
    float deviceAngle = 0;

    float EngineForce() const { return _engineForce; }
    /// The height the present power holds the body at once it settles (lift = weight, with the
    /// body's present tilt); 0 when the power cannot lift it.
    float SettleHeight(float gravity) const;
    /// Drives both rotors and the engine sound's pitch, then stores the power; no bound on v.
    void SetEngineForce(float v);

    void speedup_pointerdown() { Move_up = true; }
    void speedup_pointerup() { Move_up = false; }
    void speeddown_pointerdown() { Move_Down = true; }
    void speeddown_pointerup() { Move_Down = false; }
    void Forward_move_pointerdown() { Forward_move = true; }
    void Forward_move_pointerdoUp() { Forward_move = false; }
    void Backward_move_pointerdown() { Backward_move = true; }
    void Backward_move_pointerdoUp() { Backward_move = false; }
    void Right_move_pointerdown() { Right_move = true; }
    void Right_move_pointerdoUp() { Right_move = false; }
    void Left_move_pointerdown() { Left_move = true; }
    void Left_move_pointerdoUp() { Left_move = false; }

    /// The three physics-step operations, run in this order every fixed step.
    void LiftProcess();
    void MoveProcess();
    void TiltProcess();

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Contact&) override { IsOnGround = true; }
    void OnCollisionExit(const engine::Contact&) override { IsOnGround = false; }

    static void Describe(engine::ClassBuilder<HelicopterController>& c);

  private:
    void JoystickInput(float dt);
    void ButtonsInput(float h);
    void TiltInput(float h);
    void Decay(float h);
    void ThrottleStep();
    float Ceiling();

    bool heightFaultLogged_ = false;  // the faulty ceiling is logged once, not every step
    float frameScale_ = 1;            // this frame's length in design frames
};

}  // namespace game
