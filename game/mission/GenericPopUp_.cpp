/*
 * Fills the labels of a message popup and answers its buttons. Start looks up the HUD, the vehicle
 * selection and the sound controller; both button handlers play the click through ButtonSound, and
 * the back button goes on to schedule the game over, remove the popup and reset the time scale.
 */
#include "game/mission/GenericPopUp_.h"

#include "game/audio/SoundController.h"
#include "game/menus/VehicleSelection.h"
#include "game/mission/UIManager.h"

namespace game {

void GenericPopUp_::Start() {
    uiManager = engine().FindObjectOfType<UIManager>();
    vehicleSelection = engine().FindObjectOfType<VehicleSelection>();
    soundController = engine().FindObjectOfType<SoundController>();
}

void GenericPopUp_::InitPopUp(std::string setTitle, std::string setMsg, std::string setBtnText) {
    // Each label is optional: text for an unset one is dropped.
    if (title) title->text = std::move(setTitle);
    if (msg) msg->text = std::move(setMsg);
    if (btnText) btnText->text = std::move(setBtnText);
}

void GenericPopUp_::ButtonCLicked() {
    ButtonSound();
}

void GenericPopUp_::BackButtonCLicked() {
    ButtonSound();
    // The HUD is looked up afresh at the press, so the result from Start is not relied on.
    uiManager = engine().FindObjectOfType<UIManager>();
    if (uiManager) uiManager->Invoke("GameOver", 0);
    engine().Destroy(&gameObject());
    engine().time().timeScale = 1;
}

void GenericPopUp_::ButtonSound() {
    // Stays silent until Start has found a sound controller, or when the scene has none.
    if (soundController) soundController->ButtonSoundPlay();
}

void GenericPopUp_::Describe(engine::ClassBuilder<GenericPopUp_>& c) {
    using engine::FieldKind;
    c.Field("title", &GenericPopUp_::title)
        .Field("msg", &GenericPopUp_::msg)
        .Field("btnText", &GenericPopUp_::btnText)
        .Field("backBtn", &GenericPopUp_::backBtn)
        .Field("uiManager", &GenericPopUp_::uiManager, FieldKind::State)
        .Field("vehicleSelection", &GenericPopUp_::vehicleSelection, FieldKind::State)
        .Field("soundController", &GenericPopUp_::soundController, FieldKind::State)
        .Op("InitPopUp", &GenericPopUp_::InitPopUp)
        .Op("ButtonCLicked", &GenericPopUp_::ButtonCLicked)
        .Op("BackButtonCLicked", &GenericPopUp_::BackButtonCLicked);
}

AIRLIFT_REGISTER(GenericPopUp_);

}  // namespace game
