// A short campaign against the stepped ad network: the player watches every ad to its end and the
// videos the game offers; the counts agree with one another and with the network, no reward is paid
// twice, and the same seed plays the same run. A screen that pays a second time is caught.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "apps/common/HeadlessGame.h"
#include "apps/common/RunnerJson.h"
#include "engine/store/PreferenceStore.h"
#include "game/ads/AdmobAdsManager.h"
#include "game/ads/AdsConfig.h"
#include "game/autopilot/Campaign.h"
#include "game/core/Constants.h"
#include "game/scenes/AdsBuilder.h"

namespace {

constexpr int kMissions = 4;

struct CampaignRun {
    game::CampaignSummary summary;
    std::vector<std::string> missions;
};

/// Plays kMissions with the stepped network; `firstMission` runs once, after the first mission.
CampaignRun PlayWithAds(uint64_t seed, const std::function<void()>& firstMission = {}) {
    std::unique_ptr<game::SimulatedAds> ads;  // outlives the engine
    app::HeadlessGame headless(nullptr, seed);
    engine::ads::SimSettings network = game::AdsConfig::Shared().simulation;
    network.stepped = true;
    network.seed = seed;
    network.fillRate = 0.8f;
    network.failToOpenRate = 0.1f;
    network.rewardNotEarnedRate = 0.1f;
    ads = std::make_unique<game::SimulatedAds>(headless.engine(), game::AdsConfig::Shared(), network);
    game::CampaignOptions options;
    options.missions = kMissions;
    options.ads = &ads->network();
    CampaignRun run;
    run.summary = game::PlayCampaign(headless.engine(), options, [&](const game::CampaignMission& m) {
        if (run.missions.empty() && firstMission) firstMission();
        run.missions.push_back(app::CampaignMissionJson(m));
    });
    return run;
}

TEST(CampaignAdsTest, EveryAdIsWatchedEveryRewardPaidOnceAndTheSameSeedPlaysTheSameRun) {
    const CampaignRun run = PlayWithAds(3);
    const game::CampaignSummary& s = run.summary;
    EXPECT_TRUE(s.faults.empty()) << app::CampaignSummaryJson(s);
    EXPECT_EQ(s.won, kMissions) << app::CampaignSummaryJson(s);
    const game::CampaignSummary::Ads& ads = s.ads;
    EXPECT_GT(ads.shown, 0) << app::CampaignSummaryJson(s);
    EXPECT_EQ(ads.shown + ads.openFailures, ads.showsAsked);
    EXPECT_EQ(ads.closed, ads.shown) << "the player closed every ad that opened";
    EXPECT_GE(ads.doubleRewards, kMissions - 1) << "a won mission offers the double reward";
    EXPECT_GT(ads.freeCashVideos, 0);
    EXPECT_GT(ads.completions, 0) << app::CampaignSummaryJson(s);
    EXPECT_EQ(ads.completions, ads.rewardsEarned) << "each reward the network granted was heard once";
    EXPECT_EQ(ads.rewardsPaid, ads.completions) << "and each came for a video the player asked for";
    EXPECT_EQ(ads.cashPaid, ads.cashPromised);
    EXPECT_GT(ads.cashPaid, 0);
    EXPECT_LE(ads.completions + ads.rewardsRefused, ads.shown) << "a reward, or a refusal, per opened ad";

    const CampaignRun again = PlayWithAds(3);
    EXPECT_EQ(app::CampaignSummaryJson(again.summary), app::CampaignSummaryJson(s));
    EXPECT_EQ(again.missions, run.missions);
}

TEST(CampaignAdsTest, AScreenPayingACompletionASecondTimeIsReported) {
    std::unique_ptr<game::AdEvent<>::Subscription> twice;
    const CampaignRun run = PlayWithAds(3, [&] {
        game::AdmobAdsManager* manager = game::AdmobAdsManager::Instance;
        ASSERT_NE(manager, nullptr);
        twice = std::make_unique<game::AdEvent<>::Subscription>(
            manager->OnRewardedVideoCompleted.Subscribe([] { game::Constants::SetTotalScore(1); }));
    });
    bool reported = false;
    for (const std::string& f : run.summary.faults)
        reported = reported || f.find("paid") != std::string::npos;
    EXPECT_TRUE(reported) << app::CampaignSummaryJson(run.summary);
}

}  // namespace
