/*
 * Hides the chooser at start when a scheme was picked before, and otherwise waits for
 * ControlSelection. That call records both the choice and the fact that one was made, so the next
 * Start hides the panel.
 */
#include "game/flight/VehicleSettings.h"

#include "engine/core/Engine.h"
#include "engine/store/PreferenceStore.h"
#include "game/audio/SoundController.h"
#include "game/core/Constants.h"
#include "game/core/PrefKeys.h"
#include "game/flight/FollowTargetCamera.h"

namespace game {

void VehicleSettings::Start() {
    // Deactivating does not leave the method; the lookups below still run.
    if (engine().prefs().GetInt(keys::ControlSelected) == 1) gameObject().SetActive(false);
    soundController = engine().FindObjectOfType<SoundController>();
    vehicleCamera = engine().FindObjectOfType<FollowTargetCamera>();
    helicontrol = engine().FindObjectOfType<HelicopterController>();
}

void VehicleSettings::ControlSelection(std::string val) {
    engine().prefs().SetInt(keys::ControlSelected, 1);
    if (soundController) soundController->ButtonSoundPlay();
    // An unknown name, such as "wheel", is stored as the joystick scheme.
    const bool known = val == keys::ControlTilt || val == keys::ControlButtons;
    Constants::SetVehicleControl(known ? val : std::string(keys::ControlJoystick));
    // Looked up again so that a camera rig created after Start is found too.
    vehicleCamera = engine().FindObjectOfType<FollowTargetCamera>();
    if (vehicleCamera) vehicleCamera->SetButtonsPosition();
    gameObject().SetActive(false);
}

void VehicleSettings::Describe(engine::ClassBuilder<VehicleSettings>& c) {
    using T = VehicleSettings;
    c.Field("soundController", &T::soundController, engine::FieldKind::State)
        .Field("vehicleCamera", &T::vehicleCamera, engine::FieldKind::State)
        .Field("helicontrol", &T::helicontrol, engine::FieldKind::State)
        .Op("ControlSelection", &T::ControlSelection);
}
AIRLIFT_REGISTER(VehicleSettings);

}  // namespace game
