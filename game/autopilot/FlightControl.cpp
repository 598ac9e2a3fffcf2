#include "game/autopilot/FlightControl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "game/flight/HelicopterController.h"

namespace game {

using engine::Vec3;

namespace {

constexpr float kGravity = 9.81f;
// Height hold: wanted climb acceleration from the height error and the climb rate.
constexpr float kHeightGain = 1.2f, kClimbDamping = 1.6f, kMostClimbAccel = 4;
// Throttle band around the wanted power: one frame of throttle moves it by 0.1 up or 0.12 down.
constexpr float kPowerBandUp = 0.06f, kPowerBandDown = 0.07f;
// Turning: wanted yaw rate per degree of heading error, its limit, and the dead band.
constexpr float kTurnGain = 2.f, kMostTurnRate = 40, kTurnBand = 4;
// Speed: braking the approach is planned with this deceleration; outside this heading error the
// helicopter turns before it pushes on.
constexpr float kPlannedBrake = 2.5f, kFacingError = 35, kTurningSpeed = 1.5f;
constexpr float kSpeedBandUp = 0.3f, kSpeedBandDown = 0.5f;
// How hard the aim leans against a sideways slide.
constexpr float kSlipGain = 1;
// Near a stop: within this distance, and the most heading error before it stops to turn.
constexpr float kSettleRadius = 8, kSettleFacing = 25, kSettleSlide = 1.2f;
// Approach speed per metre still to go before a stop.
constexpr float kStopGain = 0.6f;
// Speed is judged this far ahead; the acceleration it is judged by is smoothed over a few frames.
constexpr float kSpeedLead = 0.6f, kAccelSmoothing = 0.2f;
// Closer than this the point is under the nose and the heading is held.
constexpr float kHoldRadius = 3;

float HeadingOf(const Vec3& forward) {
    return glm::degrees(std::atan2(forward.x, forward.z));
}

}  // namespace

void FlightControl::ReleaseAll(HelicopterController& hc) {
    hc.Move_up = hc.Move_Down = false;
    hc.Forward_move = hc.Backward_move = false;
    hc.Right_move = hc.Left_move = false;
}

float FlightControl::PowerFor(const HelicopterController& hc, const engine::Rigidbody& body,
                              float targetHeight, bool held) const {
    const float y = body.transform().position().y;
    const float climb = held ? 0.f : body.velocity().y;
    const float accel = held ? 0.f
                             : engine::Clamp(kHeightGain * (targetHeight - y) - kClimbDamping * climb,
                                             -kMostClimbAccel, kMostClimbAccel);
    const float ceiling = std::min(hc.EffectiveHeight, HelicopterController::kHeightBound);
    // Lift is applied along the body's up axis; only its vertical part holds the height.
    const float share = (1 - engine::Clamp01(y / ceiling)) * std::max(0.5f, body.transform().up().y);
    return (kGravity + body.drag * climb + accel) / std::max(0.05f, share);
}

void FlightControl::Throttle(HelicopterController& hc, float wantedPower) const {
    const float power = hc.EngineForce();
    hc.Move_up = power < wantedPower - kPowerBandUp;
    hc.Move_Down = power > wantedPower + kPowerBandDown;
}

void FlightControl::HoldPower(HelicopterController& hc, const engine::Rigidbody& body) const {
    hc.Forward_move = hc.Backward_move = hc.Right_move = hc.Left_move = false;
    Throttle(hc, PowerFor(hc, body, body.transform().position().y, true));
}

void FlightControl::Steer(HelicopterController& hc, const engine::Rigidbody& body, const FlightGoal& goal) {
    Throttle(hc, PowerFor(hc, body, goal.point.y, false));

    const engine::Transform& t = body.transform();
    const Vec3 to = Vec3(goal.point.x, 0, goal.point.z) - Vec3(t.position().x, 0, t.position().z);
    const float distance = glm::length(to);
    const Vec3 forward = glm::normalize(Vec3(t.forward().x, 0, t.forward().z) + Vec3(0, 0, 1e-6f));
    const float heading = HeadingOf(forward);
    // Aim so the velocity, not just the nose, points at the goal: a helicopter sliding sideways out
    // of a turn is steered into the slide. Never aim away from the goal.
    const float approach = std::min(
        goal.cruiseSpeed, std::sqrt(goal.arriveSpeed * goal.arriveSpeed + 2 * kPlannedBrake * distance));
    const Vec3 toward = goal.steerElsewhere ? Vec3(goal.steerAt.x, 0, goal.steerAt.z) -
                                                  Vec3(t.position().x, 0, t.position().z)
                                            : to;
    const float towardLength = glm::length(toward);
    const Vec3 wantedVelocity = towardLength > 0 ? toward / towardLength * approach : Vec3(0);
    const Vec3 velocity(body.velocity().x, 0, body.velocity().z);
    // Close to a stop the nose simply points at it: leaning into a slide there only circles it.
    const bool settling = goal.arriveSpeed <= 0 && distance < kSettleRadius;
    Vec3 aim = settling ? to : wantedVelocity + (wantedVelocity - velocity) * kSlipGain;
    if (glm::dot(aim, toward) <= 0) aim = toward;
    const float error = distance > kHoldRadius ? engine::DeltaAngle(heading, HeadingOf(aim)) : 0.f;

    const float wantedRate = engine::Clamp(kTurnGain * error, -kMostTurnRate, kMostTurnRate);
    const float rate = glm::degrees(body.angularVelocity().y);
    // Turning banks the helicopter, and a bank pushes it sideways: settling, it turns only once the
    // sliding has died down, or it would circle the point.
    const bool sliding = settling && glm::length(velocity) > kSettleSlide;
    hc.Right_move = !sliding && rate < wantedRate - kTurnBand;
    hc.Left_move = !sliding && rate > wantedRate + kTurnBand;

    // Along the nose: signed, so a point that slid behind is backed up to.
    const float along = glm::dot(to, forward);
    float wanted = goal.cruiseSpeed;
    wanted = std::min(wanted,
                      std::sqrt(goal.arriveSpeed * goal.arriveSpeed + 2 * kPlannedBrake * std::abs(along)));
    // The last metres are taken gently: the pitch lags the buttons, so a firm approach overshoots.
    if (goal.arriveSpeed <= 0) wanted = std::min(wanted, kStopGain * std::abs(along));
    if (along < 0) wanted = -std::min(wanted, kTurningSpeed);
    if (std::abs(error) > kFacingError) wanted = std::min(wanted, kTurningSpeed);
    // Settling: stop, turn to face the point, then creep up to it.
    if (settling && std::abs(error) > kSettleFacing) wanted = 0;
    const float dt = body.engine().time().deltaTime;
    if (dt > 0) {
        acceleration_ = engine::Lerp(acceleration_, (velocity - lastVelocity_) / dt, kAccelSmoothing);
        lastVelocity_ = velocity;
    }
    const float speed = glm::dot(velocity + acceleration_ * kSpeedLead, forward);
    // A forward press on the ground is dropped by the flight model; it waits for take-off.
    hc.Forward_move = !hc.IsOnGround && speed < wanted - kSpeedBandUp;
    hc.Backward_move = speed > wanted + kSpeedBandDown;
}

}  // namespace game
