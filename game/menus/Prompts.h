#pragma once
// Small menu prompts: the quit prompt, a generic message popup, and the rate-us panel that lets time
// run again when it shows.
#include <string>

#include "engine/core/Engine.h"

namespace engine {
class Text;
}

namespace game {

class SoundController;

class QuitUIController : public engine::Behaviour<QuitUIController> {
    AIRLIFT_CLASS(QuitUIController)

  public:
    void YesPressed();
    void NoPressed();
    void Start() override;
    static void Describe(engine::ClassBuilder<QuitUIController>& c);

  private:
    void ButtonSound();
    SoundController* soundController = nullptr;
};

class PopUp : public engine::Behaviour<PopUp> {
    AIRLIFT_CLASS(PopUp)

  public:
    // Scene data.
    engine::Text* title_txt = nullptr;
    engine::Text* msg_txt = nullptr;
    engine::Text* btn_txt = nullptr;

    /// backBtnAction is accepted and not used.
    void InitPopUp(std::string title, std::string msg, std::string btnText, std::string backBtnAction);
    /// Removes the popup.
    void BackBtn();
    static void Describe(engine::ClassBuilder<PopUp>& c);
};

class ShowRateUs : public engine::Behaviour<ShowRateUs> {
    AIRLIFT_CLASS(ShowRateUs)

  public:
    void OnEnable() override;
    static void Describe(engine::ClassBuilder<ShowRateUs>& c);
};

}  // namespace game
