#pragma once
// The level screen of the menu: the 20 levels of the selected mission mode with their locks and star
// marks, the pick of a level and the start of the mission. The same class keeps the bookkeeping of
// unlocks and stars per mode in the preference store; that part is static, so the level-complete
// screen of the mission scene records a win through it without any level screen present.
#include <array>
#include <vector>

#include "engine/core/Engine.h"

namespace game {

class SoundController;
class UIController;

class LevelSelection : public engine::Behaviour<LevelSelection> {
    AIRLIFT_CLASS(LevelSelection)

  public:
    static constexpr int kLevels = 20;

    /// The three star marks of one level entry (first, second, third star).
    struct Stars {
        std::array<engine::GameObject*, 3> totalStar{};
    };

    // Scene data.
    std::vector<Stars> levelwiseStars;
    /// The level buttons; entry i is level i + 1.
    engine::ObjectList levelList;
    /// The lock overlays, one per level entry.
    engine::ObjectList backImages;
    engine::GameObject* playBtn = nullptr;
    engine::GameObject* bG = nullptr;
    engine::ObjectList totalObjectivesList;

    /// Unlocked levels of the selected mode ("MissionMode_" + mode; 0 when absent).
    static int GetTotalUnlockLevels();
    /// After a win: unlocks the next level when the won level is the highest unlocked one (never past 20).
    static void SetTotalUnlockLevels();
    /// Stars stored for level `levelno` of the selected mode, 0 to 3.
    static int GetTotalStarsInEachLevel(int levelno);
    /// When `UIController.LevelStar` beats the selected level's stars s, stores min(s + newVal, 3).
    static void SetTotalStarsInEachLevel(int newVal);

    /// Redraws locks and stars for the selected mode.
    void CheckToUpdateLevelsUnlock();
    /// A level button: val is the level number 1 to 20.
    void LevelsClick(int val);
    void PlayBtnClicked();
    void BackBtnClicked();

    void Start() override;

    static void Describe(engine::ClassBuilder<LevelSelection>& c);

  private:
    /// Writes 1 as the selected mode's unlock count when it has none.
    void Initialize();
    void DisableAllStars();
    void LevelObjectiveDescription(int val);
    engine::Routine WaitForDelay(int val);
    void ButtonSound();

    UIController* uiController = nullptr;
    SoundController* soundController = nullptr;
};

}  // namespace game
