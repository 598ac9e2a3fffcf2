#pragma once
// A two-button popup (heading, text, picture, bottom line) whose buttons act by the popup's object
// name: "RateUsPopUp" opens the store page and remembers the click; the consent popups ("AgePopUp",
// "Consent", "IPPermission") store the player's answer (AdsConsent); every button then removes the
// popup.
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

namespace game {

class DialogBox : public engine::Behaviour<DialogBox> {
    AIRLIFT_CLASS(DialogBox)

  public:
    // Scene data.
    engine::Text* headingText = nullptr;
    engine::Text* instructionText = nullptr;
    engine::Image* displayImage = nullptr;
    engine::Button* positiveButton = nullptr;
    engine::Button* negativeButton = nullptr;
    engine::Text* bottomLineText = nullptr;
    bool autoDestroy = false;
    bool hasBottomLine = false;
    /// This application's store listing (configuration), opened by "RateUsPopUp".
    std::string storePage;

    /// Two buttons. An empty image name hides the picture and spreads the buttons to x = +-150.
    void SetPopUpDetails(std::string name, std::string heading, std::string positiveCaption,
                         std::string negativeCaption, std::string instruction, std::string image,
                         std::string bottomLine);
    /// One button with instruction text.
    void SetPopUpDetails(std::string name, std::string heading, std::string positiveCaption,
                         std::string instruction, std::string image);
    /// One button, no instruction text.
    void SetPopUpDetails(std::string name, std::string heading, std::string positiveCaption,
                         std::string image);

    void PositiveCallback();
    void NegativeCallback();

    void Start() override;

    static void Describe(engine::ClassBuilder<DialogBox>& c);

  private:
    void SetImage(const std::string& image);
    void Close();
};

}  // namespace game
