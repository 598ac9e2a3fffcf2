#pragma once
// The main menu's controller. It carries the player's choice of mission mode and level into
// "GamePlay" and back (run-wide values, one copy for the run, never stored), shows the two balances,
// answers the mode buttons, the free-cash and more-games buttons and the rating button, resets the
// per-visit flags each time the menu starts, and records when the application quits.
#include <cstdint>
#include <string>

#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace game {

class LevelSelection;
class SoundController;

class UIController : public engine::Behaviour<UIController> {
    AIRLIFT_CLASS(UIController)

  public:
    /// Chosen mission mode, 1 to 3.
    static int SelectedMissionMode;
    /// Chosen level, 1 to 20.
    static int SelectedLevel;
    /// Star tally: +1 per star picked up and per mission won without a game over; never lowered.
    static int LevelStar;

    // Scene data.
    engine::Text* totalCash = nullptr;
    engine::Text* totalScore = nullptr;
    /// Template of the free-cash popup.
    engine::GameObject* freeCash = nullptr;
    engine::GameObject* moreGames = nullptr;
    engine::GameObject* LevelSelectionParent = nullptr;
    /// The store's app-details address; the application identifier is appended for rating.
    std::string storePagePrefix;
    std::string publisherPage;

    void PressedMissionMode(int val);
    void UpdateTotalCashUI();
    void TotalScoreUIUpdate();
    void DailyBonusBtnClicked();
    void FreeCashBtnClicked();
    void MoreGameBtnClicked();
    void MoreGamesYes();
    void MoreGamesNo();
    void closemoregames();
    void Rateus();
    void RemoveAdsByVideoForOneLevel();
    /// The menu grants nothing for a video: the screen that asked for it does.
    void OnRewardedVideoCompleted() {}

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;
    /// Records the quit time in "NowDate".
    void OnApplicationQuit() override;

    /// Puts the statics back to their values at the start of a run.
    static void ResetRunState();

    static void Describe(engine::ClassBuilder<UIController>& c);

  private:
    void ButtonSound();
    /// Writes value into label when it differs from what the label shows (no text built per frame).
    static void ShowNumber(engine::Text* label, int value, int& shown);

    LevelSelection* levelSelection = nullptr;
    SoundController* soundController = nullptr;
    engine::GameObject* PopUpObj = nullptr;
    int shownCash = -1;
    int shownScore = -1;
    uint64_t shownRevision = ~uint64_t{0};
};

}  // namespace game
