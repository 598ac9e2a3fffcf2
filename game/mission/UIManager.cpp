/*
 * Drives the mission's panels, task countdown, end screens and stored experience points. Start
 * hands out a task; after that TaskTimerShow starts a countdown, and when Update sees it run out,
 * the helicopter is released and UIGameTotalTask moves the level on. GameOver and LevelComplete
 * stop game time, show their screen and ask for an interstitial, each guarded by its own flag. The
 * static members are shared by the whole class and outlive a single mission's object, whereas the
 * guards belong to the object. The engine's time scale is shared as well, so pausing and ending a
 * mission affect more than this component.
 */
#include "game/mission/UIManager.h"

#include <limits>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/RunState.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/PreferenceStore.h"
#include "engine/tween/Tween.h"
#include "game/ads/AdmobAdsManager.h"
#include "game/ads/AdsManager.h"
#include "game/audio/SoundController.h"
#include "game/core/Constants.h"
#include "game/core/PrefKeys.h"
#include "game/core/StoredValues.h"
#include "game/mission/Level.h"
#include "game/mission/LevelManager.h"
#include "game/mission/PlayerController.h"
#include "game/mission/Switch.h"

namespace game {

namespace {

// Task timers last a whole number of seconds drawn from [5, 10).
constexpr int kTaskTimerMin = 5;
constexpr int kTaskTimerEnd = 10;
constexpr float kTaskDescriptionSeconds = 7.f;
// Steps 1 to 99 have 98 waits of 0.01 s between them, so the bar takes about 1 s at the shortest.
constexpr int kProgressSteps = 99;  // the bar runs in hundredths up to 0.99
constexpr float kProgressStepSeconds = 0.01f;

// Without an AdsManager nothing happens, not even hiding the banner; without an AdmobAdsManager
// the interstitial is still requested.
void HideBannersThenShowInterstitial() {
    if (!AdsManager::Instance) return;
    if (AdmobAdsManager::Instance) AdmobAdsManager::Instance->HideBanner();
    AdsManager::Instance->ShowAdmobInterstitial();
}

}  // namespace

bool UIManager::gameComplete = false;
int UIManager::sessionCounter = 0;
bool UIManager::isPlayerDieOnce = false;
bool UIManager::isStarCollect = false;
int UIManager::RingCrossingCounter = 0;

// Puts back the same values as the initializers above. A new static member needs its line in both
// places, or it would carry over from one run to the next.
void UIManager::ResetRunState() {
    gameComplete = false;
    sessionCounter = 0;
    isPlayerDieOnce = false;
    isStarCollect = false;
    RingCrossingCounter = 0;
}

// Default messages; the list is also a described field, so a scene can supply its own.
UIManager::UIManager()
    : TaskDescriptionList_new{
          "Hi,\n Hey you're ready for the battle?!\n Oh yea im damn ready to fight our enemy",
          "Hi,\n Hey you're ready for the battle?!\n Oh yea im damn ready to fight our enemy\nI had a great "
          "sleep "
          "last night and i feel great now....all set",
          "Hi,\n I've got my ammunition done",
          "Hi,\n Craving to get onto the frontline",
          "Hi,\n It is done Captain\n Oh yea im damn ready to fight our enemy",
      } {}

void UIManager::Awake() {
    levelManager = engine().FindObjectOfType<LevelManager>();
    soundController = engine().FindObjectOfType<SoundController>();
}

void UIManager::Start() {
    // The time scale belongs to the engine, and a pause or an end screen may have left it at 0.
    engine().time().timeScale = 1;
    // UIGameTotalTask on the next line needs the level manager, so the lookup is repeated if Awake
    // found none.
    if (!levelManager) levelManager = engine().FindObjectOfType<LevelManager>();
    UIGameTotalTask();
    soundController = engine().FindObjectOfType<SoundController>();
    if (soundController) soundController->IngameMusicPlay();
    playerController = engine().FindObjectOfType<PlayerController>();
    auto& prefs = engine().prefs();
    // GameOver stores 0 under this key while setting the static flag, so the flag lasts until the
    // next mission's Start clears it, unless another value has been stored in between.
    if (prefs.GetInt(keys::IsPlayerDieOnce) == 0) isPlayerDieOnce = false;
    RingCrossingCounter = 0;
    isStarCollect = false;
    // The stored 1 limits this pop-up to the first mission played.
    if (prefs.GetInt(keys::ControlsPopUpOnceShow) == 0) {
        if (controlSettings) engine().Instantiate(*controlSettings, &gameObject());
        prefs.SetInt(keys::ControlsPopUpOnceShow, 1);
    }
}

void UIManager::Update() {
    if (!istasktimerStart) return;
    localtasktimer -= engine().time().deltaTime;
    // Repeated on every frame of the countdown, so controls that something else shows meanwhile
    // are hidden again. They come back once the time is up.
    SetActive(VehicleControlsPanel, false);
    if (localtasktimer > 0) return;
    if (playerController) {
        // Hands the helicopter back to physics and detaches it from its parent, so it can fly on
        // to the next task.
        if (auto* body = playerController->body()) body->isKinematic = false;
        playerController->transform().SetParent(nullptr);
    }
    // Must be cleared here: localtasktimer stays at or below 0, so the next frame would otherwise
    // move the level on again.
    istasktimerStart = false;
    SetActive(taskTimerPanel, false);
    UIGameTotalTask();
    SetActive(VehicleControlsPanel, true);
    if (soundController) soundController->GreetingSound();
}

void UIManager::TaskTimerShow() {
    istasktimerStart = true;
    // A call during a running countdown keeps the remaining time: with 3.2 s left it stays 3.2 s.
    // Only a used-up timer gets a new draw, 5 to 9 s.
    if (localtasktimer <= 0)
        localtasktimer = static_cast<float>(engine::GameRandom().Range(kTaskTimerMin, kTaskTimerEnd));
    SetActive(taskTimerPanel, true);
}

void UIManager::UIGameTotalTask() {
    Level* level = levelManager ? levelManager->currlevel : nullptr;
    // Returns before counting, so a call without a level does not use up a task.
    if (!level) {
        engine::Log().error("UIManager: no active level to advance");
        return;
    }
    ++counterOfTaskDone;
    // The counter is raised before the comparison. With TotalNoTask 3, the call that makes it 2
    // assigns a task and the one that makes it 3 disables them all.
    if (counterOfTaskDone != level->TotalNoTask)
        level->AssignNextTask();
    else
        level->DisableAllTask();
}

// A val of 1 plays the panel's animation forward with a random message; any other value plays it
// in reverse and leaves the text alone. In both cases the panel is switched off later by
// HideTaskDescription.
void UIManager::TaskDesciptionPanel(int val) {
    SetActive(taskDescriptionPanel, true);
    if (taskDesPanel) taskDesPanel->SetEnabled(true);
    if (val == 1) {
        if (taskDesPanel) taskDesPanel->PlayForward();
        if (msgTaskDoing && !TaskDescriptionList_new.empty()) {
            const int n = static_cast<int>(TaskDescriptionList_new.size());
            // The upper end is excluded, so five messages give an index from 0 to 4. The check for
            // an empty list above keeps the range from being empty.
            msgTaskDoing->text = TaskDescriptionList_new[engine::GameRandom().Range(0, n)];
        }
    } else if (taskDesPanel) {
        taskDesPanel->PlayReverse();
    }
    StartRoutine(HideTaskDescription());
}

engine::Routine UIManager::HideTaskDescription() {
    // Waits in real time, so the panel also goes away while an end screen or a pause holds the
    // time scale at 0.
    co_await engine::RealSeconds(kTaskDescriptionSeconds);
    SetActive(taskDescriptionPanel, false);
}

engine::Routine UIManager::ShowProgress() {
    SetActive(progressBar, true);
    for (int step = 1;; ++step) {
        // The fill is worked out from the whole step number, so no rounding error builds up: step
        // 25 gives 0.25.
        if (barImg) barImg->SetFillAmount(static_cast<float>(step) / 100.f);
        if (step >= kProgressSteps) break;
        co_await engine::RealSeconds(kProgressStepSeconds);
    }
    SetActive(progressBar, false);
    co_await engine::NextFrame();
}

void UIManager::GameOver() {
    // Leaving cleared the mission-over flag for the next mission; a late call must not set it again.
    if (isMissionLeft) return;
    gameComplete = true;
    ++sessionCounter;
    if (isGameOver) return;
    // Set before the screen and the advertisement, so further crash reports cannot show either a
    // second time.
    isGameOver = true;
    engine().time().timeScale = 0;
    SetActive(gameOver, true);
    if (soundController) soundController->GameOverSound();
    engine().prefs().SetInt(keys::IsPlayerDieOnce, 0);
    isPlayerDieOnce = true;
    HideBannersThenShowInterstitial();
}

void UIManager::LevelComplete() {
    if (isMissionLeft) return;
    gameComplete = true;
    if (isLevelComplete) return;
    // Keeps a repeated win report from adding the level's points or requesting the interstitial
    // again.
    isLevelComplete = true;
    ++sessionCounter;
    // Has to come before the screen is shown; in the reverse order the 0 would overwrite the 1
    // that the screen sets.
    engine().time().timeScale = 0;
    // Showing the screen sets the time scale back to 1 and pays the cash bonus.
    SetActive(levelComplete, true);
    if (soundController) soundController->LevelCompleteSound();
    HideBannersThenShowInterstitial();
    Level* level = levelManager ? levelManager->currlevel : nullptr;
    // The addition saturates, so a total near the largest int stops there and does not wrap to a
    // negative number. Without a current level no points are added.
    if (level) SetLevelXP(SaturatingAdd(LevelXP(), level->levelXp));
}

void UIManager::WatchVideoPopUpShow() {
    SetActive(crashPopUp, true);
    SetActive(vehiclesBtn, false);
}

void UIManager::GamePause() {
    if (AdsManager::Instance && AdmobAdsManager::Instance) AdmobAdsManager::Instance->HideBanner();
    // Resuming has to undo four separate things: the volume, the audio pause, the main camera and
    // the time scale. MainCamStatus covers only the camera.
    engine().audio().SetVolume(0);
    engine().audio().SetPaused(true);
    SetActive(mainCam, false);
    engine().time().timeScale = 0;
    SetActive(pause, true);
}

void UIManager::VideoPopUpDelay() {
    Invoke("WatchVideoPopUpShow", 4);
}

// The name can be that of any operation registered in Describe, not just one that shows a pop-up.
void UIManager::DelayPopUpShow(std::string name, float seconds) {
    Invoke(name, seconds);
}

void UIManager::MainCamStatus(bool on) {
    SetActive(mainCam, on);
}

void UIManager::InstantiatePopUp(engine::GameObject* popUpTemplate) {
    if (popUpTemplate) engine().Instantiate(*popUpTemplate, &gameObject());
}

int UIManager::LevelXP() const {
    return StoredInt(keys::LevelXps, 0, 0, std::numeric_limits<int>::max());
}

// Stores the value as given; the limits of 0 and the largest int are passed only when LevelXP
// reads it.
void UIManager::SetLevelXP(int value) {
    engine().prefs().SetInt(keys::LevelXps, value);
}

void UIManager::Describe(engine::ClassBuilder<UIManager>& c) {
    using engine::FieldKind;
    // Fields marked State are values this class sets while running; the unmarked ones are
    // references and texts supplied by the scene. The operation names are the strings Invoke is
    // given, "WatchVideoPopUpShow" among them.
    c.Field("gameOver", &UIManager::gameOver)
        .Field("levelComplete", &UIManager::levelComplete)
        .Field("pause", &UIManager::pause)
        .Field("controlSettings", &UIManager::controlSettings)
        .Field("taskTimerPanel", &UIManager::taskTimerPanel)
        .Field("gameTotalTask_txt", &UIManager::gameTotalTask_txt)
        .Field("eachTaskTimer_txt", &UIManager::eachTaskTimer_txt)
        .Field("VehicleControlsPanel", &UIManager::VehicleControlsPanel)
        .Field("taskDesPanel", &UIManager::taskDesPanel)
        .Field("taskDescriptionPanel", &UIManager::taskDescriptionPanel)
        .Field("msgTaskDoing", &UIManager::msgTaskDoing)
        .Field("crashedImg", &UIManager::crashedImg)
        .Field("progressBar", &UIManager::progressBar)
        .Field("barImg", &UIManager::barImg)
        .Field("TaskDescriptionList_new", &UIManager::TaskDescriptionList_new)
        .Field("crashPopUp", &UIManager::crashPopUp)
        .Field("mainCam", &UIManager::mainCam)
        .Field("vehiclesBtn", &UIManager::vehiclesBtn)
        .Field("istasktimerStart", &UIManager::istasktimerStart, FieldKind::State)
        .Field("localtasktimer", &UIManager::localtasktimer, FieldKind::State)
        .Field("counterOfTaskDone", &UIManager::counterOfTaskDone, FieldKind::State)
        .Field("isGameOver", &UIManager::isGameOver, FieldKind::State)
        .Field("isLevelComplete", &UIManager::isLevelComplete, FieldKind::State)
        .Field("isMissionLeft", &UIManager::isMissionLeft, FieldKind::State)
        .Field("levelManager", &UIManager::levelManager, FieldKind::State)
        .Field("soundController", &UIManager::soundController, FieldKind::State)
        .Field("playerController", &UIManager::playerController, FieldKind::State)
        .StaticField("gameComplete", &gameComplete)
        .StaticField("sessionCounter", &sessionCounter)
        .StaticField("isPlayerDieOnce", &isPlayerDieOnce)
        .StaticField("isStarCollect", &isStarCollect)
        .StaticField("RingCrossingCounter", &RingCrossingCounter)
        .StaticOp("ResetRunState", &ResetRunState)
        .Op("TaskTimerShow", &UIManager::TaskTimerShow)
        .Op("UIGameTotalTask", &UIManager::UIGameTotalTask)
        .Op("TaskDesciptionPanel", &UIManager::TaskDesciptionPanel)
        .Op("GameOver", &UIManager::GameOver)
        .Op("LevelComplete", &UIManager::LevelComplete)
        .Op("WatchVideoPopUpShow", &UIManager::WatchVideoPopUpShow)
        .Op("GamePause", &UIManager::GamePause)
        .Op("VideoPopUpDelay", &UIManager::VideoPopUpDelay)
        .Op("DelayPopUpShow", &UIManager::DelayPopUpShow)
        .Op("MainCamStatus", &UIManager::MainCamStatus)
        .Op("InstantiatePopUp", &UIManager::InstantiatePopUp)
        .Op("LevelXP", &UIManager::LevelXP)
        .Op("SetLevelXP", &UIManager::SetLevelXP);
}

AIRLIFT_REGISTER(UIManager);
// Hands ResetRunState to the engine's run-state reset, since creating a new UIManager does not
// touch the static members' initial values.
AIRLIFT_RUN_STATE_RESET(UIManager, &UIManager::ResetRunState);

}  // namespace game
