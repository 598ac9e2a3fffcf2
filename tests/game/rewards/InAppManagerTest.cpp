/*
 * Checks the way from a cash pack's button to the paid balance and the label that counts up to it.
 * A click stores the pack in cashId and asks AdsManager::Instance for a video. The tests then call
 * OnRewardedVideoCompleted themselves, which starts the pack's flight; 0.9 s later TotalScore is
 * paid and the label counts. CountUpStep, which decides how far the label moves in a frame, is
 * also checked alone. A test that expects a payment must set AdsManager::Instance before the
 * click.
 */
#include "game/rewards/InAppManager.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "game/ads/AdsManager.h"
#include "tests/game/rewards/RewardsFixture.h"

namespace {

using namespace game;
using game::test::RewardsFixture;

constexpr int kIntMax = std::numeric_limits<int>::max();

/// Counts the rewarded videos asked for.
struct CountingAds : AdsManager {
    int videos = 0;
    // Does not finish a video: a test reports the completion itself when it wants one.
    void ShowAdmobRewardedVideo() override { ++videos; }
};

class InAppManagerTest : public RewardsFixture {
  protected:
    InAppManagerTest() {
        Load();
        ui.cashCounter->SetActive(true);
        Frames(1);
        cash = ui.inAppManager;
    }
    // Instance would otherwise keep pointing at ads, which dies with this fixture, and the next
    // test would inherit it.
    ~InAppManagerTest() override { AdsManager::Instance = nullptr; }

    std::string Label() { return TextOf(cash->totalCash); }
    engine::Vec2 PackPlace() {
        return cash->packOnecoins->GetComponent<engine::RectTransform>()->anchoredPosition;
    }

    InAppManager* cash = nullptr;
    CountingAds ads;
};

TEST_F(InAppManagerTest, PackThreePaysFiveMillionAfterTheFlightAndTheLabelCountsUp) {
    AdsManager::Instance = &ads;
    prefs().SetInt("TotalScore", 1000);
    Frames(1);
    EXPECT_EQ(Label(), "1000");
    Click(ui.packButtons[2]);
    EXPECT_EQ(ads.videos, 1);
    EXPECT_EQ(cash->cashId, "pack_3");
    cash->OnRewardedVideoCompleted();
    EXPECT_TRUE(cash->coinEffectPanel->activeSelf());
    EXPECT_TRUE(cash->packOnecoins->activeSelf());

    // 44 frames are 0.88 s; the next one reaches 0.9 s and pays.
    Frames(44);
    EXPECT_EQ(prefs().GetInt("TotalScore"), 1000) << "nothing before 0.9 s";
    const engine::Vec2 midFlight = PackPlace();
    EXPECT_GT(midFlight.x, 400.f) << "the pack flies toward the balance";
    Frames(1);
    EXPECT_EQ(prefs().GetInt("TotalScore"), 5001000);
    EXPECT_EQ(cash->coinsValue, 5000000);
    EXPECT_FALSE(cash->packOnecoins->activeSelf());
    EXPECT_FALSE(cash->coinEffectPanel->activeSelf());

    // The count-up: from near 0 to the new total in about 0.3 s.
    std::vector<int> shown{std::stoi(Label())};
    // Each frame adds about 5001000 * 0.02 / 0.3 = 333400, so about 15 readings are expected. The
    // limit of 100 ends the loop if the label never arrives.
    while (Label() != "5001000" && shown.size() < 100) {
        Frames(1);
        shown.push_back(std::stoi(Label()));
    }
    EXPECT_LT(shown.front(), 5001000 / 10);
    EXPECT_GT(shown.front(), 0);
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_GT(shown[i], shown[i - 1]) << i;
    EXPECT_NEAR(static_cast<double>(shown.size()) * kFrame, 0.3, 0.05);
    Frames(10);
    EXPECT_EQ(Label(), "5001000");
    EXPECT_EQ(PackPlace(), engine::Vec2(-797, -459)) << "back at its start for the next effect";
}

TEST_F(InAppManagerTest, ACompletionBeforeAnyPackWasChosenPaysNothing) {
    cash->OnRewardedVideoCompleted();
    Seconds(2);
    EXPECT_EQ(prefs().GetInt("TotalScore"), 0);
    EXPECT_FALSE(cash->coinEffectPanel->activeSelf());
    // Set by hand, since no button gives this id.
    cash->cashId = "pack_9";
    cash->OnRewardedVideoCompleted();
    Seconds(2);
    EXPECT_EQ(prefs().GetInt("TotalScore"), 0) << "an unknown pack pays nothing either";
}

TEST_F(InAppManagerTest, WithoutTheAdsAPackButtonDoesNothing) {
    Click(ui.packButtons[0]);
    EXPECT_EQ(cash->cashId, "");
    // The click left no pack chosen, so a completion has nothing to pay.
    cash->OnRewardedVideoCompleted();
    Seconds(2);
    EXPECT_EQ(prefs().GetInt("TotalScore"), 0);
}

TEST_F(InAppManagerTest, EveryLaterCompletionPaysTheChosenPackAgain) {
    AdsManager::Instance = &ads;
    Click(ui.packButtons[0]);
    for (int i = 0; i < 3; ++i) {
        cash->OnRewardedVideoCompleted();
        // Longer than 0.9 s of flight and 0.3 s of counting together, so the rounds do not
        // overlap.
        Seconds(1.5);
    }
    EXPECT_EQ(prefs().GetInt("TotalScore"), 150000);
}

TEST_F(InAppManagerTest, TheCountUpSetsGameTimeRunningAgain) {
    AdsManager::Instance = &ads;
    Click(ui.packButtons[1]);
    // Stops game time while real time runs on. The count-up waits in real time but the payment in
    // game time, so the payment's 0.9 s begin to pass only once the count-up has set the scale to
    // 1; the full second further down covers them.
    eng.time().timeScale = 0;
    cash->OnRewardedVideoCompleted();
    Frames(44);
    EXPECT_EQ(eng.time().timeScale, 0.f);
    EXPECT_EQ(prefs().GetInt("TotalScore"), 0) << "the payment waits on game time";
    Frames(1);
    EXPECT_EQ(eng.time().timeScale, 1.f) << "the count-up starts after 0.9 real seconds";
    Seconds(1);
    EXPECT_EQ(prefs().GetInt("TotalScore"), 500000);
    EXPECT_EQ(Label(), "500000") << "the every-frame refresh shows the full total";
}

TEST_F(InAppManagerTest, APackOnAFullBalanceStopsAtTheIntLimitAndTheCountStillEnds) {
    AdsManager::Instance = &ads;
    // The pack's 20000000 would pass the int range; the sum must stop at the limit instead of
    // wrapping to a negative balance.
    prefs().SetInt("TotalScore", kIntMax - 10);
    Click(ui.packButtons[4]);
    cash->OnRewardedVideoCompleted();
    Seconds(1.5);
    EXPECT_EQ(prefs().GetInt("TotalScore"), kIntMax);
    EXPECT_EQ(Label(), std::to_string(kIntMax));
    EXPECT_EQ(eng.routineCount(), 0u) << "no routine left running";
}

// The plain step is target * frame / duration, raised to 1 when smaller and cut to the target when
// larger. A target of 10 at 60 frames a second gives 0.56 and so 1. A frame of 0.5 s is longer
// than the whole 0.3 s and takes everything, and so does a frame or a duration of 0.
struct StepCase {
    int target;
    float duration, frame;
    int step;
};

TEST(CountUpStepTest, EveryStepMovesAndNoneOvershoots) {
    for (const StepCase c : {StepCase{5000000, 0.3f, 0.02f, 333333}, StepCase{10, 0.3f, 1.f / 60, 1},
                             StepCase{1, 0.3f, 1.f / 144, 1}, StepCase{kIntMax, 0.3f, 0.5f, kIntMax},
                             StepCase{70, 0.3f, 0, 70}, StepCase{70, 0, 0.02f, 70}}) {
        SCOPED_TRACE(c.target);
        EXPECT_EQ(CountUpStep(c.target, c.duration, c.frame), c.step);
    }
    // Near the int limit: about a frame's share of the target, so the count ends in about 18 frames.
    const int step = CountUpStep(kIntMax, 0.3f, 1.f / 60);
    EXPECT_NEAR(step, kIntMax / 18, 2);
}

TEST_F(InAppManagerTest, EveryCountEndsAtItsTarget) {
    engine::Text& label = canvas->AddComponent<engine::Text>();
    for (const int target : {1, 7, 17, kIntMax - 1, kIntMax}) {
        SCOPED_TRACE(target);
        cash->StartRoutine(cash->CountUpToTarget(&label, target, 0.3f, 0, "$"));
        // 20 frames are 0.4 s. The target 17 needs the most of them: its share of 1.13 comes to a
        // step of 1, so it takes 17 frames.
        Frames(20);
        EXPECT_EQ(label.text, "$" + std::to_string(target))
            << "a step of at least 1 reaches the target, none overflows";
        EXPECT_EQ(eng.routineCount(), 0u);
        Frames(1);
    }
}

}  // namespace
