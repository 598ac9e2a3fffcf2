/*
 * Clears the helicopter's joystick input when the stick is released. The helicopter is looked up
 * in Start and, if that found none, again at release.
 */
#include "game/flight/FlightJoystick.h"

#include "engine/core/Engine.h"
#include "game/flight/HelicopterController.h"

namespace game {

void FlightJoystick::Start() {
    Joystick::Start();
    if (!mycontroller) mycontroller = engine().FindObjectOfType<HelicopterController>();
}

void FlightJoystick::OnReleased() {
    // The mission may switch its helicopter on after this joystick started.
    if (!mycontroller) mycontroller = engine().FindObjectOfType<HelicopterController>();
    // With no helicopter in the scene there is no input to clear.
    if (!mycontroller) return;
    mycontroller->tempX = 0;
    mycontroller->tempY = 0;
    mycontroller->hMove = engine::Vec2(0);
}

void FlightJoystick::Describe(engine::ClassBuilder<FlightJoystick>& c) {
    c.Base<engine::Joystick>().Field("mycontroller", &FlightJoystick::mycontroller);
}

AIRLIFT_REGISTER(FlightJoystick);

}  // namespace game
