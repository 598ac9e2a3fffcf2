#pragma once
// The options panel: music and sound switches and the control-scheme check boxes. The first time an
// options panel starts in a run it sets the scheme to "joystick".
#include <string>

#include "engine/core/Engine.h"

namespace engine {
class Image;
}

namespace game {

class SoundController;

class OptionsUIController : public engine::Behaviour<OptionsUIController> {
    AIRLIFT_CLASS(OptionsUIController)

  public:
    // Scene data: sprite names and the images that show them.
    std::string btnOn_Img, btnOff_Img, checkboxOn, checkboxOff;
    engine::Image* music_Img = nullptr;
    engine::Image* sound_Img = nullptr;
    engine::Image* tilt_Img = nullptr;
    engine::Image* button_Img = nullptr;

    void MusicClicked();
    void SoundClicked();
    void CheckBoxClicked(std::string val);
    void BackPressed();

    void Start() override;

    static void Describe(engine::ClassBuilder<OptionsUIController>& c);

  private:
    /// Writes 0 when the switch has never been set, then shows it.
    void ShowSwitch(std::string_view key, engine::Image* image);
    void ShowCheckBoxes();
    void Show(engine::Image* image, const std::string& sprite);
    void ButtonSound();

    SoundController* soundController = nullptr;
};

}  // namespace game
