/*
 * Turns player input into control values and engine power in Update, then into forces, torque and
 * attitude in FixedUpdate. The two halves meet in hMove and _engineForce, which the fixed steps
 * read as the latest frame left them. For buttons and tilt, tempX and tempY carry the step to add
 * to hMove, and Decay must fill them before the input overrides them. Power changes go through
 * SetEngineForce, which keeps rotor speed and sound pitch in line with the stored value. hTurn and
 * hTilt persist between fixed steps, so yaw and attitude ease toward their targets.
 */
#include "game/flight/HelicopterController.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Joystick.h"
#include "game/core/Constants.h"
#include "game/core/PrefKeys.h"
#include "game/flight/HeliRotorController.h"

namespace game {

using engine::Clamp;
using engine::Lerp;
using engine::Vec2;
using engine::Vec3;

// The main rotor reaches its top speed of 500 at a power of 6.25, the sub rotor at 12.5, and the
// pitch reaches 1 at 40. A power of 5 gives 400, 200 and 0.125. At power 0 both rotors still turn
// at the lower clamp of 10.
void HelicopterController::SetEngineForce(float v) {
    if (MainRotorController) MainRotorController->SetRotarSpeed(Clamp(80 * v, 10, 500));
    if (SubRotorController) SubRotorController->SetRotarSpeed(Clamp(40 * v, 10, 500));
    if (HelicopterSound) HelicopterSound->SetPitch(Clamp(v / 40, 0, 1));
    _engineForce = v;
}

void HelicopterController::Start() {
    // Update reads the gyro attitude in every control mode, so the sensor is switched on whatever
    // controlMode holds.
    engine().input().SetGyroEnabled(true);
    if (!HelicopterModel || !MainRotorController || !SubRotorController || !HelicopterSound)
        engine::Log().error("helicopter '{}' lacks its body, a rotor or its engine sound", gameObject().name);
    // The mute follows the music setting as it stands at start; this class does not look at it
    // again.
    if (HelicopterSound && !Constants::isMusicOn()) HelicopterSound->SetMute(true);
}

void HelicopterController::Update() {
    const engine::Time& time = engine().time();
    deviceAngle = engine::EulerFromQuat(engine().input().gyroAttitude()).y;
    // The per-frame steps are sized for the design frame rate; a longer frame takes a longer step,
    // so take-off, climb and turns build up at the same pace in seconds whatever the frame rate.
    // At the design frame time the factor is exactly 1 and the steps are the designed ones.
    frameScale_ = time.deltaTime / kDesignFrameTime;
    switch (controlMode) {
        case ControlMode::joystick:
            JoystickInput(time.deltaTime);
            break;
        case ControlMode::buttons:
            // At twice the design frame time frameScale_ is 2, so one long frame ramps as far as
            // two normal ones.
            ButtonsInput(time.fixedDeltaTime * frameScale_);
            break;
        case ControlMode::tilt:
            TiltInput(time.fixedDeltaTime * frameScale_);
            break;
    }
    ThrottleStep();
}

// MaxX and MaxY hold the last thumb offset seen, not a maximum. Each change adds offset times dt
// to hMove: an offset of 0.5 with dt 0.02 adds 0.01.
void HelicopterController::JoystickInput(float dt) {
    const engine::Joystick* stick = engine::Joystick::Instance;
    if (!stick) return;
    const Vec2 v = stick->thumbOffset();
    // Only a moving thumb changes the control values; a thumb held still leaves them.
    if (v.y != MaxY) {
        hMove.y = Clamp(hMove.y + dt * v.y, -1, 1);
        MaxY = v.y;
    }
    if (v.x != MaxX) {
        hMove.x = Clamp(hMove.x + dt * v.x, -1, 1);
        MaxX = v.x;
    }
    // A thumb within 0.00001 of the centre counts as released and drops both controls to 0 at
    // once, even when the offset did not change this frame.
    if (glm::dot(v, v) < 1e-10f) hMove = Vec2(0);
}

// Picks steps of size h that pull hMove back toward 0 but leaves adding them to the caller. An
// axis at exactly 0 matches neither test and keeps its previous step.
void HelicopterController::Decay(float h) {
    if (hMove.y > 0)
        tempY = -h;
    else if (hMove.y < 0)
        tempY = h;
    if (hMove.x > 0)
        tempX = -h;
    else if (hMove.x < 0)
        tempX = h;
}

void HelicopterController::ButtonsInput(float h) {
    Decay(h);
    if (Forward_move) {
        // A forward press on the ground is dropped; the player presses again once airborne.
        if (IsOnGround) Forward_move = false;
        // After a dropped press this step has no effect: without a backward press hMove.y is
        // zeroed below, and with one tempY is overwritten.
        tempY = h;
    }
    // The later test wins, so backward beats forward and left beats right when both are held.
    if (Backward_move) tempY = -h;
    if (Right_move) tempX = h;
    if (Left_move) tempX = -h;
    hMove.x = Clamp(hMove.x + tempX, -1, 1);
    hMove.y = Clamp(hMove.y + tempY, -1, 1);
    // A released axis snaps to 0 rather than ramping down. Ramping up is gradual: with h at 0.02 a
    // held button needs about 50 frames from 0 to 1.
    if (!Forward_move && !Backward_move) hMove.y = 0;
    if (!Right_move && !Left_move) hMove.x = 0;
}

// h sizes only the decay step; the tilt steps are fixed amounts scaled by frameScale_. Forward at
// 0.2 takes about 5 design frames from 0 to full, backward at 0.1 about 10.
void HelicopterController::TiltInput(float h) {
    Decay(h);
    ThrottleStep();
    // The comparisons are strict, so an angle exactly on a bound matches none of the three
    // branches and keeps the step Decay chose.
    if (idleAngleMin < deviceAngle && deviceAngle < idleAngleMax) {
        hMove.y = 0;
        tempY = 0;
    } else if (deviceAngle < idleAngleMin) {
        tempY = 0.2f * frameScale_;
    } else if (deviceAngle > idleAngleMax) {
        tempY = -0.1f * frameScale_;
    }
    const float sideways = engine().input().acceleration().x;
    // With gyroX positive, a sideways reading between -gyroX and gyroX passes neither test, and
    // the step from Decay stands.
    if (sideways > gyroX) tempX = 0.1f * frameScale_;
    if (sideways < -gyroX) tempX = -0.1f * frameScale_;
    hMove.x = Clamp(hMove.x + tempX, -1, 1);
    hMove.y = Clamp(hMove.y + tempY, -1, 1);
}

// With both buttons held the two steps combine to a net loss of 0.02 per call at the design frame
// rate. The power has no upper limit here.
void HelicopterController::ThrottleStep() {
    if (Move_up) SetEngineForce(EngineForce() + 0.1f * frameScale_);
    if (Move_Down) {
        SetEngineForce(EngineForce() - 0.12f * frameScale_);
        // Going through the setter again brings the stored power back to 0 along with the rotors
        // and sound: 0.05 less 0.12 gives -0.07, which becomes 0.
        if (EngineForce() < 0) SetEngineForce(0);
    }
}

void HelicopterController::FixedUpdate() {
    LiftProcess();
    MoveProcess();
    TiltProcess();
}

// Clearing the flag on a valid height lets a later fault be logged again. A height of exactly 100
// is valid, 120 is held at 100, and a NaN fails the comparison and also ends at the bound.
float HelicopterController::Ceiling() {
    if (EffectiveHeight <= kHeightBound) {
        heightFaultLogged_ = false;
        return EffectiveHeight;
    }
    if (!heightFaultLogged_) {
        engine::Log().warn("Height is Exceeding");
        heightFaultLogged_ = true;
    }
    return kHeightBound;
}

// Solves full * (1 - height / ceiling) = gravity for the height; mass cancels because LiftProcess
// scales lift by it. gravity is a positive magnitude. With ceiling 40, power 20, gravity 10 and a
// level body the result is 20; tilted by 60 degrees, the vertical share halves to 10 and the
// result is 0.
float HelicopterController::SettleHeight(float gravity) const {
    if (!HelicopterModel) return 0;
    const float ceiling = EffectiveHeight <= kHeightBound ? EffectiveHeight : kHeightBound;
    // Lift acts along the body's up axis: a tilted body keeps only its vertical share.
    const float upright = HelicopterModel->transform().up().y;
    const float full = EngineForce() * upright;
    // This test must come before the division, which needs full above zero.
    if (ceiling <= 0 || full <= gravity) return 0;
    return ceiling * (1 - gravity / full);
}

void HelicopterController::LiftProcess() {
    if (!HelicopterModel) return;
    const float ceiling = Ceiling();
    const float y = HelicopterModel->transform().position().y;
    // Clamping gives full lift below height 0 and none above the ceiling. A ceiling of 0 or less
    // gives no lift and skips the division. At height 10 under a ceiling of 40, t is 0.75, so a
    // power of 20 lifts with 15 per unit of mass.
    const float t = ceiling > 0 ? 1 - engine::Clamp01(y / ceiling) : 0;
    const float lift = Lerp(0, EngineForce(), t) * HelicopterModel->mass;
    HelicopterModel->AddRelativeForce(Vec3(0, lift, 0));
}

// With turnTiltForcePercent at 1.5, the turn factor is 1 at no forward input, 1 again at 0.5,
// about 0.81 at 0.75 and 0.5 at full. Backward input leaves it at 1, since the blend weight is
// floored at 0.
void HelicopterController::MoveProcess() {
    if (!HelicopterModel) return;
    const float h = engine().time().fixedDeltaTime;
    const float mass = HelicopterModel->mass;
    // Turning is full when hovering and shrinks with forward input.
    const float turn = TurnForce * Lerp(hMove.x, hMove.x * (turnTiltForcePercent - std::abs(hMove.y)),
                                        std::max(0.f, hMove.y));
    // TurnForce sets both the target and how fast it is approached. At 10, with a fixed step of
    // 0.02, each step closes a fifth of the gap: from 0 toward 10 it goes 2, 3.6, 4.88.
    hTurn = Lerp(hTurn, turn, h * TurnForce);
    HelicopterModel->AddRelativeTorque(Vec3(0, hTurn * mass, 0));
    // No backward thrust: pulling back only lifts the nose.
    HelicopterModel->AddRelativeForce(Vec3(0, 0, std::max(0.f, hMove.y * ForwardForce * mass)));
}

// Below a power of 10 the rotation is left to the physics and hTilt keeps its last value. Above
// that, full right input eases the roll angle toward -30 and full forward input eases the pitch
// toward 20, with the default tilt forces.
void HelicopterController::TiltProcess() {
    if (!HelicopterModel || EngineForce() < 10) return;
    const float dt = engine().time().deltaTime;
    hTilt.x = Lerp(hTilt.x, hMove.x * TurnTiltForce, dt);
    hTilt.y = Lerp(hTilt.y, hMove.y * ForwardTiltForce, dt);
    // Yaw is read back from the body so that overwriting the rotation keeps the heading built up
    // by the torque in MoveProcess.
    const float yaw = HelicopterModel->transform().localEulerAngles().y;
    HelicopterModel->SetLocalRotation(engine::QuatFromEuler(Vec3(hTilt.y, yaw, -hTilt.x)));
}

void HelicopterController::Describe(engine::ClassBuilder<HelicopterController>& c) {
    using S = engine::FieldKind;
    // Fields marked State are ones this class changes as it runs; the unmarked ones it only reads.
    // hMove and hTilt are not registered.
    c.Field("controlMode", &HelicopterController::controlMode)
        .Field("gyroX", &HelicopterController::gyroX)
        .Field("HelicopterSound", &HelicopterController::HelicopterSound)
        .Field("HelicopterModel", &HelicopterController::HelicopterModel)
        .Field("MainRotorController", &HelicopterController::MainRotorController)
        .Field("SubRotorController", &HelicopterController::SubRotorController)
        .Field("TurnForce", &HelicopterController::TurnForce)
        .Field("ForwardForce", &HelicopterController::ForwardForce)
        .Field("ForwardTiltForce", &HelicopterController::ForwardTiltForce)
        .Field("TurnTiltForce", &HelicopterController::TurnTiltForce)
        .Field("EffectiveHeight", &HelicopterController::EffectiveHeight)
        .Field("turnTiltForcePercent", &HelicopterController::turnTiltForcePercent)
        .Field("Move_up", &HelicopterController::Move_up, S::State)
        .Field("Move_Down", &HelicopterController::Move_Down, S::State)
        .Field("Forward_move", &HelicopterController::Forward_move, S::State)
        .Field("Backward_move", &HelicopterController::Backward_move, S::State)
        .Field("Right_move", &HelicopterController::Right_move, S::State)
        .Field("Left_move", &HelicopterController::Left_move, S::State)
        .Field("_engineForce", &HelicopterController::_engineForce, S::State)
        .Field("hTurn", &HelicopterController::hTurn, S::State)
        .Field("IsOnGround", &HelicopterController::IsOnGround, S::State)
        .Field("tempY", &HelicopterController::tempY, S::State)
        .Field("tempX", &HelicopterController::tempX, S::State)
        .Field("MaxY", &HelicopterController::MaxY, S::State)
        .Field("MaxX", &HelicopterController::MaxX, S::State)
        .Field("idleAngleMin", &HelicopterController::idleAngleMin)
        .Field("idleAngleMax", &HelicopterController::idleAngleMax)
        .Field("deviceAngle", &HelicopterController::deviceAngle, S::State)
        .Op("EngineForce", &HelicopterController::EngineForce)
        .Op("SetEngineForce", &HelicopterController::SetEngineForce)
        .Op("speedup_pointerdown", &HelicopterController::speedup_pointerdown)
        .Op("speedup_pointerup", &HelicopterController::speedup_pointerup)
        .Op("speeddown_pointerdown", &HelicopterController::speeddown_pointerdown)
        .Op("speeddown_pointerup", &HelicopterController::speeddown_pointerup)
        .Op("Forward_move_pointerdown", &HelicopterController::Forward_move_pointerdown)
        .Op("Forward_move_pointerdoUp", &HelicopterController::Forward_move_pointerdoUp)
        .Op("Backward_move_pointerdown", &HelicopterController::Backward_move_pointerdown)
        .Op("Backward_move_pointerdoUp", &HelicopterController::Backward_move_pointerdoUp)
        .Op("Right_move_pointerdown", &HelicopterController::Right_move_pointerdown)
        .Op("Right_move_pointerdoUp", &HelicopterController::Right_move_pointerdoUp)
        .Op("Left_move_pointerdown", &HelicopterController::Left_move_pointerdown)
        .Op("Left_move_pointerdoUp", &HelicopterController::Left_move_pointerdoUp)
        .Op("LiftProcess", &HelicopterController::LiftProcess)
        .Op("MoveProcess", &HelicopterController::MoveProcess)
        .Op("TiltProcess", &HelicopterController::TiltProcess);
}

AIRLIFT_REGISTER(HelicopterController);

}  // namespace game
