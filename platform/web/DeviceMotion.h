#pragma once
// A real device's motion in the terms the game reads: the same conventions as the desktop's tilt
// simulator (platform/sdl/TiltSimulator.h). Plain maths, built and tested natively too.
#include "engine/core/Math.h"

namespace platform::web {

/// The browser's accelerationIncludingGravity (device frame: x right and y up in portrait, z out of
/// the screen; it points up, away from the earth, at rest) turned into the screen's frame, for a
/// screen turned by `screenAngle` degrees (screen.orientation.angle: 0 portrait, 90 landscape with
/// the device's top to the left).
engine::Vec3 ScreenGravity(engine::Vec3 deviceGravity, float screenAngle);

/// The attitude whose Y Euler angle is the screen's tilt from lying flat toward the player (0 flat,
/// 90 upright) and whose Z angle is minus the roll to the right, as the tilt simulator builds it.
engine::Quat AttitudeFromGravity(engine::Vec3 screenGravity);

/// The accelerometer in g: (0, 0, -1) lying flat, x = +sin(roll) leaning right.
engine::Vec3 AccelerationFromGravity(engine::Vec3 screenGravity);

}  // namespace platform::web
