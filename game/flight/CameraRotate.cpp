/*
 * Orbits the camera around targetObject with smoothed turning and zooming. Init sets the starting
 * angles, rotation and distance; LateUpdate then feeds input or idle drift into xDeg, yDeg and
 * desiredDistance. TurnToward moves the actual rotation part of the way to those angles,
 * currentDistance follows desiredDistance the same way, and OrbitPosition combines rotation and
 * distance into the camera's place. The rotation has to be updated before the position, which is
 * built from it.
 */
#include "game/flight/CameraRotate.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace game {

using engine::Quat;
using engine::Vec3;

namespace {

// Frame length the rates were tuned for.
constexpr float kStep = 0.02f;

/// Clamp where the lower bound wins when the bounds cross.
float ClampLowWins(float v, float lo, float hi) {
    // With v = 5, lo = 10 and hi = 3 this gives 10, where std::clamp would be undefined.
    return std::max(lo, std::min(v, hi));
}

/// Brings an angle that has run one turn past either end back, then clamps it.
float ClampAngle(float angle, float lo, float hi) {
    // Only one turn is undone: 370 becomes 10, while 800 becomes 440 and is then cut to the upper
    // bound.
    if (angle < -360.f) angle += 360.f;
    if (angle > 360.f) angle -= 360.f;
    return ClampLowWins(angle, lo, hi);
}

/// Unsigned angle in degrees between two directions; 0 when either is (nearly) zero.
float AngleBetween(const Vec3& a, const Vec3& b) {
    const double lengths = std::sqrt(static_cast<double>(glm::dot(a, a)) * glm::dot(b, b));
    if (lengths < 1e-15) return 0;
    // Rounding can push the quotient just past 1, and acos would then return NaN.
    const double c = std::clamp(glm::dot(a, b) / lengths, -1.0, 1.0);
    return static_cast<float>(glm::degrees(std::acos(c)));
}

/// Normalised linear blend of rotations along the shorter arc, fraction clamped to [0, 1].
Quat LerpRotation(const Quat& a, const Quat& b, float t) {
    t = engine::Clamp01(t);
    // A quaternion and its negative are the same rotation; flipping the sign when the dot product
    // is negative avoids the long way round.
    const Quat to = glm::dot(a, b) < 0 ? -b : b;
    return glm::normalize(a * (1 - t) + to * t);
}

}  // namespace

void CameraRotate::Init() {
    engine::Transform& self = transform();
    // Init runs from both OnEnable and Start; the second run finds the target already set and
    // makes no other.
    if (!targetObject) {
        targetObject = &engine().CreateObject("Cam Target");
        targetObject->transform().SetPosition(self.position() + self.forward() * averageDistance);
    }
    currentDistance = desiredDistance = averageDistance;
    position = self.position();
    rotation = currentRotation = desiredRotation = self.rotation();
    xDeg = AngleBetween(engine::kRight, self.right());
    yDeg = AngleBetween(engine::kUp, self.up());
    position = OrbitPosition();
}

void CameraRotate::LateUpdate() {
    if (!targetObject) return;
    const engine::Input& in = engine().input();
    using engine::Axis;
    if (in.GetMouseButton(2) && in.GetKey(engine::Key::LeftAlt) && in.GetKey(engine::Key::LeftControl)) {
        // Scaling by the distance keeps the zoom proportional: at distance 5 and zoomSpeed 40, a
        // mouse movement of 1 changes it by 0.5.
        desiredDistance += in.GetAxis(Axis::MouseY) * -kStep * static_cast<float>(zoomSpeed) * 0.125f *
                           std::abs(desiredDistance);
    } else if (in.GetMouseButton(0)) {
        xDeg += in.GetAxis(Axis::MouseX) * xSpeed * kStep;
        yDeg -= in.GetAxis(Axis::MouseY) * ySpeed * kStep;
        yDeg = ClampAngle(yDeg, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));
        TurnToward(kStep * zoomDampening);
        idleTimer = 0;
        idleSmooth = 0;
    } else {
        idleTimer += kStep;
        if (idleTimer > rotateOnOff && rotateOnOff > 0) {
            // The growth feeds on itself: from 0 the first step adds 0.0001, and later ones grow
            // until the clamp holds it at 1. The drift then reaches 0.2 degrees per frame at
            // xSpeed 200.
            idleSmooth = engine::Clamp01(idleSmooth + (idleSmooth + kStep) * 0.005f);
            xDeg += xSpeed * 0.001f * idleSmooth;
        }
        yDeg = ClampAngle(yDeg, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));
        TurnToward(2 * kStep * zoomDampening);
    }

    desiredDistance -= in.GetAxis(Axis::MouseScrollWheel) * kStep * static_cast<float>(zoomSpeed) *
                       std::abs(desiredDistance);
    desiredDistance = ClampLowWins(desiredDistance, minDistance, maxDistance);
    // Only the goal is clamped; currentDistance covers a tenth of the gap per frame at
    // zoomDampening 5, so it glides up to a limit.
    currentDistance = engine::Lerp(currentDistance, desiredDistance, kStep * zoomDampening);
    position = OrbitPosition();
    transform().SetPosition(position);
}

// Starts from the transform's rotation, not the stored one, so a turn made elsewhere is eased out
// too.
void CameraRotate::TurnToward(float fraction) {
    desiredRotation = engine::QuatFromEuler({yDeg, xDeg, 0});
    currentRotation = transform().rotation();
    rotation = LerpRotation(currentRotation, desiredRotation, fraction);
    transform().SetRotation(rotation);
}

Vec3 CameraRotate::OrbitPosition() const {
    // targetOffset is subtracted along world axes, unrotated: a y of 1 places the camera 1 lower.
    return targetObject->transform().position() -
           (rotation * engine::kForward * currentDistance + targetOffset);
}

void CameraRotate::Describe(engine::ClassBuilder<CameraRotate>& c) {
    using engine::FieldKind;
    c.Field("targetObject", &CameraRotate::targetObject)
        .Field("targetOffset", &CameraRotate::targetOffset)
        .Field("averageDistance", &CameraRotate::averageDistance)
        .Field("maxDistance", &CameraRotate::maxDistance)
        .Field("minDistance", &CameraRotate::minDistance)
        .Field("xSpeed", &CameraRotate::xSpeed)
        .Field("ySpeed", &CameraRotate::ySpeed)
        .Field("yMinLimit", &CameraRotate::yMinLimit)
        .Field("yMaxLimit", &CameraRotate::yMaxLimit)
        .Field("zoomSpeed", &CameraRotate::zoomSpeed)
        .Field("zoomDampening", &CameraRotate::zoomDampening)
        .Field("rotateOnOff", &CameraRotate::rotateOnOff)
        .Field("xDeg", &CameraRotate::xDeg, FieldKind::State)
        .Field("yDeg", &CameraRotate::yDeg, FieldKind::State)
        .Field("currentDistance", &CameraRotate::currentDistance, FieldKind::State)
        .Field("desiredDistance", &CameraRotate::desiredDistance, FieldKind::State)
        .Field("position", &CameraRotate::position, FieldKind::State)
        .Field("idleTimer", &CameraRotate::idleTimer, FieldKind::State)
        .Field("idleSmooth", &CameraRotate::idleSmooth, FieldKind::State)
        .Op("Init", &CameraRotate::Init);
}
AIRLIFT_REGISTER(CameraRotate);

}  // namespace game
