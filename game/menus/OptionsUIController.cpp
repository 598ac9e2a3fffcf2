/*
 * Shows the music, sound and control settings and writes each change straight to where it is kept,
 * so there is no separate save step. The music and sound preferences are stored inverted: 0 means
 * on and 1 means off. Start fills in missing values, draws the current state and looks up the
 * sound controller; the click handlers then update image and setting together.
 */
#include "game/menus/OptionsUIController.h"

#include "engine/services/AppServices.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Graphic.h"
#include "game/audio/SoundController.h"
#include "game/core/Constants.h"
#include "game/core/PrefKeys.h"

namespace game {

void OptionsUIController::Start() {
    // The flag is static and stays set, so a panel started later in the same run keeps the scheme
    // the player has chosen since.
    if (!Constants::firstTime) {
        Constants::firstTime = true;
        Constants::SetVehicleControl(std::string(keys::ControlJoystick));
    }
    ShowSwitch(keys::Music, music_Img);
    ShowSwitch(keys::Sound, sound_Img);
    soundController = engine().FindObjectOfType<SoundController>();
    ShowCheckBoxes();
}

void OptionsUIController::ShowSwitch(std::string_view key, engine::Image* image) {
    engine::PreferenceStore& prefs = engine().prefs();
    if (!prefs.HasKey(key)) prefs.SetInt(key, 0);
    Show(image, prefs.GetInt(key) != 0 ? btnOff_Img : btnOn_Img);
}

// Two boxes stand for three possible schemes: whatever is not tilt ticks the button box. The
// joystick scheme set by the first Start is therefore shown as buttons.
void OptionsUIController::ShowCheckBoxes() {
    const bool tilt = Constants::GetVehicleControl() == keys::ControlTilt;
    Show(tilt_Img, tilt ? checkboxOn : checkboxOff);
    Show(button_Img, tilt ? checkboxOff : checkboxOn);
}

void OptionsUIController::Show(engine::Image* image, const std::string& sprite) {
    if (image) image->sprite = sprite;
}

void OptionsUIController::MusicClicked() {
    engine::PreferenceStore& prefs = engine().prefs();
    if (prefs.GetInt(keys::Music) != 0) {
        Show(music_Img, btnOn_Img);
        // The preference is written before the sound controller is called, so a controller that
        // reads it finds the new value.
        prefs.SetInt(keys::Music, 0);
        if (soundController) soundController->MenuMusicPlay();
    } else {
        Show(music_Img, btnOff_Img);
        prefs.SetInt(keys::Music, 1);
        if (soundController) soundController->StopMusicCheck();
    }
    ButtonSound();
}

void OptionsUIController::SoundClicked() {
    engine::PreferenceStore& prefs = engine().prefs();
    const bool off = prefs.GetInt(keys::Sound) != 0;
    Show(sound_Img, off ? btnOn_Img : btnOff_Img);
    // Stored ahead of the click sound, so the new setting is already in place when that sound is
    // requested.
    prefs.SetInt(keys::Sound, off ? 0 : 1);
    ButtonSound();
}

// A val other than the tilt key selects buttons, so this handler can leave the joystick scheme but
// not return to it.
void OptionsUIController::CheckBoxClicked(std::string val) {
    const bool tilt = val == keys::ControlTilt;
    Show(tilt_Img, tilt ? checkboxOn : checkboxOff);
    Show(button_Img, tilt ? checkboxOff : checkboxOn);
    Constants::SetVehicleControl(std::string(tilt ? keys::ControlTilt : keys::ControlButtons));
    ButtonSound();
}

void OptionsUIController::BackPressed() {
    ButtonSound();
    engine::UnloadUnusedAssets();
}

void OptionsUIController::ButtonSound() {
    if (soundController) soundController->ButtonSoundPlay();
}

void OptionsUIController::Describe(engine::ClassBuilder<OptionsUIController>& c) {
    using engine::FieldKind;
    using O = OptionsUIController;
    c.Field("btnOn_Img", &O::btnOn_Img)
        .Field("btnOff_Img", &O::btnOff_Img)
        .Field("checkboxOn", &O::checkboxOn)
        .Field("checkboxOff", &O::checkboxOff)
        .Field("music_Img", &O::music_Img)
        .Field("sound_Img", &O::sound_Img)
        .Field("tilt_Img", &O::tilt_Img)
        .Field("button_Img", &O::button_Img)
        .Field("soundController", &O::soundController, FieldKind::State)
        .Op("MusicClicked", &O::MusicClicked)
        .Op("SoundClicked", &O::SoundClicked)
        .Op("CheckBoxClicked", &O::CheckBoxClicked)
        .Op("BackPressed", &O::BackPressed);
}

AIRLIFT_REGISTER(OptionsUIController);

}  // namespace game
