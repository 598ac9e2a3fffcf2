/*
 * Plays missions through to the level complete screen and checks what the win pays, unlocks and
 * records, then what the screen's buttons do. WinMission flies the helicopter through rings, stars
 * and the destination, after which the tests read the labels, the preference store and the static
 * tallies. Level values and selections are set before loading, since the scene is built from them.
 * Several tests load more than one mission in a row, so static state carries over between them
 * unless a test resets it.
 */
#include "game/mission/LevelCompleteUI.h"

#include <gtest/gtest.h>

#include "engine/store/PreferenceStore.h"
#include "game/core/UIController.h"
#include "tests/game/mission/MissionFixture.h"

namespace {

using namespace game;
using game::test::MissionFixture;

class LevelCompleteUITest : public MissionFixture {
  protected:
    /// Passes `rings` green pointers and `stars` stars, then flies into the destination and waits
    /// out the 13 s to level complete.
    void WinMission(int rings, int stars) {
        for (int i = 0; i < rings; ++i) {
            // Rings sit at x = 20, 40, 60 and so on. With boxes 4 wide they do not overlap, so one
            // stop touches one ring.
            MoveHelicopterTo(
                MakeTrigger("Ring", "GreenPointer", {20.f * (i + 1), 10, 0}).transform().position());
            Frames(2);
        }
        for (int i = 0; i < stars; ++i) {
            // The star trigger hangs under a parent object at the same spot, so the star has a
            // parent as it is collected.
            engine::GameObject& pickup = eng.CreateObject("Pickup");
            pickup.transform().SetPosition({-20.f * (i + 1), 10, 0});
            MakeTrigger("Star", "Star", pickup.transform().position())
                .transform()
                .SetParent(&pickup.transform());
            MoveHelicopterTo(pickup.transform().position());
            Frames(2);
        }
        engine::GameObject& destination = MakeTrigger("Destination", "FinalDestination", {0, 10, 60});
        MoveHelicopterTo(destination.transform().position());
        Frames(1);
        // A fatal failure here leaves this helper but not the test that called it, so later checks
        // may fail as a consequence.
        ASSERT_FALSE(destination.activeSelf()) << "the destination switches off when reached";
        // At 0.02 s a frame, 13 s is 650 frames: the screen must still be off after 649 and on
        // after one more.
        Frames(649);
        EXPECT_FALSE(hud->levelComplete->activeSelf());
        Frames(1);
        ASSERT_TRUE(hud->levelComplete->activeSelf()) << "level complete 13 s after the destination";
        Frames(1);
    }
};

// Three rings pay 5 each, so 200 + 50 + 15 = 265, and the stored total goes from 1000 to 1265.
TEST_F(LevelCompleteUITest, AWonMissionPaysLevelCashRingsAndOneStarBonusOnce) {
    levelCash = 200;
    Load();
    eng.prefs().SetInt("TotalScore", 1000);
    WinMission(3, 2);
    EXPECT_EQ(TextOf(levelBonusLabel), "200");
    EXPECT_EQ(TextOf(starBonusLabel), "50") << "50 however many stars";
    EXPECT_EQ(TextOf(ringBonusLabel), "15");
    EXPECT_EQ(TextOf(totalBonusLabel), "265");
    EXPECT_EQ(eng.prefs().GetInt("TotalScore"), 1265);
    EXPECT_EQ(eng.time().timeScale, 1.f) << "time runs on behind the screen";

    // The soldiers in the destination keep asking for level complete, each call due 12 s later;
    // nothing pays twice.
    for (int i = 0; i < 1000; ++i) {
        // A delay of 12 s is 600 frames, so in 1000 frames roughly the first 400 of these calls
        // come due while the totals are watched.
        player().Final_Call();
        Frames(1);
    }
    EXPECT_EQ(eng.prefs().GetInt("TotalScore"), 1265);
    EXPECT_EQ(eng.prefs().GetInt("LevelXps"), levelXp);
}

TEST_F(LevelCompleteUITest, NoStarAndNoRingPaysTheLevelCashAlone) {
    levelCash = 120;
    Load();
    WinMission(0, 0);
    EXPECT_EQ(TextOf(starBonusLabel), "0");
    EXPECT_EQ(TextOf(ringBonusLabel), "0");
    EXPECT_EQ(TextOf(totalBonusLabel), "120");
    EXPECT_EQ(eng.prefs().GetInt("TotalScore"), 120);
}

// One win of level `played` in mode 1, with the value of "MissionMode_1" expected afterwards in
// `after`.
struct UnlockCase {
    int unlocked;  // -1: the key was never written (a new install's first mission)
    int played;
    int after;
};

// With 3 unlocked, winning 3 opens 4 but winning 2 changes nothing. Without a stored key level 1
// counts as the highest, so winning 1 gives 2 and winning 2 leaves 1.
TEST_F(LevelCompleteUITest, AWinUnlocksTheNextLevelOnlyFromTheHighestUnlockedOne) {
    levelCount = 5;
    for (const UnlockCase c :
         {UnlockCase{3, 3, 4}, UnlockCase{3, 2, 3}, UnlockCase{-1, 1, 2}, UnlockCase{-1, 2, 1}}) {
        SCOPED_TRACE(testing::Message() << c.unlocked << " unlocked, won " << c.played);
        // Earlier rounds of the loop have written the key, so it has to be deleted to look like a
        // new install.
        if (c.unlocked < 0)
            eng.prefs().DeleteKey("MissionMode_1");
        else
            eng.prefs().SetInt("MissionMode_1", c.unlocked);
        UIController::SelectedMissionMode = 1;
        UIController::SelectedLevel = c.played;
        Load();
        WinMission(0, 0);
        EXPECT_EQ(eng.prefs().GetInt("MissionMode_1"), c.after);
    }
}

// The tally starts at 1 and each win adds a star. The first win therefore stores 2, and the second
// adds its tally of 3 to that and is capped at 3.
TEST_F(LevelCompleteUITest, TheRunWideStarTallyFillsTheLevelsStars) {
    Load();
    WinMission(0, 0);
    EXPECT_EQ(UIController::LevelStar, 2) << "the completion star";
    EXPECT_EQ(eng.prefs().GetInt("MissionModeStars_1_1"), 2);

    // Clears the flag by hand, as the screen's own buttons do when they leave a finished mission.
    UIManager::gameComplete = false;
    Load();
    WinMission(0, 0);
    EXPECT_EQ(UIController::LevelStar, 3);
    EXPECT_EQ(eng.prefs().GetInt("MissionModeStars_1_1"), 3) << "min(2 + 3, 3)";
}

struct DiedCase {
    int storedKey;      // "isPlayerDieOnce" when the HUD starts
    int starsAfterWin;  // the tally after the win, from 1
};

TEST_F(LevelCompleteUITest, TheCompletionStarNeedsTheDiedFlagClearedWhenTheHudStarts) {
    for (const DiedCase c : {DiedCase{0, 2}, DiedCase{1, 1}}) {
        SCOPED_TRACE(c.storedKey);
        UIController::LevelStar = 1;
        // Starts as true so that the case with a stored 0 proves the HUD overwrites the flag from
        // the store.
        UIManager::isPlayerDieOnce = true;
        eng.prefs().SetInt("isPlayerDieOnce", c.storedKey);
        Load();
        EXPECT_EQ(UIManager::isPlayerDieOnce, c.storedKey != 0);
        WinMission(0, 0);
        EXPECT_EQ(UIController::LevelStar, c.starsAfterWin);
        UIManager::gameComplete = false;
    }
}

TEST_F(LevelCompleteUITest, WithoutAdsTheDoubleRewardShowsTheNoVideoNoticeForTwoSeconds) {
    Load();
    WinMission(0, 0);
    levelCompleteScreen->GetDoubleReward();
    EXPECT_TRUE(levelCompleteScreen->noVideoLabel->activeSelf());
    // Scaled time stands still from here, so the notice can go after 100 frames only if its 2 s
    // are counted in real time.
    eng.time().timeScale = 0;
    Frames(99);
    EXPECT_TRUE(levelCompleteScreen->noVideoLabel->activeSelf());
    Frames(1);
    EXPECT_FALSE(levelCompleteScreen->noVideoLabel->activeSelf()) << "real seconds, through frozen time";
}

TEST_F(LevelCompleteUITest, ReplayNextAndHomeLeaveAfterTwoRealSecondsWithTheMissionOverFlagCleared) {
    for (const char* button : {"Replay", "Next", "Home", "NextPressed"}) {
        SCOPED_TRACE(button);
        Load();
        WinMission(0, 0);
        eng.time().timeScale = 0;
        engine::Value ignored;
        // Looks the button's method up by name, so each name in the list must be registered with
        // the class. The result is used without a null check.
        levelCompleteScreen->classInfo().FindOp(button)->call(levelCompleteScreen, {}, ignored);
        EXPECT_FALSE(UIManager::gameComplete);
        EXPECT_EQ(eng.time().timeScale, 1.f);
        EXPECT_TRUE(levelCompleteScreen->loadingScreen->activeSelf());
        Frames(99);
        EXPECT_EQ(eng.activeScene().name(), "TinyMission");
        EXPECT_TRUE(levelCompleteScreen->loadingScreen->activeSelf());
        Frames(1);
        EXPECT_EQ(eng.activeScene().name(), std::string(button) == "Replay" ? "TinyMission" : "MainMenu");
        if (std::string(button) == "Replay") {
            Frames(1);
            // For Replay the scene name is the same before and after, so a falling countdown shows
            // that the new mission really runs. A mission still marked complete would not count
            // down.
            const float before = level().time;
            Frames(10);
            EXPECT_LT(level().time, before) << "the replayed countdown runs";
        }
    }
}

}  // namespace
