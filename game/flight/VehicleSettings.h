#pragma once
// The control-scheme chooser shown in missions until the player has picked a scheme once.
#include <string>

#include "engine/core/Object.h"

namespace game {

class FollowTargetCamera;
class HelicopterController;
class SoundController;

class VehicleSettings : public engine::Behaviour<VehicleSettings> {
    AIRLIFT_CLASS(VehicleSettings)
  public:
    SoundController* soundController = nullptr;
    FollowTargetCamera* vehicleCamera = nullptr;
    HelicopterController* helicontrol = nullptr;

    void Start() override;

    /// Clicks, stores the scheme ("tilt", "buttons", anything else counts as "joystick"), applies it
    /// to the chase rig and closes the panel.
    void ControlSelection(std::string val);

    static void Describe(engine::ClassBuilder<VehicleSettings>& c);
};

}  // namespace game
