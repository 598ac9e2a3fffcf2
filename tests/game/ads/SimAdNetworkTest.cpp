// The simulated network answers on its own thread with its fill rate, or, stepped, on the stepping
// call after its latency in stepped time, the same answers for the same seed; and the game's overlay
// shows its test ads: one can be watched and closed with a finger (the desktop's mouse), and the
// reward reaches the player's balance only when the countdown ran out first.
#include "engine/ads/SimAdNetwork.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"
#include "game/ads/AdmobAdsManager.h"
#include "game/ads/TestAdOverlay.h"
#include "game/scenes/AdsBuilder.h"
#include "tests/NodeSkip.h"
#include "tests/game/mission/MissionFixture.h"

namespace {

using namespace game;
using engine::ads::SimAdNetwork;
using engine::ads::SimSettings;

TEST(SimAdNetworkTest, LoadsAnswerOnTheNetworksThreadAtItsFillRate) {
    AIRLIFT_SKIP_UNDER_NODE("the simulated network answers from a thread of its own");
    SimSettings s;
    s.latencyMs = 1;
    s.fillRate = 0.5f;
    s.seed = 3;
    SimAdNetwork network(s);
    const auto main = std::this_thread::get_id();
    // The callbacks run on the network's thread while this one polls, hence atomics. `answered` is
    // raised last in the callback, so once it reaches 400 the other two counters are final.
    std::atomic<int> answered{0}, filled{0}, onMain{0};
    constexpr int kLoads = 400;
    for (int i = 0; i < kLoads; ++i)
        network.LoadInterstitial("unit", {},
                                 [&](engine::ads::AdHandle ad, std::optional<engine::ads::AdError> e) {
                                     if (std::this_thread::get_id() == main) ++onMain;
                                     if (ad && !e) ++filled;
                                     ++answered;
                                 });
    // Polls for at least three seconds before giving up, far more than the 1 ms latency needs.
    for (int wait = 0; wait < 3000 && answered < kLoads; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(answered.load(), kLoads);
    EXPECT_EQ(onMain.load(), 0);
    // Half of 400 loads is 200, and the limits accept 161 to 239. The standard deviation is 10, so
    // the band is nearly four deviations wide on each side.
    EXPECT_GT(filled.load(), kLoads * 4 / 10);
    EXPECT_LT(filled.load(), kLoads * 6 / 10);
    EXPECT_EQ(network.stats().fills + network.stats().noFills, kLoads);
}

/// What a stepped network told its callers, in order, after a fixed series of calls.
std::vector<std::string> SteppedTranscript(uint64_t seed, int* answeredEarly = nullptr) {
    SimSettings s;
    s.stepped = true;
    s.seed = seed;
    s.latencyMs = 100;
    s.fillRate = 0.6f;
    s.failToOpenRate = 0.3f;
    s.rewardNotEarnedRate = 0.3f;
    s.adSeconds = 1;
    engine::ads::CallbackQueue queue;
    SimAdNetwork network(s, queue);
    std::vector<std::string> said;
    std::vector<engine::ads::AdHandle> ads;
    const auto main = std::this_thread::get_id();
    // `i` is captured by value throughout because the callbacks run after this loop has ended; the
    // strings and handles they fill live until the function returns.
    for (int i = 0; i < 12; ++i)
        network.LoadRewarded(
            "rv", {}, [&, i](engine::ads::AdHandle ad, std::optional<engine::ads::AdError> e) {
                EXPECT_EQ(std::this_thread::get_id(), main) << "on the stepping call";
                said.push_back("load " + std::to_string(i) + (ad && !e ? " filled" : " no fill"));
                if (!ad) return;
                engine::ads::FullScreenEvents events;
                events.OnAdFullScreenContentFailed = [&, i](engine::ads::AdError) {
                    said.push_back("ad " + std::to_string(i) + " failed to open");
                };
                events.OnAdFullScreenContentClosed = [&, i] {
                    said.push_back("ad " + std::to_string(i) + " closed");
                };
                // The events are attached before the ad is shown, so that a failure to open is
                // heard as well.
                ad->SetEvents(events);
                ad->Show(
                    [&, i](engine::ads::Reward) { said.push_back("ad " + std::to_string(i) + " earned"); });
                // Keeps the handle beyond this callback, as the ad's presentation goes on for many
                // later steps.
                ads.push_back(ad);
            });
    // Stops 1 ms short of the 100 ms latency, so the list must still be empty when its size is
    // taken.
    network.Advance(0.099);
    if (answeredEarly) *answeredEarly = static_cast<int>(said.size());
    // A frame: the network moves on, then the main loop drains what it queued (the presentation).
    for (int step = 0; step < 200; ++step) {
        network.Advance(1.0 / 60.0);
        queue.Drain();
    }
    // An empty queue means no event is still waiting, so the transcript is complete.
    EXPECT_EQ(queue.pending(), 0u);
    return said;
}

TEST(SimAdNetworkTest, SteppedItAnswersAfterItsLatencyInSteppedTimeTheSameWayForTheSameSeed) {
    // Starts at -1 so that the check for 0 also fails if the value is never written.
    int early = -1;
    const std::vector<std::string> first = SteppedTranscript(5, &early);
    EXPECT_EQ(early, 0) << "nothing answers before 100 ms of stepped time have passed";
    EXPECT_EQ(SteppedTranscript(5), first);
    EXPECT_NE(SteppedTranscript(6), first) << "another seed draws other answers";
    int filled = 0, earned = 0, failed = 0, closed = 0;
    for (const std::string& line : first) {
        // Each comparison adds 0 or 1. An empty load reads "no fill", which does not contain
        // "filled", so it is not counted here.
        filled += line.find("filled") != std::string::npos;
        earned += line.find("earned") != std::string::npos;
        failed += line.find("failed") != std::string::npos;
        closed += line.find("closed") != std::string::npos;
    }
    EXPECT_GT(filled, 0);
    EXPECT_LT(filled, 12) << "the fill rate leaves some loads empty";
    EXPECT_EQ(failed + closed, filled) << "every shown ad fails to open or closes";
    EXPECT_LE(earned, closed) << "a reward only comes with an ad that opened";
}

// Runs the threaded network together with the game's overlay, so results arrive at no fixed frame
// and the tests wait for conditions instead of counting frames. `network` is a member and so still
// exists while the destructor body removes the manager, uninstalls the SDK and drains the queue.
class TestAdOverlayTest : public game::test::MissionFixture {
  protected:
    TestAdOverlayTest() {
#ifndef __EMSCRIPTEN__  // the network's thread cannot start under node; the tests skip there
        SimSettings s;
        s.latencyMs = 5;
        // A full fill rate and no opening failures take chance out of these tests; only the
        // player's choice decides the reward.
        s.fillRate = 1;
        s.failToOpenRate = 0;
        s.adSeconds = 0.5f;
        network = std::make_unique<SimAdNetwork>(s);
        engine::ads::AdSdk::Install(network.get());
#endif
    }
    ~TestAdOverlayTest() override {
        // The run's ads go with the engine; the network must not outlive its installation.
        if (AdmobAdsManager::Instance) eng.Destroy(&AdmobAdsManager::Instance->gameObject());
        // The destroyed manager goes with this frame, while the network is still installed.
        eng.RunFrame(1.0 / 60.0);
        engine::ads::AdSdk::Install(nullptr);
        engine::ads::CallbackQueue::Main().Drain();
    }

    void LoadWithAds() {
        Load();
        AdsConfig config;
        config.UseRewardedVideo = true;
        config.rewarded = {"sim/rv-high", "sim/rv-medium", "sim/rv-low"};
        config.interstitial = {"sim/i-high", "sim/i-medium", "sim/i-low"};
        config.rewardedInterstitial = {"sim/ri-high", "sim/ri-medium", "sim/ri-default"};
        rig = BuildAds(eng.activeScene(), config);
        ASSERT_NE(rig.manager, nullptr);
        ASSERT_NE(rig.overlay, nullptr);
    }
    /// Runs frames (and lets the network's thread work) until done() or about 3 s of wall time.
    template <class F>
    bool RunUntil(F done) {
        // Each pass moves the game on by 1/60 second but sleeps only about 1 ms, so game time runs
        // much faster than wall time: 3000 passes are 50 seconds of game time. The sleep is what
        // gives the network's thread time to answer.
        for (int i = 0; i < 3000 && !done(); ++i) {
            eng.RunFrame(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    void TapCloseButton() {
        engine::GameObject& button = rig.overlay->closeButton->gameObject();
        const auto* canvas = rig.overlay->gameObject().GetComponent<engine::Canvas>();
        // The button's rectangle is in canvas units and touches are in screen pixels, so its
        // centre is multiplied by the canvas scale.
        const engine::Vec2 at = engine::RectOf(button).center() * canvas->ScaleFor(eng.screenSize());
        // Press and release fall in separate frames, so that the UI sees both states.
        eng.input().TouchDown(1, at);
        eng.RunFrame(1.0 / 60.0);
        eng.input().TouchUp(1, at);
        eng.RunFrame(1.0 / 60.0);
    }

    std::unique_ptr<SimAdNetwork> network;
    AdsRig rig;
};

TEST_F(TestAdOverlayTest, ARewardedTestAdWatchedToTheEndAndClosedWithTheMousePaysTheDoubleReward) {
    AIRLIFT_SKIP_UNDER_NODE("the simulated network answers from a thread of its own");
    levelCash = 200;
    LoadWithAds();
    hud->levelComplete->SetActive(true);
    eng.RunFrame(1.0 / 60.0);
    ASSERT_EQ(eng.prefs().GetInt("TotalScore"), 200);
    ASSERT_TRUE(RunUntil([&] { return rig.manager->IsRewardedVideoAvaialable(); })) << "no video loaded";

    levelCompleteScreen->GetDoubleReward();
    ASSERT_TRUE(RunUntil([&] { return rig.overlay->showingFullScreen(); }));
    EXPECT_EQ(eng.time().timeScale, 0.f) << "the game is frozen under the ad";
    EXPECT_NE(rig.overlay->countdown->text.find("Reward in"), std::string::npos)
        << rig.overlay->countdown->text;
    // 40 frames are about 0.67 seconds, past the ad's 0.5. The time scale is 0 here, so the
    // countdown cannot depend on scaled time.
    for (int i = 0; i < 40; ++i) eng.RunFrame(1.0 / 60.0);
    EXPECT_EQ(rig.overlay->countdown->text, "Reward earned");
    TapCloseButton();
    EXPECT_FALSE(rig.overlay->showingFullScreen()) << "the close button took the tap";
    // The win paid 200 and the video pays the same again. The payment may take several frames to
    // arrive, hence the wait.
    ASSERT_TRUE(RunUntil([&] { return eng.prefs().GetInt("TotalScore") == 400; }));
    EXPECT_EQ(TextOf(totalBonusLabel), "400");
    ASSERT_TRUE(RunUntil([&] { return eng.time().timeScale == 1.f; }));
    EXPECT_EQ(network->stats().rewardsEarned, 1);
}

TEST_F(TestAdOverlayTest, ClosingARewardedTestAdBeforeItsEndPaysNothing) {
    AIRLIFT_SKIP_UNDER_NODE("the simulated network answers from a thread of its own");
    LoadWithAds();
    hud->levelComplete->SetActive(true);
    eng.RunFrame(1.0 / 60.0);
    // Taken after the win has been counted, so any difference at the end could only come from the
    // video.
    const int before = eng.prefs().GetInt("TotalScore");
    ASSERT_TRUE(RunUntil([&] { return rig.manager->IsRewardedVideoAvaialable(); }));
    levelCompleteScreen->GetDoubleReward();
    ASSERT_TRUE(RunUntil([&] { return rig.overlay->showingFullScreen(); }));
    EXPECT_EQ(rig.overlay->closeCaption->text, "Skip (no reward)");
    TapCloseButton();
    // Waiting for the refusal to be counted shows that the close was processed; without it, an
    // unchanged balance might only mean that the result had not arrived yet.
    ASSERT_TRUE(RunUntil([&] { return network->stats().rewardsRefused == 1; }));
    ASSERT_TRUE(RunUntil([&] { return eng.time().timeScale == 1.f; }));
    EXPECT_EQ(eng.prefs().GetInt("TotalScore"), before);
    EXPECT_TRUE(levelCompleteScreen->doubleBonusBtn->activeSelf());
}

}  // namespace
