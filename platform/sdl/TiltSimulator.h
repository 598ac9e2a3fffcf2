#pragma once
// A phone's tilt at a desk: keys or a gamepad stick lean a simulated device, which feeds the
// gyroscope attitude and the accelerometer as a real one would.
//
// Conventions (what tilt-steering code can rely on): the attitude's Y Euler angle is restAngle when
// level, restAngle - maxTilt fully forward and restAngle + maxTilt fully back; acceleration is in g,
// (0, 0, -1) when level, with x = +sin(roll) leaning right.
#include "engine/core/Math.h"

namespace engine {
class Input;
}

namespace platform::sdl {

/// The lean the desk keys ask for, each axis -1..1: I/K, W/S or the up and down arrows lean forward
/// and back, J/L, A/D or the left and right arrows to the sides. The direction keys fly every scheme.
engine::Vec2 LeanFromKeys(const engine::Input& in);

class TiltSimulator {
  public:
    /// A phone held tilted toward the player, in the middle of the helicopters' idle band (20..60).
    float restAngle = 40;
    float maxTilt = 30;
    /// How fast the device follows the keys, degrees per second.
    float speed = 120;

    /// Moves toward the wanted lean: x right (+) or left (-), y forward (+) or back (-), each -1..1.
    void Step(float dt, engine::Vec2 wanted);
    /// Current lean in degrees: x roll to the right, y pitch forward.
    engine::Vec2 lean() const { return lean_; }
    engine::Quat attitude() const;
    engine::Vec3 acceleration() const;

  private:
    engine::Vec2 lean_{0};
};

}  // namespace platform::sdl
