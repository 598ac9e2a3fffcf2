#pragma once
// Level selection's bookkeeping of unlocks and stars per mission mode, kept in the preference store.
// The operations are static: the level-complete screen of the mission scene records a win through
// them without any selection screen present.
#include "engine/core/ClassInfo.h"

namespace game {

class LevelSelection {
    AIRLIFT_CLASS(LevelSelection)

  public:
    /// Unlocked levels of the selected mode ("MissionMode_" + mode; 0 when absent).
    static int GetTotalUnlockLevels();
    /// After a win: unlocks the next level when the won level is the highest unlocked one (never past 20).
    static void SetTotalUnlockLevels();
    /// Stars stored for level `levelno` of the selected mode, 0 to 3.
    static int GetTotalStarsInEachLevel(int levelno);
    /// When `UIController.LevelStar` beats the selected level's stars s, stores min(s + newVal, 3).
    static void SetTotalStarsInEachLevel(int newVal);

    static void Describe(engine::ClassBuilder<LevelSelection>& c);
};

}  // namespace game
