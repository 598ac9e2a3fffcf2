#include "game/mission/UIManager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/store/PreferenceStore.h"
#include "engine/tween/Tween.h"
#include "game/ads/AdmobAdsManager.h"
#include "game/ads/AdsManager.h"
#include "tests/game/mission/MissionFixture.h"

namespace {

using namespace game;
using game::test::MissionFixture;

/// Counts what the mission asks of the ads.
struct CountingAds : AdsManager {
    int interstitials = 0;
    void ShowAdmobInterstitial() override { ++interstitials; }
};
struct CountingBanners : AdmobAdsManager {
    int hides = 0;
    void HideBanner() override { ++hides; }
};

class UIManagerTest : public MissionFixture {
  protected:
    // The managers are reached through static Instance pointers, so the counters are installed
    // before any test calls Load. The destructor clears the pointers, which would otherwise
    // outlive the members they point to.
    UIManagerTest() {
        AdsManager::Instance = &ads;
        AdmobAdsManager::Instance = &banners;
    }
    ~UIManagerTest() override {
        AdsManager::Instance = nullptr;
        AdmobAdsManager::Instance = nullptr;
    }
    /// The HUD's private timer, read through its field table.
    float TaskTimerLeft() const {
        // The field is found by its name as text, so renaming it breaks this read at run time and
        // not at compile time. std::get throws if the field does not hold a float.
        return std::get<float>(hud->classInfo().FindField("localtasktimer")->get(hud));
    }

    CountingAds ads;
    CountingBanners banners;
};

TEST_F(UIManagerTest, TheHudStartsTheFirstTaskAndShowsTheControlChooserOncePerInstall) {
    // Set away from 1 first, so the check after Load shows that the HUD's start restores it.
    eng.time().timeScale = 0.5f;
    Load();
    EXPECT_EQ(eng.time().timeScale, 1.f);
    EXPECT_EQ(ActiveTaskCount(), 1);
    EXPECT_TRUE(level().TaskList[0]->activeSelf());
    EXPECT_TRUE(Played("ingame_music"));
    EXPECT_EQ(eng.prefs().GetInt("ControlsPopUpOnceShow"), 1);
    // Counts the HUD's children by name. The first load adds one chooser and stores
    // ControlsPopUpOnceShow; the preference survives the second load, which therefore adds none.
    const auto copies = [&] {
        int n = 0;
        for (size_t i = 0; i < hud->transform().childCount(); ++i)
            n += hud->transform().GetChild(i).gameObject().name == "ControlSettings";
        return n;
    };
    EXPECT_EQ(copies(), 1);
    Load();
    EXPECT_EQ(copies(), 0) << "later missions start without it";
}

TEST_F(UIManagerTest, TasksComeOnOneAtATimeAndAllGoOffAfterTheLast) {
    taskCount = 4;
    Load();
    // Load has already switched on task 0, so three calls bring on tasks 1, 2 and 3. The fourth
    // call switches the last one off, and a fifth changes nothing.
    for (int t = 1; t < 4; ++t) {
        hud->UIGameTotalTask();
        EXPECT_EQ(ActiveTaskCount(), 1);
        EXPECT_TRUE(level().TaskList[t]->activeSelf());
    }
    hud->UIGameTotalTask();
    EXPECT_EQ(ActiveTaskCount(), 0);
    hud->UIGameTotalTask();
    EXPECT_EQ(ActiveTaskCount(), 0) << "there is no way back to a task";
}

TEST_F(UIManagerTest, AStoppedTaskTimerResumesWithWhatWasLeft) {
    Load();
    // Frozen beforehand so that the check at the end can see the finished timer release the body.
    body().isKinematic = true;
    hud->TaskTimerShow();
    const float total = TaskTimerLeft();
    EXPECT_GE(total, 5.f);
    EXPECT_LE(total, 9.f);
    EXPECT_EQ(total, static_cast<float>(static_cast<int>(total))) << "whole seconds";
    EXPECT_TRUE(hud->taskTimerPanel->activeSelf());
    Seconds(3);
    EXPECT_FALSE(hud->VehicleControlsPanel->activeSelf()) << "the flight controls stay hidden while it runs";
    // Clearing the flag halts the countdown but keeps the remainder: with a total of 7, 3 s are
    // used, the next 2 s do not count, and the second TaskTimerShow goes on from 4.
    hud->istasktimerStart = false;  // the player left the lifter
    Seconds(2);
    hud->TaskTimerShow();
    const float left = TaskTimerLeft();
    EXPECT_NEAR(left, total - 3.f, 1e-3f);

    game.audio().Mark();
    const long long resumed = eng.time().frameCount;
    // Runs until the timer clears its own flag. The task must not change before then, and the
    // frames used must match the remaining time to within one frame.
    while (hud->istasktimerStart) {
        EXPECT_EQ(level().activeTaskNo(), 0);
        Frames(1);
    }
    EXPECT_NEAR(static_cast<double>(eng.time().frameCount - resumed), left / kFrame, 1.0);
    EXPECT_FALSE(hud->istasktimerStart);
    EXPECT_FALSE(hud->taskTimerPanel->activeSelf());
    EXPECT_TRUE(hud->VehicleControlsPanel->activeSelf());
    EXPECT_EQ(level().activeTaskNo(), 1) << "the next task";
    EXPECT_FALSE(body().isKinematic);
    EXPECT_TRUE(Played("greeting"));
}

TEST_F(UIManagerTest, TheTaskDescriptionSlidesInWithATextOrOutAndHidesSevenRealSecondsLater) {
    for (const int val : {1, 0}) {
        SCOPED_TRACE(val);
        Load();
        // A marker that is not meant to be in the list: with 1 the HUD replaces it by a listed
        // text, while with 0 no listed text may appear.
        hud->msgTaskDoing->text = "unchanged";
        hud->TaskDesciptionPanel(val);
        EXPECT_TRUE(hud->taskDescriptionPanel->activeSelf());
        EXPECT_TRUE(hud->taskDesPanel->enabled());
        EXPECT_EQ(hud->taskDesPanel->direction, val == 1 ? 1 : -1);
        const std::vector<std::string>& texts = hud->TaskDescriptionList_new;
        const bool fromList = std::find(texts.begin(), texts.end(), hud->msgTaskDoing->text) != texts.end();
        EXPECT_EQ(fromList, val == 1) << hud->msgTaskDoing->text;
        // With the time scale at 0 a timer on game time would never end, so the panel going off at
        // frame 350, after 7 s, shows that the wait uses real time.
        eng.time().timeScale = 0;
        Frames(349);
        EXPECT_TRUE(hud->taskDescriptionPanel->activeSelf());
        Frames(1);
        EXPECT_FALSE(hud->taskDescriptionPanel->activeSelf()) << "7 s of real time, through frozen time";
    }
}

TEST_F(UIManagerTest, GameOverHappensOnceRepeatedCallsOnlyCount) {
    Load();
    // Every call raises sessionCounter, but the interstitial and the hiding of the banner happen
    // in one of the five only.
    for (int i = 0; i < 5; ++i) hud->GameOver();
    EXPECT_EQ(UIManager::sessionCounter, 5);
    EXPECT_TRUE(UIManager::gameComplete);
    EXPECT_TRUE(UIManager::isPlayerDieOnce);
    EXPECT_TRUE(hud->gameOver->activeSelf());
    EXPECT_EQ(eng.time().timeScale, 0.f);
    EXPECT_EQ(ads.interstitials, 1);
    EXPECT_EQ(banners.hides, 1);
    EXPECT_TRUE(Played("game_over"));
    // The default of 5 differs from the expected 0, so a key that was never written would fail
    // here.
    EXPECT_EQ(eng.prefs().GetInt("isPlayerDieOnce", 5), 0);
}

TEST_F(UIManagerTest, LevelCompleteCalledEveryFrameForSecondsPaysOnce) {
    levelXp = 40;
    levelCash = 200;
    Load();
    eng.prefs().SetInt("LevelXps", 10);
    // The first call pays 10 + 40 = 50 experience and 200 cash. The other 299 must add nothing,
    // and unlike GameOver they do not raise sessionCounter either.
    for (int i = 0; i < 300; ++i) {
        hud->LevelComplete();
        Frames(1);
    }
    EXPECT_EQ(eng.prefs().GetInt("LevelXps"), 50);
    EXPECT_EQ(eng.prefs().GetInt("TotalScore"), 200);
    EXPECT_EQ(UIManager::sessionCounter, 1);
    EXPECT_EQ(ads.interstitials, 1);
    EXPECT_TRUE(UIManager::gameComplete);
    EXPECT_EQ(eng.time().timeScale, 1.f) << "the screen lets time run on; later calls do not freeze it";
}

TEST_F(UIManagerTest, PauseAndResumeRestoreTimeCameraAndSound) {
    Load();
    hud->GamePause();
    EXPECT_EQ(eng.time().timeScale, 0.f);
    EXPECT_FALSE(hud->mainCam->activeSelf());
    EXPECT_TRUE(eng.audio().paused());
    EXPECT_EQ(eng.audio().volume(), 0.f);
    EXPECT_TRUE(hud->pause->activeSelf());
    EXPECT_EQ(banners.hides, 1);
    Frames(1);
    // Resume is called on the pause screen's own BaseUI, and it has to undo each change GamePause
    // made to the HUD, the clock and the audio.
    hud->pause->GetComponent<BaseUI>()->Resume();
    EXPECT_EQ(eng.time().timeScale, 1.f);
    EXPECT_TRUE(hud->mainCam->activeSelf());
    EXPECT_FALSE(eng.audio().paused());
    EXPECT_EQ(eng.audio().volume(), 1.f);
    EXPECT_FALSE(hud->pause->activeSelf());
}

TEST_F(UIManagerTest, AResultScreensSettingsButtonShowsTheHudsControlChooser) {
    Load();
    ASSERT_FALSE(hud->controlSettings->activeSelf());
    // The button belongs to the game-over screen, but the chooser it opens is the one the HUD
    // holds.
    hud->gameOver->GetComponent<BaseUI>()->VehicleSettingsClicked();
    EXPECT_TRUE(hud->controlSettings->activeSelf());
}

TEST_F(UIManagerTest, TheDestinationBarRunsInRealTimeInHundredths) {
    Load();
    eng.time().timeScale = 0;
    player().StartRoutine(hud->ShowProgress());
    EXPECT_TRUE(hud->progressBar->activeSelf());
    // The routine's first step runs as soon as it is started, so the bar shows 0.01 before any
    // frame. Another 97 frames bring it to 0.98, and the 98th sets 0.99 and hides it, so it never
    // shows a full bar.
    EXPECT_NEAR(hud->barImg->fillAmount, 0.01f, 1e-6f);
    Frames(97);
    EXPECT_NEAR(hud->barImg->fillAmount, 0.98f, 1e-6f);
    EXPECT_TRUE(hud->progressBar->activeSelf());
    Frames(1);
    EXPECT_NEAR(hud->barImg->fillAmount, 0.99f, 1e-6f);
    EXPECT_FALSE(hud->progressBar->activeSelf());
}

}  // namespace
