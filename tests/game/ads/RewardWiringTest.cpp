// The mission's rewarded videos, on the mission scene with the scripted SDK: the level-complete
// double reward and the crash popup's continue button pay only for a video that was watched, and
// only the screen that asked is paid.
#include <gtest/gtest.h>

#include "engine/ads/CallbackQueue.h"
#include "engine/ads/ScriptedAdSdk.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/RunState.h"
#include "game/ads/AdmobAdsManager.h"
#include "game/ads/AdsManager.h"
#include "game/mission/CrashPopUP.h"
#include "tests/game/mission/MissionFixture.h"

namespace {

using namespace game;
using game::test::MissionFixture;

class RewardWiringTest : public MissionFixture {
  protected:
    // The main callback queue is shared by the whole process, so it is emptied first; otherwise a
    // callback queued by an earlier test could run inside this one.
    RewardWiringTest() {
        engine::ads::CallbackQueue::Main().Drain();
        engine::ads::AdSdk::Install(&sdk);
    }
    ~RewardWiringTest() override {
        // `sdk` is destroyed before the base fixture and its engine, so the global pointer has to
        // be cleared here, while the object is still alive. Draining afterwards leaves nothing
        // queued for the next test.
        engine::ads::AdSdk::Install(nullptr);
        engine::ads::CallbackQueue::Main().Drain();
    }

    /// The run's ads beside the loaded mission, initialised, with a rewarded video ready.
    void LoadWithAds() {
        Load();
        engine::GameObject& obj = eng.CreateObject("AdmobAdsManager");
        // The object stays inactive until the ids are set and both components are attached, so
        // that activation finds it fully configured.
        obj.SetActive(false);
        ads = &obj.AddComponent<AdmobAdsManager>();
        ads->UseRewardedVideo = true;
        ads->RewardedAdIDHigh = "rv-high";
        ads->RewardedAdIDMedium = "rv-medium";
        ads->RewardedAdIDLow = "rv-low";
        obj.AddComponent<AdsManager>();
        obj.SetActive(true);
        Frames(1);
        sdk.CompleteInit();
        Seconds(5.1);
    }
    // Answers the outstanding high-tier load with an ad, then runs a frame so the manager can take
    // the result in. It needs a load to be pending already, which makes each later call also a
    // check that the manager asked for a replacement after the previous video.
    std::shared_ptr<engine::ads::ScriptedAd> ReadyVideo() {
        const int i = sdk.Pending("rv-high");
        EXPECT_GE(i, 0);
        auto ad = sdk.Fill(static_cast<size_t>(i));
        Frames(1);
        return ad;
    }
    /// Plays the shown ad to its close; `earned` says whether the SDK reported the reward.
    void Watch(engine::ads::ScriptedAd& ad, bool earned) {
        ASSERT_EQ(ad.shows, 1) << ad.unitId << " was not shown";
        ad.Opened();
        if (earned) ad.Earn();
        ad.Closed();
        Frames(2);
    }
    int TotalScore() { return eng.prefs().GetInt("TotalScore"); }

    engine::ads::ScriptedAdSdk sdk;
    AdmobAdsManager* ads = nullptr;
};

TEST_F(RewardWiringTest, TheDoubleRewardPaysTheTotalBonusAgainOnlyForAWatchedVideo) {
    levelCash = 200;
    LoadWithAds();
    // Time is stopped up front so that the later check for a scale of 1 shows the game was really
    // resumed.
    eng.time().timeScale = 0;
    hud->levelComplete->SetActive(true);
    Frames(2);
    // The win itself has already paid the 200 once, so the baseline is 200 and a watched video
    // must bring the total to 400.
    const int afterWin = TotalScore();
    ASSERT_EQ(afterWin, 200);

    auto skipped = ReadyVideo();
    levelCompleteScreen->GetDoubleReward();
    Watch(*skipped, false);
    EXPECT_EQ(TotalScore(), afterWin) << "a video closed early pays nothing";
    EXPECT_TRUE(levelCompleteScreen->doubleBonusBtn->activeSelf());

    auto watched = ReadyVideo();
    levelCompleteScreen->GetDoubleReward();
    Watch(*watched, true);
    EXPECT_EQ(TotalScore(), afterWin + 200);
    EXPECT_EQ(TextOf(totalBonusLabel), "400");
    EXPECT_FALSE(levelCompleteScreen->doubleBonusBtn->activeSelf()) << "one double per mission";
    EXPECT_EQ(eng.time().timeScale, 1.f);
    EXPECT_FALSE(hud->crashPopUp->activeSelf()) << "the crash popup did not ask, so it does not continue";
}

TEST_F(RewardWiringTest, TheCrashPopupContinuesTheMissionAfterAWatchedVideo) {
    LoadWithAds();
    hud->WatchVideoPopUpShow();
    Frames(1);
    player().SoundRemoveDelay();
    // Set by hand so that the check for false further down proves that continuing released the
    // body.
    body().isKinematic = true;
    auto* popup = hud->crashPopUp->GetComponent<CrashPopUP>();

    auto skipped = ReadyVideo();
    popup->WatchVideoToContinue();
    Watch(*skipped, false);
    EXPECT_TRUE(hud->crashPopUp->activeSelf()) << "no reward, no continue";

    auto watched = ReadyVideo();
    // Read after the skipped video, so the comparison covers the watched one alone.
    const int before = TotalScore();
    popup->WatchVideoToContinue();
    Watch(*watched, true);
    EXPECT_FALSE(hud->crashPopUp->activeSelf());
    EXPECT_TRUE(hud->vehiclesBtn->activeSelf());
    EXPECT_FALSE(body().isKinematic);
    EXPECT_EQ(eng.audio().volume(), 1.f);
    EXPECT_FALSE(eng.audio().paused()) << "the crash paused the sound; continuing brings it back";
    EXPECT_EQ(TotalScore(), before) << "the level-complete screen did not ask";
}

TEST_F(RewardWiringTest, WithNothingReadyTheContinueButtonShowsNothingAndAsksForVideos) {
    LoadWithAds();
    hud->WatchVideoPopUpShow();
    Frames(1);
    // No load has been filled in this test, so no video can be ready. The tap must then add
    // exactly one request and leave the popup open.
    const int asked = sdk.LoadsOf("rv-high");
    hud->crashPopUp->GetComponent<CrashPopUP>()->WatchVideoToContinue();
    EXPECT_EQ(sdk.LoadsOf("rv-high"), asked + 1);
    EXPECT_TRUE(hud->crashPopUp->activeSelf());
}

}  // namespace
