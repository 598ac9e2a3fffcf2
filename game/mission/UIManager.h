#pragma once
// The mission's HUD and referee. It starts the mission (time running, first task, music, per-mission
// flags, the one-time control chooser), runs the timer of timed tasks, shows the task description and
// the destination's progress bar, pauses, and performs the two outcomes: game over and level complete.
//
// Level complete pays the level's experience, counts the session and asks for an interstitial once
// per mission: the destination schedules it, and the soldiers standing in the destination schedule
// it again on every frame, so later calls only keep the mission marked complete.
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"

namespace engine {
class TweenPosition;
}

namespace game {

class LevelManager;
class PlayerController;
class SoundController;

class UIManager : public engine::Behaviour<UIManager> {
    AIRLIFT_CLASS(UIManager)

  public:
    UIManager();

    // Scene data.
    engine::GameObject* gameOver = nullptr;
    engine::GameObject* levelComplete = nullptr;
    engine::GameObject* pause = nullptr;
    /// The control-scheme chooser: copied under the HUD once per install.
    engine::GameObject* controlSettings = nullptr;
    engine::GameObject* taskTimerPanel = nullptr;
    engine::Text* gameTotalTask_txt = nullptr;
    engine::Text* eachTaskTimer_txt = nullptr;
    engine::GameObject* VehicleControlsPanel = nullptr;
    engine::TweenPosition* taskDesPanel = nullptr;
    engine::GameObject* taskDescriptionPanel = nullptr;
    engine::Text* msgTaskDoing = nullptr;
    engine::GameObject* crashedImg = nullptr;
    engine::GameObject* progressBar = nullptr;
    engine::Image* barImg = nullptr;
    std::vector<std::string> TaskDescriptionList_new;
    engine::GameObject* crashPopUp = nullptr;
    engine::GameObject* mainCam = nullptr;
    engine::GameObject* vehiclesBtn = nullptr;

    // State.
    /// A task timer is running.
    bool istasktimerStart = false;
    /// Seconds left on the task timer (the HUD shows them).
    float taskTimeLeft() const { return localtasktimer; }

    // Run-wide mission flags.
    /// The mission is over (either outcome); cleared by the result screens' Replay, Home and Next.
    static bool gameComplete;
    /// Outcome calls in this run; diagnostics only.
    static int sessionCounter;
    /// A game over happened in this mission.
    static bool isPlayerDieOnce;
    /// A star was collected in this mission.
    static bool isStarCollect;
    /// Green pointers passed in this mission.
    static int RingCrossingCounter;
    static void ResetRunState();

    /// Starts (or resumes) the task timer: 5 to 9 whole seconds when none is left over.
    void TaskTimerShow();
    /// Counts a finished task: the next task comes on, or after the last every task goes off.
    void UIGameTotalTask();
    /// Slides the task description in (1, with a random text) or out (any other value); hides it 7 s later.
    void TaskDesciptionPanel(int val);
    /// The destination's progress bar, in real time; hosted by the caller.
    engine::Routine ShowProgress();
    void GameOver();
    void LevelComplete();
    /// A result screen is leaving this mission for a scene load: outcomes still pending here (the
    /// countdown's, a crash's, the destination's) no longer touch the run-wide flags.
    void MissionLeft() { isMissionLeft = true; }
    /// Offers the crash popup.
    void WatchVideoPopUpShow();
    void GamePause();
    void VideoPopUpDelay();
    void DelayPopUpShow(std::string name, float seconds);
    void MainCamStatus(bool on);
    void InstantiatePopUp(engine::GameObject* popUpTemplate);

    /// "LevelXps", read and written directly.
    int LevelXP() const;
    void SetLevelXP(int value);

    PlayerController* player() const { return playerController; }
    /// The mission is won or lost (its result screen is up or on its way).
    bool missionOver() const { return isLevelComplete || isGameOver; }

    void Awake() override;
    void Start() override;
    void Update() override;

    static void Describe(engine::ClassBuilder<UIManager>& c);

  private:
    engine::Routine HideTaskDescription();

    float localtasktimer = 0;
    int counterOfTaskDone = -1;
    bool isGameOver = false;
    bool isLevelComplete = false;
    bool isMissionLeft = false;
    LevelManager* levelManager = nullptr;
    SoundController* soundController = nullptr;
    PlayerController* playerController = nullptr;
};

}  // namespace game
