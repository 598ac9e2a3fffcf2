#pragma once
// The on-screen joystick of the flight controls: the engine's joystick, tied to the mission's
// helicopter. Lifting any finger from it stops the helicopter's joystick input at once.
#include "engine/ui/Joystick.h"

namespace game {

class HelicopterController;

class FlightJoystick : public engine::Behaviour<FlightJoystick, engine::Joystick> {
    AIRLIFT_CLASS(FlightJoystick)
  public:
    HelicopterController* mycontroller = nullptr;

    /// Looks up the helicopter once every object has woken, so the one the mission switched on is found.
    void Start() override;

    static void Describe(engine::ClassBuilder<FlightJoystick>& c);

  protected:
    void OnReleased() override;
};

}  // namespace game
