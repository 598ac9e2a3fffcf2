#pragma once
// A message popup with a title, a text and one button; its back button ends the mission.
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"

namespace game {

class SoundController;
class UIManager;
class VehicleSelection;

class GenericPopUp_ : public engine::Behaviour<GenericPopUp_> {
    AIRLIFT_CLASS(GenericPopUp_)

  public:
    engine::Text* title = nullptr;
    engine::Text* msg = nullptr;
    engine::Text* btnText = nullptr;
    engine::GameObject* backBtn = nullptr;

    void InitPopUp(std::string setTitle, std::string setMsg, std::string setBtnText);
    void ButtonCLicked();
    /// Schedules the HUD's game over (when there is a HUD), removes the popup and lets time run.
    void BackButtonCLicked();

    void Start() override;

    static void Describe(engine::ClassBuilder<GenericPopUp_>& c);

  private:
    void ButtonSound();

    UIManager* uiManager = nullptr;
    VehicleSelection* vehicleSelection = nullptr;
    SoundController* soundController = nullptr;
};

}  // namespace game
