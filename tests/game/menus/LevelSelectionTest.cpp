/*
 * Calls the static functions that keep unlocked levels and stars in the preferences, without
 * loading a scene. The mode, level and star tally reach them mainly through UIController's static
 * fields, so these are set before each call. Each table row also writes its starting value again,
 * which keeps the rows independent.
 */
#include "game/menus/LevelSelection.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/RunState.h"
#include "engine/store/PreferenceStore.h"
#include "game/core/UIController.h"

namespace {

using game::LevelSelection;
using game::UIController;

class LevelSelectionTest : public ::testing::Test {
  protected:
    LevelSelectionTest() {
        eng.SetPrefs(engine::PreferenceStore::InMemory());
        engine::RunState::ResetAll();
    }
    engine::Engine eng;
};

struct UnlockCase {
    int unlocked;
    int won;
    int after;
};

TEST_F(LevelSelectionTest, OnlyWinningTheHighestUnlockedLevelUnlocksTheNext) {
    // Winning level 3 with 3 unlocked opens 4, while winning 2 again leaves the count at 3. The
    // count stops at 20, the last level.
    for (const UnlockCase& c : {UnlockCase{3, 3, 4}, UnlockCase{3, 2, 3}, UnlockCase{20, 20, 20},
                                UnlockCase{19, 19, 20}, UnlockCase{1, 1, 2}}) {
        eng.prefs().SetInt("MissionMode_2", c.unlocked);
        UIController::SelectedMissionMode = 2;
        UIController::SelectedLevel = c.won;
        LevelSelection::SetTotalUnlockLevels();
        EXPECT_EQ(eng.prefs().GetInt("MissionMode_2"), c.after)
            << "unlocked " << c.unlocked << ", won " << c.won;
        EXPECT_FALSE(eng.prefs().HasKey("MissionMode_1")) << "other modes keep their own count";
    }
}

struct StarCase {
    int stored;
    int levelStar;
    int after;
};

TEST_F(LevelSelectionTest, StarsAddUpToThreeOnlyWhenTheTallyBeatsTheStoredStars) {
    // A tally higher than the stored stars is added to them and the sum held to three: 1 and 2
    // make 3, and 2 and 5 also end at 3. A tally that merely equals the stored stars, such as 2
    // and 2, changes nothing.
    for (const StarCase& c : {StarCase{0, 2, 2}, StarCase{2, 2, 2}, StarCase{1, 2, 3}, StarCase{2, 5, 3},
                              StarCase{0, 1, 1}, StarCase{3, 4, 3}}) {
        UIController::SelectedMissionMode = 3;
        UIController::SelectedLevel = 7;
        UIController::LevelStar = c.levelStar;
        // The key holds the mode first and then the level, here mode 3 and level 7.
        eng.prefs().SetInt("MissionModeStars_3_7", c.stored);
        LevelSelection::SetTotalStarsInEachLevel(UIController::LevelStar);
        EXPECT_EQ(LevelSelection::GetTotalStarsInEachLevel(7), c.after)
            << "stored " << c.stored << ", tally " << c.levelStar;
        EXPECT_EQ(eng.prefs().GetInt("MissionModeStars_3_7"), c.after);
    }
}

TEST_F(LevelSelectionTest, AbsentKeysReadZero) {
    EXPECT_EQ(LevelSelection::GetTotalUnlockLevels(), 0);
    EXPECT_EQ(LevelSelection::GetTotalStarsInEachLevel(4), 0);
}

}  // namespace
