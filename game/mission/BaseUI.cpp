/*
 * Handles the buttons that end or resume a mission. Replay and Home first put shared time, sound
 * and mission state in order through LeaveMission, then start a routine that shows the loading
 * screen, waits and loads a scene. Resume restores the same time and sound settings at once and
 * hides its own screen.
 */
#include "game/mission/BaseUI.h"

#include "engine/audio/AudioSystem.h"
#include "game/audio/SoundController.h"
#include "game/core/Names.h"
#include "game/flight/VehicleSettings.h"
#include "game/mission/Switch.h"
#include "game/mission/UIManager.h"

namespace game {

namespace {

constexpr float kLoadingSeconds = 2.f;
constexpr std::string_view kMenuScene = names::scenes::MainMenu;

}  // namespace

void BaseUI::Start() {
    soundController = engine().FindObjectOfType<SoundController>();
    uiManager = engine().FindObjectOfType<UIManager>();
}

void BaseUI::Replay() {
    LeaveMission();
    StartRoutine(LoadSceneAfterSomeSeconds());
}

void BaseUI::Home() {
    LeaveMission();
    StartRoutine(LoadMenuSceneAfterSomeSeconds());
}

// The player picks the next level in the menu.
void BaseUI::Next() {
    Home();
}

void BaseUI::LeaveMission() {
    // Looked up again for a click that arrives while Start has not yet found the manager.
    if (!uiManager) uiManager = engine().FindObjectOfType<UIManager>();
    if (uiManager) uiManager->MissionLeft();
    // A static flag outlives the scene, so it is cleared here and not left for the next load to
    // reset.
    UIManager::gameComplete = false;
    ButtonSound();
    // Time scale and audio belong to the engine, not the scene, so a paused mission must not pass
    // them on to the next one.
    engine().time().timeScale = 1;
    engine().audio().SetVolume(1);
    engine().audio().SetPaused(false);
}

void BaseUI::Resume() {
    ButtonSound();
    engine().audio().SetVolume(1);
    engine().audio().SetPaused(false);
    if (uiManager) SetActive(uiManager->mainCam, true);
    engine().time().timeScale = 1;
    gameObject().SetActive(false);
}

void BaseUI::VehicleSettingsClicked() {
    uiManager = engine().FindObjectOfType<UIManager>();
    // A chooser inside another, hidden screen would stay unseen: a screen may carry its own.
    engine::GameObject* chooser = controlSettings;
    if (!chooser && uiManager) chooser = uiManager->controlSettings;
    if (!chooser) return;
    chooser->SetActive(true);
    // Opened together with its screen, the chooser has yet to start, and its start hides it when a
    // scheme was chosen before.
    const auto* settings = chooser->GetComponent<VehicleSettings>();
    if (settings && !settings->started()) StartRoutine(ShowAfterItsStart(chooser));
}

engine::Routine BaseUI::ShowAfterItsStart(engine::GameObject* chooser) {
    // One frame lets the chooser's own start run first; the second activation then undoes any
    // hiding it did.
    co_await engine::NextFrame();
    chooser->SetActive(true);
}

void BaseUI::ButtonSound() {
    if (soundController) soundController->ButtonSoundPlay();
}

// The name of the running scene is read when the button is pressed, before the wait begins.
engine::Routine BaseUI::LoadSceneAfterSomeSeconds() {
    return LoadAfterLoadingScreen(engine().activeScene().name());
}

engine::Routine BaseUI::LoadMenuSceneAfterSomeSeconds() {
    return LoadAfterLoadingScreen(std::string(kMenuScene));
}

// The name is taken by value because the routine still needs it after the wait, when the caller's
// string may be gone.
engine::Routine BaseUI::LoadAfterLoadingScreen(std::string scene) {
    SetActive(loadingScreen, true);
    co_await engine::RealSeconds(kLoadingSeconds);
    engine().LoadScene(scene);
}

void BaseUI::Describe(engine::ClassBuilder<BaseUI>& c) {
    using engine::FieldKind;
    c.Field("loadingScreen", &BaseUI::loadingScreen)
        .Field("controlSettings", &BaseUI::controlSettings)
        .Field("soundController", &BaseUI::soundController, FieldKind::State)
        .Field("uiManager", &BaseUI::uiManager, FieldKind::State)
        .Op("Replay", &BaseUI::Replay)
        .Op("Home", &BaseUI::Home)
        .Op("Next", &BaseUI::Next)
        .Op("Resume", &BaseUI::Resume)
        .Op("VehicleSettingsClicked", &BaseUI::VehicleSettingsClicked);
}

AIRLIFT_REGISTER(BaseUI);

}  // namespace game
