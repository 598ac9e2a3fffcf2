/*
 * Plays the opening and decides which scene follows. One component runs a timed sequence of fades
 * and scaling, with a popup until that has been shown once, and then loads the menu. The other
 * starts the menu music, keeps the screen awake and, on a press, loads either the menu or, the
 * first time, the mission directly.
 */
#include "game/menus/Splash.h"

#include "engine/services/AppServices.h"
#include "engine/store/PreferenceStore.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "game/audio/SoundController.h"
#include "game/core/Names.h"
#include "game/core/PrefKeys.h"
#include "game/core/UIController.h"
#include "game/menus/Fades.h"
#include "game/mission/Switch.h"

namespace game {

namespace {

constexpr float kFirstWait = 1;
constexpr float kScaleWait = 3;
constexpr float kFadeInWait = 2;
constexpr float kStartPopUpSeconds = 5;
constexpr const char* kMenuScene = names::scenes::MainMenu.data();
constexpr const char* kMissionScene = names::scenes::GamePlay.data();

}  // namespace

void splash::Start() {
    StartRoutine(Sequence());
}

// The waits add up to 1 + 3 + 2 = 6 seconds before the menu loads, or 11 with the popup. Missing
// scene objects are skipped but their waits still run.
engine::Routine splash::Sequence() {
    co_await engine::Seconds(kFirstWait);
    if (fadeOut) fadeOut->SetEnabled(true);
    if (scaler) scaler->PlayForward();
    co_await engine::Seconds(kScaleWait);
    if (fadeIn) fadeIn->SetEnabled(true);
    co_await engine::Seconds(kFadeInWait);
    engine::PreferenceStore& prefs = engine().prefs();
    if (prefs.GetInt(keys::StartPopUp) == 0) {
        SetActive(startPopUp, true);
        co_await engine::Seconds(kStartPopUpSeconds);
        // Written after the five seconds, so quitting while the popup is up shows it again on the
        // next start.
        prefs.SetInt(keys::StartPopUp, 1);
    }
    engine().LoadScene(kMenuScene);
}

void splash::Describe(engine::ClassBuilder<splash>& c) {
    c.Field("fadeOut", &splash::fadeOut)
        .Field("fadeIn", &splash::fadeIn)
        .Field("scaler", &splash::scaler)
        .Field("startPopUp", &splash::startPopUp);
}

void SplashUI::Start() {
    soundController = engine().FindObjectOfType<SoundController>();
    if (soundController) soundController->MenuMusicPlay();
    isSceneClicked = false;
    engine::SetScreenNeverSleeps(true);
}

void SplashUI::SceneChange() {
    std::string target = kMenuScene;
    engine::PreferenceStore& prefs = engine().prefs();
    // The presence of the key decides, not its value. Mode and level are set before the load
    // because the mission skips the level screen that would otherwise choose them.
    if (!prefs.HasKey(keys::FirstTime)) {
        prefs.SetString(keys::FirstTime, keys::True);
        UIController::SelectedMissionMode = 1;
        UIController::SelectedLevel = 1;
        target = kMissionScene;
    }
    // Stops further presses from requesting a second load; Start clears the flag.
    if (isSceneClicked) return;
    engine().LoadScene(target);
    if (Loading_txt) Loading_txt->text = "Loading...";
    isSceneClicked = true;
}

void SplashUI::Describe(engine::ClassBuilder<SplashUI>& c) {
    using engine::FieldKind;
    c.Field("Loading_txt", &SplashUI::Loading_txt)
        .Field("isSceneClicked", &SplashUI::isSceneClicked, FieldKind::State)
        .Field("soundController", &SplashUI::soundController, FieldKind::State)
        .Op("SceneChange", &SplashUI::SceneChange);
}

AIRLIFT_REGISTER(splash);
AIRLIFT_REGISTER(SplashUI);

}  // namespace game
