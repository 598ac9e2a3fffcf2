#pragma once
// A result or pause screen: the buttons that leave the mission (replay, home, next, each after a
// 2 s real-time wait behind the loading screen) or resume it.
#include <string>

#include "engine/core/Engine.h"

namespace game {

class SoundController;
class UIManager;

class BaseUI : public engine::Behaviour<BaseUI> {
    AIRLIFT_CLASS(BaseUI)

  public:
    engine::GameObject* loadingScreen = nullptr;
    /// The control chooser on this screen; without one the settings button shows the HUD's.
    engine::GameObject* controlSettings = nullptr;

    /// Plays the mission again.
    void Replay();
    /// Back to the menu.
    void Home();
    /// To the menu, where the player picks the next level.
    void Next();
    /// Leaves the pause screen.
    void Resume();
    /// Shows this screen's control-scheme chooser, or the HUD's, also when this screen is being
    /// opened by the same click.
    void VehicleSettingsClicked();

    void Start() override;

    static void Describe(engine::ClassBuilder<BaseUI>& c);

  protected:
    void ButtonSound();

    SoundController* soundController = nullptr;
    UIManager* uiManager = nullptr;

  private:
    /// The mission is left: time and sound run again.
    void LeaveMission();
    engine::Routine LoadSceneAfterSomeSeconds();
    engine::Routine LoadMenuSceneAfterSomeSeconds();
    engine::Routine LoadAfterLoadingScreen(std::string scene);
    engine::Routine ShowAfterItsStart(engine::GameObject* chooser);
};

}  // namespace game
