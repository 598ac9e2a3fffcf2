/*
 * Checks the mission countdown: how the remaining time is shown, how running out leads to game
 * over, and when it must stand still. The tests set the countdown before loading, because the
 * scene builder copies it into the levels, and then step frames of 0.02 s.
 */
#include "game/mission/Level.h"

#include <gtest/gtest.h>

#include "game/mission/BaseUI.h"
#include "tests/game/mission/MissionFixture.h"

namespace {

using namespace game;
using game::test::MissionFixture;

class LevelTest : public MissionFixture {};

struct Shown {
    float time;
    const char* text;
};

// Halves go to the even neighbour: 99.5 shows 100 but 98.5 shows 98, and 0.5 already shows 0. The
// frame shows the time first and subtracts 0.02 afterwards.
TEST_F(LevelTest, TheCountdownShowsTheNearestWholeSecondHalvesToEven) {
    Load();
    EXPECT_TRUE(timeText->gameObject().activeSelf());
    for (const Shown s :
         {Shown{100, "Time Left:100"}, Shown{99.5f, "Time Left:100"}, Shown{99.4f, "Time Left:99"},
          Shown{98.5f, "Time Left:98"}, Shown{2.5f, "Time Left:2"}, Shown{0.5f, "Time Left:0"},
          Shown{7.51f, "Time Left:8"}}) {
        level().time = s.time;
        Frames(1);
        EXPECT_EQ(TextOf(timeText), s.text) << s.time;
        EXPECT_FLOAT_EQ(level().time, s.time - static_cast<float>(kFrame)) << "counted down after showing";
    }
}

TEST_F(LevelTest, TheCountdownEndsInGameOverTwoSecondsAfterItRanOut) {
    countdown = 1;
    Load();
    // Switched on by hand so that its going off at the time-out can be seen.
    hud->crashedImg->SetActive(true);
    while (level().time > 0) Frames(1);
    const long long expired = eng.time().frameCount;
    EXPECT_NEAR(static_cast<double>(expired), 51, 1) << "1 s of countdown";
    EXPECT_FALSE(hud->crashedImg->activeSelf());
    EXPECT_FALSE(hud->vehiclesBtn->activeSelf());
    Frames(99);
    EXPECT_FALSE(hud->gameOver->activeSelf());
    Frames(1);
    EXPECT_EQ(eng.time().frameCount - expired, 100);
    EXPECT_TRUE(hud->gameOver->activeSelf());
    EXPECT_EQ(UIManager::sessionCounter, 1);
}

TEST_F(LevelTest, ReplayAfterATimeOutStartsTheSameLevelWithItsCountdownRunning) {
    countdown = 1;
    Load();
    Seconds(4);
    ASSERT_TRUE(hud->gameOver->activeSelf());
    hud->gameOver->GetComponent<BaseUI>()->Replay();
    // Loading again replaces hud and the level, so the checks below read the new mission's
    // objects.
    Seconds(2.1);  // the loading screen's 2 s, then the new mission's first frames
    ASSERT_FALSE(hud->gameOver->activeSelf()) << "a new mission";
    EXPECT_FALSE(UIManager::gameComplete);
    Seconds(0.5);
    EXPECT_LT(level().time, countdown) << "the countdown runs";
    // About 0.6 s of the 1 s has gone, and the remaining 0.4 s rounds to 0.
    EXPECT_EQ(TextOf(timeText), "Time Left:0");
    Seconds(3);
    EXPECT_TRUE(hud->gameOver->activeSelf()) << "and ends the new mission in its turn";
}

TEST_F(LevelTest, AMissionAlreadyCompleteNeitherCountsNorEnds) {
    countdown = 0.5f;
    Load();
    UIManager::gameComplete = true;
    const float before = level().time;
    // Long enough for the 0.5 s countdown and the 2 s delay to have ended the mission had they
    // been running.
    Seconds(5);
    EXPECT_EQ(level().time, before);
    EXPECT_FALSE(hud->gameOver->activeSelf());
    EXPECT_FALSE(level().IsInvoking("delayy"));
}

}  // namespace
