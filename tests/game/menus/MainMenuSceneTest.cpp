// The menu scene as a player meets it: the level screen's locks and stars, the pick of a level, the
// play button, the rating page, and the road from the splash to a mission and back.
#include <gtest/gtest.h>

#include "engine/core/DateTime.h"
#include "game/ads/AdsManager.h"
#include "game/core/PrefKeys.h"
#include "game/core/UIController.h"
#include "game/menus/LevelSelection.h"
#include "game/menus/MenuData.h"
#include "game/rewards/RewardsData.h"
#include "tests/game/menus/MenuFixture.h"

namespace {

using game::LevelSelection;
using game::UIController;

// Walks the real menu by pressing its buttons and reads the level entries by name. The lock and
// star helpers look at visibility through the whole hierarchy, so their answers mean something
// just while the level screen is open.
class MainMenuSceneTest : public game::test::MenuFixture {
  protected:
    // Starts from the main page, since it presses the play button first, and ends on the level
    // screen after one frame.
    void OpenMode(int mode) {
        Press("PlayBtn");
        Press("Mode" + std::to_string(mode) + "Btn");
        Frames(1);
    }
    bool LockShown(int level) {
        return Obj("Level_" + std::to_string(level))
            .transform()
            .Find("Lock")
            ->gameObject()
            .activeInHierarchy();
    }
    int StarsShown(int level) {
        int n = 0;
        auto& entry = Obj("Level_" + std::to_string(level)).transform();
        // Counts the visible marks: each comparison of visibility adds 1 or 0.
        for (const char* s : {"Star_1", "Star_2", "Star_3"})
            n += entry.Find(s)->gameObject().activeInHierarchy();
        return n;
    }
};

TEST_F(MainMenuSceneTest, FirstRunOpensLevelOneOfModeOneWithNoStars) {
    Load("MainMenu");
    // Loading the menu alone does not create the key; opening the mode writes the first unlocked
    // level.
    EXPECT_FALSE(prefs().HasKey("MissionMode_1"));
    OpenMode(1);
    EXPECT_EQ(prefs().GetInt("MissionMode_1"), 1);
    EXPECT_TRUE(ButtonOf("Level_1").interactable);
    EXPECT_FALSE(LockShown(1));
    for (int level = 2; level <= 20; ++level) {
        EXPECT_FALSE(ButtonOf("Level_" + std::to_string(level)).interactable) << level;
        EXPECT_TRUE(LockShown(level)) << level;
    }
    for (int level = 1; level <= 20; ++level) EXPECT_EQ(StarsShown(level), 0) << level;
}

TEST_F(MainMenuSceneTest, SwitchingModeClearsEveryStarMarkAndDrawsTheNewModes) {
    prefs().SetInt("MissionMode_1", 20);
    // Gives each level of mode 1 between one and three stars: level 15 gets 1 + 0 = 1 and level 20
    // gets 1 + 2 = 3. With no level left at zero, any mark that survives the switch of mode shows
    // up below.
    for (int level = 1; level <= 20; ++level)
        prefs().SetInt(game::keys::MissionModeStars(1, level), 1 + level % 3);
    prefs().SetInt("MissionMode_2", 2);
    prefs().SetInt("MissionModeStars_2_1", 1);
    Load("MainMenu");
    OpenMode(1);
    EXPECT_EQ(StarsShown(15), 1);
    EXPECT_EQ(StarsShown(20), 3);
    // Called directly while the level screen is still open, because that is when the change has to
    // redraw the entries.
    Get<UIController>().PressedMissionMode(2);
    EXPECT_EQ(UIController::SelectedMissionMode, 2);
    EXPECT_EQ(StarsShown(1), 1);
    for (int level = 2; level <= 20; ++level) EXPECT_EQ(StarsShown(level), 0) << "level " << level;
    EXPECT_TRUE(ButtonOf("Level_2").interactable);
    EXPECT_FALSE(ButtonOf("Level_3").interactable);
}

TEST_F(MainMenuSceneTest, ModeChangeWithTheLevelScreenHiddenOnlySetsTheMode) {
    prefs().SetInt("MissionMode_3", 5);
    Load("MainMenu");
    OpenMode(1);
    Press("LevelBackBtn");
    Get<UIController>().PressedMissionMode(3);
    EXPECT_EQ(UIController::SelectedMissionMode, 3);
    // Mode 3 has five levels unlocked, so a redraw would have switched this button on. That it is
    // still off shows the entries keep mode 1's state.
    EXPECT_FALSE(ButtonOf("Level_2").interactable) << "the hidden screen is not redrawn";
}

TEST_F(MainMenuSceneTest, PickingALevelRaisesItAndShowsThePlayButtonUntilBack) {
    prefs().SetInt("MissionMode_1", 6);
    Load("MainMenu");
    OpenMode(1);
    EXPECT_FALSE(Shown("PlayLevelBtn"));
    Press("Level_2");
    // The second pick must also return the first entry to its normal size, leaving one raised
    // entry at a time.
    Press("Level_5");
    EXPECT_EQ(UIController::SelectedLevel, 5);
    EXPECT_EQ(Obj("Level_2").transform().localScale(), engine::Vec3(1));
    EXPECT_EQ(Obj("Level_5").transform().localScale(), engine::Vec3(1.2f));
    EXPECT_TRUE(Shown("PlayLevelBtn"));
    EXPECT_TRUE(Shown("PickedBackdrop"));
    Get<LevelSelection>().BackBtnClicked();
    EXPECT_FALSE(Shown("PlayLevelBtn"));
}

// Counts the requests for an interstitial in place of showing one.
struct CountingAds : game::AdsManager {
    int interstitials = 0;
    void ShowAdmobInterstitial() override { ++interstitials; }
};

TEST_F(MainMenuSceneTest, PlayAsksForAnInterstitialAndLoadsTheMission) {
    CountingAds ads;
    game::AdsManager::Instance = &ads;
    prefs().SetInt("MissionMode_2", 4);
    Load("MainMenu");
    OpenMode(2);
    Press("Level_4");
    Press("PlayLevelBtn");
    Frames(1);
    // The static pointer refers to a local object, so it is cleared before that object goes out of
    // scope.
    game::AdsManager::Instance = nullptr;
    EXPECT_EQ(ads.interstitials, 1);
    EXPECT_EQ(eng().activeScene().name(), "GamePlay");
    EXPECT_EQ(UIController::SelectedMissionMode, 2);
    EXPECT_EQ(UIController::SelectedLevel, 4);
}

TEST_F(MainMenuSceneTest, MenuStartResetsTheVisitFlagsAndShowsTheBalances) {
    prefs().SetInt("VideoPlayCounter", 1);
    prefs().SetInt("isPlayerDieOnce", 1);
    prefs().SetInt("TotalCash", 75);
    prefs().SetInt("TotalScore", 1234);
    Load("MainMenu");
    Frames(1);
    // The default of -1 tells a flag that was written as 0 from one that was removed.
    EXPECT_EQ(prefs().GetInt("VideoPlayCounter", -1), 0);
    EXPECT_EQ(prefs().GetInt("isPlayerDieOnce", -1), 0);
    EXPECT_EQ(TextOf("TotalCashText"), "75");
    EXPECT_EQ(TextOf("TotalScoreText"), "1234");
    prefs().SetInt("TotalCash", 80);
    Frames(1);
    EXPECT_EQ(TextOf("TotalCashText"), "80") << "the cash text follows the store every frame";
}

TEST_F(MainMenuSceneTest, RatingOpensTheStorePageOfThisApplicationAndMoreGamesThePublisher) {
    Load("MainMenu");
    Press("RateUsBtn");
    Press("MoreGamesBtn");
    EXPECT_TRUE(Shown("MoreGamesPanel"));
    Press("MoreGamesYesBtn");
    EXPECT_FALSE(Shown("MoreGamesPanel"));
    const auto& data = game::MenuData::Shared();
    // Two presses lead to two pages: opening the panel for more games opens none by itself, the
    // confirmation does.
    ASSERT_EQ(web.opened().size(), 2u);
    EXPECT_EQ(web.opened()[0], data.storePagePrefix + services.ApplicationIdentifier());
    EXPECT_EQ(web.opened()[1], data.publisherPage);
}

TEST_F(MainMenuSceneTest, QuittingFromTheMenuRecordsTheQuitTimeInTicks) {
    Load("MainMenu");
    const auto before = eng().wallClock().NowUtc();
    Press("QuitBtn");
    Press("QuitYesBtn");
    EXPECT_TRUE(eng().quitRequested());
    const auto stored = engine::FromStoredTicksText(prefs().GetString("NowDate"));
    ASSERT_TRUE(stored.has_value()) << prefs().GetString("NowDate");
    // A minus sign sorts below the digits in ASCII, so a first character below '1' is enough to
    // recognise the negative number.
    EXPECT_LT(prefs().GetString("NowDate").front(), '1') << "the local-time mark makes it negative";
    // Reading the value back must give the same moment as the UTC clock despite the local-time
    // mark; two seconds allow for the time spent pressing the buttons.
    EXPECT_LE(std::chrono::abs(*stored - before), std::chrono::seconds(2));
}

TEST_F(MainMenuSceneTest, TheRoadFromTheSplashThroughAMissionBackToTheMenu) {
    prefs().SetInt("ControlSelected", 1);  // no control chooser over the result screen
    Load("Splash");
    Press("TapToStart");
    Frames(1);
    ASSERT_EQ(eng().activeScene().name(), "GamePlay") << "the first run flies mode 1 level 1";
    EXPECT_EQ(UIController::SelectedLevel, 1);
    // Showing the result screen stands in for flying the mission; the win itself is recorded from
    // there, as the level count checked below proves.
    Obj("LevelComplete").SetActive(true);
    Frames(2);
    Press("NextBtn");
    // The way back to the menu is not immediate, so a little over two seconds pass before the
    // scene is checked.
    Seconds(2.1);
    ASSERT_EQ(eng().activeScene().name(), "MainMenu");
    EXPECT_EQ(prefs().GetInt("MissionMode_1"), 2) << "the win opened level 2";
    Seconds(1.05);  // the arrival cover
    ASSERT_TRUE(Shown("DailyBonus")) << "the first visit to the menu offers the first day's bonus";
    Press("Day1");
    // The store began without cash, so the balance equals the first day's amount exactly.
    EXPECT_EQ(prefs().GetInt("TotalCash"), game::RewardsData::Shared().dailyAmounts[0]);
    CloseDailyBonus();
    OpenMode(1);
    EXPECT_TRUE(ButtonOf("Level_2").interactable);
    // The score was earned on the result screen, and the menu must show that same stored amount.
    EXPECT_GT(prefs().GetInt("TotalScore"), 0);
    EXPECT_EQ(TextOf("TotalScoreText"), std::to_string(prefs().GetInt("TotalScore")));
}

}  // namespace
