/*
 * Handles the answers of small menu prompts. The quit prompt plays the button sound and then ends
 * the application or stays in it, the popup is filled by its creator through InitPopUp and removes
 * itself, and the rate-us panel resets the time scale when it is enabled.
 */
#include "game/menus/Prompts.h"

#include "engine/services/AppServices.h"
#include "engine/ui/Graphic.h"
#include "game/audio/SoundController.h"

namespace game {

void QuitUIController::Start() {
    soundController = engine().FindObjectOfType<SoundController>();
}

void QuitUIController::YesPressed() {
    ButtonSound();
    engine().Quit();
}

// Does not hide the prompt itself; it plays the sound and releases unused assets.
void QuitUIController::NoPressed() {
    ButtonSound();
    engine::UnloadUnusedAssets();
}

void QuitUIController::ButtonSound() {
    if (soundController) soundController->ButtonSoundPlay();
}

void QuitUIController::Describe(engine::ClassBuilder<QuitUIController>& c) {
    c.Field("soundController", &QuitUIController::soundController, engine::FieldKind::State)
        .Op("YesPressed", &QuitUIController::YesPressed)
        .Op("NoPressed", &QuitUIController::NoPressed);
}

// The strings are taken by value and moved into the labels. A label missing from the scene is
// skipped and the others are still set.
void PopUp::InitPopUp(std::string title, std::string msg, std::string btnText,
                      std::string /*backBtnAction*/) {
    if (title_txt) title_txt->text = std::move(title);
    if (msg_txt) msg_txt->text = std::move(msg);
    if (btn_txt) btn_txt->text = std::move(btnText);
}

void PopUp::BackBtn() {
    // Destroys the whole game object, not just this component, so the popup cannot be shown again
    // afterwards.
    engine().Destroy(&gameObject());
}

void PopUp::Describe(engine::ClassBuilder<PopUp>& c) {
    c.Field("title_txt", &PopUp::title_txt)
        .Field("msg_txt", &PopUp::msg_txt)
        .Field("btn_txt", &PopUp::btn_txt)
        .Op("InitPopUp", &PopUp::InitPopUp)
        .Op("BackBtn", &PopUp::BackBtn);
}

void ShowRateUs::OnEnable() {
    engine().time().timeScale = 1;
}

void ShowRateUs::Describe(engine::ClassBuilder<ShowRateUs>&) {}

AIRLIFT_REGISTER(QuitUIController);
AIRLIFT_REGISTER(PopUp);
AIRLIFT_REGISTER(ShowRateUs);

}  // namespace game
