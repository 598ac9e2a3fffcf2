#pragma once
// The autopilot's hands: turns "be at this point, at this speed" into the six input flags of the
// flight model in buttons mode, as a player holding the on-screen buttons would.
//
// Height: the lift of the flight model falls linearly to nothing at EffectiveHeight, so the engine
// power a wanted climb rate needs is known from the height; throttle up and down chase that power.
// Direction: turn toward the point with the turn buttons, pushing forward only while roughly facing
// it, and pull back (nose up) to brake so the helicopter stops at the point.
#include "engine/core/Math.h"

namespace engine {
class Rigidbody;
}

namespace game {

class HelicopterController;

struct FlightGoal {
    engine::Vec3 point{0};
    /// Speed along the way, metres per second.
    float cruiseSpeed = 9;
    /// Speed when reaching the point: 0 stops there, a corner is taken slower than a straight.
    float arriveSpeed = 0;
    /// Where to head for on the way, when not straight at the point (a point ahead on the planned leg
    /// keeps the helicopter on it).
    bool steerElsewhere = false;
    engine::Vec3 steerAt{0};
};

class FlightControl {
  public:
    /// Sets the input flags for this frame.
    void Steer(HelicopterController& hc, const engine::Rigidbody& body, const FlightGoal& goal);
    /// While the mission holds the body still: no direction, and the power for a hover where it is.
    void HoldPower(HelicopterController& hc, const engine::Rigidbody& body) const;
    /// Lets go of every button.
    static void ReleaseAll(HelicopterController& hc);

  private:
    void Throttle(HelicopterController& hc, float wantedPower) const;
    float PowerFor(const HelicopterController& hc, const engine::Rigidbody& body, float targetHeight,
                   bool held) const;

    // The pitch follows the buttons with a lag, so speed is judged by where it is heading.
    engine::Vec3 lastVelocity_{0};
    engine::Vec3 acceleration_{0};
};

}  // namespace game
