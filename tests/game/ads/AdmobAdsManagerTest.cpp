/*
 * Runs the ad manager and its facade against a scripted ad SDK, so each test decides when an ad
 * loads, fails, opens, pays or closes. Build starts the manager, Fill answers a unit's request and
 * returns the ad, FailLoad refuses one, and Loads counts the requests made for a unit. What an ad
 * reports is handled on the main loop, so tests run a frame before checking its effect. Some
 * state, such as blockAppOpen and the device data, is static and outlives a single case, so tests
 * that change it in a loop put it back.
 */
#include "game/ads/AdmobAdsManager.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "engine/audio/AudioSystem.h"
#include "game/ads/AdsConsent.h"
#include "tests/NodeSkip.h"
#include "tests/game/ads/AdsFixture.h"

namespace {

using namespace game;
using game::test::AdsFixture;
using game::test::Counter;

using AdsWaterfallTest = AdsFixture;

TEST_F(AdsWaterfallTest, StartUpRequestsAppOpenInterstitialAndAfterFiveSecondsBothRewardedHighTiers) {
    Build();
    EXPECT_EQ(sdk.initializeCalls, 1);
    EXPECT_EQ(Loads("app-open"), 1);
    EXPECT_EQ(Loads("inter-high"), 1);
    EXPECT_EQ(Loads("rv-high"), 0);
    // 4.9 s and then 5.1 s bracket the five second delay from both sides.
    Seconds(4.9);
    EXPECT_EQ(Loads("ri-high"), 0);
    Seconds(0.2);
    EXPECT_EQ(Loads("ri-high"), 1);
    EXPECT_EQ(Loads("rv-high"), 1);
}

TEST_F(AdsWaterfallTest, AFirstHighInterstitialThatFailsToLoadLeavesNoFurtherRequestThroughTheFacade) {
    Build();
    FailLoad("inter-high");
    // The facade's shows find nothing ready and request nothing, so five rounds leave the count at
    // the single start-up request.
    for (int i = 0; i < 5; ++i) {
        facade->ShowAdmobInterstitial();
        facade->ShowInterstitial();
        Seconds(1);
    }
    EXPECT_EQ(Loads("inter-high"), 1);
    EXPECT_EQ(Loads("inter-medium"), 0) << "a load failure does not walk down the floors";
    EXPECT_EQ(Loads("inter-low"), 0);
    manager->ShowInterstitial();
    EXPECT_EQ(Loads("inter-high"), 2) << "only the manager's own show asks again";
}

TEST_F(AdsWaterfallTest, InterstitialsWalkDownOnFailureToOpenAndCloseRequestsTheHighTierAgain) {
    Build();
    Counter shown, closed;
    shown.Listen(manager->OnAdShow);
    closed.Listen(manager->OnAdClose);
    auto high = Fill("inter-high");
    EXPECT_EQ(Loads("inter-high"), 1);
    manager->RequestInterstitialHigh();
    EXPECT_EQ(Loads("inter-high"), 1) << "a ready tier is not requested again";

    // Each floor is filled, shown and then refused at opening. It is this refusal that requests
    // the next floor, from high to medium to low, and each step needs a frame to be handled.
    facade->ShowAdmobInterstitial();
    EXPECT_EQ(high->shows, 1);
    high->FailToOpen();
    Frame();
    EXPECT_EQ(Loads("inter-medium"), 1);
    auto medium = Fill("inter-medium");
    facade->ShowAdmobInterstitial();
    EXPECT_EQ(medium->shows, 1);
    medium->FailToOpen();
    Frame();
    EXPECT_EQ(Loads("inter-low"), 1);
    auto low = Fill("inter-low");
    facade->ShowAdmobInterstitial();
    low->FailToOpen();
    Frame();
    EXPECT_EQ(Loads("inter-low"), 2) << "the low tier asks for itself";

    // This ad does open, and its close starts again from the top: the requests for inter-high go
    // from 1 to 2.
    auto again = Fill("inter-low");
    facade->ShowAdmobInterstitial();
    EXPECT_EQ(again->shows, 1);
    again->Opened();
    Frame();
    // Four shows were tried, but the three that failed to open raised no OnAdShow.
    EXPECT_EQ(shown.count, 1);
    EXPECT_TRUE(AdmobAdsManager::blockAppOpen);
    again->Closed();
    Frame();
    EXPECT_EQ(closed.count, 1);
    EXPECT_EQ(Loads("inter-high"), 2);
    EXPECT_TRUE(AdmobAdsManager::blockAppOpen);
    Seconds(1.1);
    EXPECT_FALSE(AdmobAdsManager::blockAppOpen) << "unblocked 1 s after the close";
}

TEST_F(AdsWaterfallTest, AnEmptyRewardedWaterfallFiresNoVideoAvailbleAndRequestsBothHighTiersEachTime) {
    Build();
    // Passes the start-up delay, so each high rewarded tier has one request that is never answered
    // and no show below finds an ad.
    Seconds(5.1);
    Counter none;
    none.Listen(manager->NoVideoAvailble);
    // A request still waiting does not hold back a new one: the first call brings each count to 2
    // and the third to 4.
    for (int call = 1; call <= 3; ++call) {
        facade->ShowAdmobRewardedInterstitial();
        EXPECT_EQ(none.count, call);
        EXPECT_EQ(Loads("rv-high"), 1 + call);
        EXPECT_EQ(Loads("ri-high"), 1 + call);
        EXPECT_FALSE(AdmobAdsManager::blockAppOpen);
    }
    facade->ShowAdmobRewardedVideo();
    EXPECT_EQ(none.count, 3) << "the facade's checked show raises nothing";
    EXPECT_EQ(Loads("rv-high"), 4);
}

// One set of ready units and the single unit that must be shown for it.
struct CandidateCase {
    const char* name;
    std::vector<const char*> ready;
    const char* shown;
};

TEST_F(AdsWaterfallTest, TheCombinedWaterfallTakesTheFirstReadyOfItsSixCandidates) {
    // Together the cases fix the order rv-high, rv-medium, ri-high, ri-medium, rv-low, ri-default.
    // Each row leaves out the units ahead of its expected one, so that one has to win over the
    // lower ones listed with it.
    const CandidateCase cases[] = {
        {"all", {"rv-high", "rv-medium", "ri-high", "ri-medium", "rv-low", "ri-default"}, "rv-high"},
        {"no high video", {"rv-medium", "ri-high", "rv-low"}, "rv-medium"},
        {"interstitial high before video low", {"ri-high", "ri-medium", "rv-low"}, "ri-high"},
        {"interstitial medium before video low", {"ri-medium", "rv-low", "ri-default"}, "ri-medium"},
        {"video low before default", {"rv-low", "ri-default"}, "rv-low"},
        {"default last", {"ri-default"}, "ri-default"},
    };
    Build();
    using engine::ads::AdFormat;
    using engine::ads::ScriptedAd;
    for (const CandidateCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto ready = [&](const std::string& unit) {
            for (const char* r : c.ready)
                if (unit == r) return true;
            return false;
        };
        std::map<std::string, std::shared_ptr<ScriptedAd>> ads;
        // The ads go straight into the manager's fields without a load, so what is ready is
        // exactly what the case lists.
        auto make = [&](const std::string& unit, AdFormat format) {
            ads[unit] = std::make_shared<ScriptedAd>(sdk, format, unit);
            ads[unit]->canShow = ready(unit);
            return ads[unit];
        };
        manager->rewardedAdHigh = make("rv-high", AdFormat::Rewarded);
        manager->rewardedAdMedium = make("rv-medium", AdFormat::Rewarded);
        manager->rewardedAd = make("rv-low", AdFormat::Rewarded);
        // A rewarded interstitial is ready by its loaded flag; the SDK is not asked.
        manager->rewardedInterstitialAdHigh = make("ri-high", AdFormat::RewardedInterstitial);
        manager->rewardedInterstitialAdMedium = make("ri-medium", AdFormat::RewardedInterstitial);
        manager->rewardedInterstitialAddefault = make("ri-default", AdFormat::RewardedInterstitial);
        // No load has run to set these flags, so they are set by hand; the rewarded videos go by
        // canShow instead.
        manager->isRewardedInterHighLoaded = ready("ri-high");
        manager->isRewardedInterMediumLoaded = ready("ri-medium");
        manager->isRewardedInterDefaultLoaded = ready("ri-default");

        manager->ShowRewardedVideo();
        // The map holds all six ads, so this also checks that the other five were not shown.
        for (const auto& [unit, ad] : ads) EXPECT_EQ(ad->shows, unit == c.shown ? 1 : 0) << unit;
        EXPECT_TRUE(AdmobAdsManager::blockAppOpen);
        // No close arrives in this test to clear the static flag. Left set, it would make the
        // check above pass in the next case whether or not the show had set it.
        AdmobAdsManager::blockAppOpen = false;
    }
}

TEST_F(AdsWaterfallTest, OnlyAnEarnedRewardPaysAndOneShowPaysEachListenerOnce) {
    Build();
    Seconds(5.1);
    Counter video, interstitial, dead;
    video.Listen(manager->OnRewardedVideoCompleted);
    interstitial.Listen(manager->OnRewardedInterstitialCompleted);
    dead.Listen(manager->OnRewardedVideoCompleted);
    dead.subscription.Reset();  // its screen was destroyed
    bool laterRan = false;
    // Subscribed ahead of the next listener, so that a throw which ended the round early could
    // keep that one from running.
    auto throwing =
        manager->OnRewardedVideoCompleted.Subscribe([] { throw std::runtime_error("broken screen"); });
    auto later = manager->OnRewardedVideoCompleted.Subscribe([&] { laterRan = true; });

    auto rv = Fill("rv-high");
    facade->ShowAdmobRewardedVideo();
    ASSERT_EQ(rv->shows, 1);
    rv->Opened();
    rv->Closed();
    Frame();
    EXPECT_EQ(video.count, 0) << "closed early: nothing earned";

    auto rv2 = Fill("rv-high");
    facade->ShowAdmobRewardedVideo();
    rv2->Opened();
    rv2->Earn();
    rv2->Earn();
    rv2->Closed();
    Frame();
    EXPECT_EQ(video.count, 1) << "a second earned report of one show pays nothing";
    EXPECT_EQ(interstitial.count, 0);
    EXPECT_EQ(dead.count, 0);
    EXPECT_TRUE(laterRan) << "a throwing listener does not stop the others";

    auto ri = Fill("ri-high");
    EXPECT_TRUE(manager->isRewardedInterHighLoaded);
    manager->ShowRewardedInterstitialAd();
    EXPECT_FALSE(manager->isRewardedInterHighLoaded) << "cleared before the show";
    ri->Impression();
    ri->Earn();
    ri->Closed();
    Frame();
    // The two rewarded formats pay through separate events: this show takes interstitial from 0 to
    // 1 and leaves video at 1.
    EXPECT_EQ(interstitial.count, 1);
    EXPECT_EQ(video.count, 1);
}

TEST_F(AdsWaterfallTest, RewardedInterstitialsWalkDownOnLoadFailure) {
    Build();
    Seconds(5.1);
    // Here a refused load moves on to the next floor, whereas plain interstitials move on only
    // when an ad fails to open. After the last floor nothing goes back to the top, so ri-high
    // stays at one request.
    FailLoad("ri-high");
    EXPECT_EQ(Loads("ri-medium"), 1);
    FailLoad("ri-medium");
    EXPECT_EQ(Loads("ri-default"), 1);
    FailLoad("ri-default");
    EXPECT_EQ(Loads("ri-high"), 1);
    EXPECT_EQ(Loads("ri-default"), 1) << "the last floor stops";
}

TEST_F(AdsWaterfallTest, TheReviewSwitchLeavesOnlyRewardedInterstitials) {
    // One default slot, so that the absence of banners below comes from the switch and not from an
    // empty list.
    slots = {{}};
    engine::RemoteSettings::Current().SetBool("review_on", true);
    // ReviewBool holds the key of the remote setting, not its value. The setting is stored before
    // Build so that it is already there when the manager starts.
    Build([](AdmobAdsManager& m) { m.ReviewBool = "review_on"; });
    Seconds(5.1);
    EXPECT_TRUE(AdmobAdsManager::Reviewbool);
    EXPECT_EQ(Loads("app-open"), 0);
    EXPECT_EQ(Loads("inter-high"), 0);
    EXPECT_EQ(Loads("rv-high"), 0);
    EXPECT_EQ(Loads("banner-high"), 0);
    EXPECT_TRUE(sdk.banners.empty());
    ASSERT_EQ(Loads("ri-high"), 1);
    auto ri = Fill("ri-high");
    manager->ShowRewardedVideo();
    EXPECT_EQ(ri->shows, 1) << "the combined waterfall still shows a rewarded interstitial";
    // With nothing ready this call would otherwise request the high tier; under the switch it must
    // not.
    manager->ShowInterstitial();
    EXPECT_EQ(Loads("inter-high"), 0);
}

TEST_F(AdsWaterfallTest, AnAppOpenAdIsShownOnlyWhileYoungerThanFourHours) {
    Build();
    auto first = Fill("app-open");
    EXPECT_EQ(first->shows, 1) << "the run's first app-open ad is offered as soon as it loads";
    first->Opened();
    first->Closed();
    // Lets the one second block after a close run out, so that the block cannot be what keeps the
    // second ad back.
    Seconds(1.1);
    auto second = Fill("app-open");
    EXPECT_EQ(second->shows, 0) << "later ones wait for a resume";

    // The second ad has only just loaded, so the shift makes it exactly 4 h old, and the age must
    // be strictly less. Going back one second gives 3 h 59 min 59 s, and the ad shows.
    eng.wallClock().Shift(std::chrono::hours(4));
    // Pausing and then unpausing makes one resume, the moment when a loaded app-open ad is
    // offered.
    eng.SetApplicationPaused(true);
    eng.SetApplicationPaused(false);
    EXPECT_EQ(second->shows, 0) << "exactly 4 h old is too old";
    eng.wallClock().Shift(-std::chrono::seconds(1));
    eng.SetApplicationPaused(true);
    eng.SetApplicationPaused(false);
    EXPECT_EQ(second->shows, 1);
}

TEST_F(AdsWaterfallTest, ASecondResumeWhileTheAppOpenAdShowsShowsNothing) {
    Build();
    auto ad = Fill("app-open");
    ASSERT_EQ(ad->shows, 1);
    ad->Opened();
    Frame();
    EXPECT_TRUE(manager->isShowingAd);
    // Both resumes find isShowingAd set, so the show count stays at 1 from the offer made on
    // loading.
    for (int i = 0; i < 2; ++i) {
        eng.SetApplicationPaused(true);
        eng.SetApplicationPaused(false);
    }
    EXPECT_EQ(ad->shows, 1);
    ad->FailToOpen();
    Frame();
    EXPECT_EQ(manager->ad, nullptr);
    EXPECT_EQ(Loads("app-open"), 1) << "a failure to open asks for no new app-open ad";
}

TEST_F(AdsWaterfallTest, TheAppOpenAdStaysBlockedWhileAFullScreenAdIsUp) {
    Build();
    // Refuses the app-open ad, so that the block checked below can come only from the
    // interstitial.
    FailLoad("app-open");
    auto inter = Fill("inter-high");
    facade->ShowAdmobInterstitial();
    inter->Opened();
    Frame();
    EXPECT_TRUE(AdmobAdsManager::blockAppOpen);
}

// A system string and memory size with the results expected from the two separate validity tests.
struct DeviceCase {
    const char* system;
    int memoryMb;
    bool validSdk;
    bool validDevice;  // with the device check on
};

TEST(AdmobDeviceTest, TheSdkAndDeviceTestsDrawTheLineAt1024Mb) {
    // For a system named 8.1.0 the SDK test needs at least 1024 MB: 1024 passes and 1023 fails.
    // The text "8.1" without the last part is not held to that limit, so 512 MB passes there. The
    // device check is stricter and needs more than 1024 MB: 1024 fails and 1025 passes.
    const DeviceCase cases[] = {
        {"Android OS 8.1.0 / API-27", 1024, true, false}, {"Android OS 8.1.0 / API-27", 1023, false, false},
        {"Android OS 8.1.0", 512, false, false},          {"Android OS 8.1", 512, true, false},
        {"Android OS 9 / API-28", 512, true, false},      {"Android OS 8.1.0 / API-27", 1025, true, true},
    };
    AdmobBanner probe;
    for (const DeviceCase& c : cases) {
        SCOPED_TRACE(c.system + std::string(" ") + std::to_string(c.memoryMb));
        engine::DeviceInfo::Current() = {c.system, c.memoryMb};
        EXPECT_EQ(probe.IsValidSDK(), c.validSdk);
        AdmobAdsManager::deviceCheck = true;
        EXPECT_EQ(AdmobAdsManager::IsDeviceValid(), c.validDevice);
        // With the check off, each of these devices counts as valid, even those with 512 MB.
        AdmobAdsManager::deviceCheck = false;
        EXPECT_TRUE(AdmobAdsManager::IsDeviceValid());
    }
    // The device data is shared by the whole process, so the defaults go back for the tests that
    // follow.
    engine::DeviceInfo::Current() = {};
}

TEST_F(AdsWaterfallTest, AnInvalidSdkIsNeverInitialisedAndNothingIsRequested) {
    // 1000 MB on 8.1.0 is below the 1024 MB limit of the SDK test.
    engine::DeviceInfo::Current() = {"Android OS 8.1.0 / API-27", 1000};
    Build({}, false);
    EXPECT_EQ(sdk.initializeCalls, 0);
    // Either show could set off a request on a started SDK, so an empty load list proves that both
    // stop early.
    manager->ShowRewardedVideo();
    manager->ShowInterstitial();
    EXPECT_TRUE(sdk.loads.empty());
    EXPECT_FALSE(AdmobAdsManager::blockAppOpen);
}

TEST_F(AdsWaterfallTest, RequestsStayNonPersonalisedUntilConsentAndAdaptersHearWhatWasObtained) {
    Build();
    auto npa = [&](const std::string& unit) {
        for (auto it = sdk.loads.rbegin(); it != sdk.loads.rend(); ++it)
            if (it->unitId == unit) return it->request.Extra("npa");
        return std::string("<none>");
    };
    EXPECT_EQ(npa("inter-high"), "1");
    EXPECT_EQ(npa("app-open"), "1");
    ASSERT_EQ(sdk.consent.flags.size(), 3u);
    // Nobody has answered a consent popup yet, so what the adapters hear at start-up is a refusal.
    EXPECT_FALSE(sdk.consent.flags[0].second);
    ASSERT_EQ(sdk.consent.metaData.size(), 1u);
    EXPECT_EQ(sdk.consent.metaData[0], std::make_pair(std::string("gdpr.consent"), false));
    ASSERT_EQ(sdk.consent.statuses.size(), 1u);
    EXPECT_EQ(sdk.consent.statuses[0], std::make_pair(false, std::string("1.0.0")));

    AdsConsent::Record("Consent", true);
    EXPECT_EQ(sdk.consent.statuses.size(), 2u) << "a change of consent is reported again";
    EXPECT_TRUE(sdk.consent.statuses[1].first);
    // The request already sent keeps its old setting. Refusing it lets the next show make a new
    // one, which carries the new consent.
    FailLoad("inter-high");
    manager->ShowInterstitial();
    EXPECT_EQ(npa("inter-high"), "");

    AdsConsent::Record("AgePopUp", false);
    manager->RequestRewardedVideoLow();
    EXPECT_EQ(npa("rv-low"), "1") << "a refusal in any consent popup withdraws it";
    EXPECT_FALSE(sdk.consent.statuses.back().first);
}

TEST_F(AdsWaterfallTest, AFamilyGameSendsNonPersonalisedRequestsExceptTheAppOpenOne) {
    // Consent is granted first, so FamilyGame is the only thing left that can make the requests
    // non-personalised.
    AdsConsent::SetSdkStatus(engine::ads::ConsentStatus::Obtained);
    Build([](AdmobAdsManager& m) { m.FamilyGame = true; });
    // Waits past the start-up delay so that the rewarded requests are in the list as well.
    Seconds(5.1);
    for (const auto& load : sdk.loads)
        EXPECT_EQ(load.request.Extra("npa"), load.unitId == "app-open" ? "" : "1") << load.unitId;
}

TEST_F(AdsWaterfallTest, CallbacksFromAnotherThreadWaitForTheMainLoop) {
    AIRLIFT_SKIP_UNDER_NODE("it delivers callbacks from a second thread");
    Build();
    sdk.hopThreads = true;
    // Answers through the SDK itself because the fixture's Fill returns only once the load has
    // been handled, and this test must look at the queue before that. Pending gives an index,
    // negative when there is no such request, so the cast needs a request to be waiting.
    sdk.Fill(static_cast<size_t>(sdk.Pending("inter-high")));
    EXPECT_EQ(manager->interstitialHigh, nullptr) << "nothing is handled off the main loop";
    EXPECT_EQ(engine::ads::CallbackQueue::Main().pending(), 1u);
    Frame();
    EXPECT_NE(manager->interstitialHigh, nullptr);
}

TEST_F(AdsWaterfallTest, TheGameIsFrozenWhileAFullScreenAdIsUpAndComesBackAsItWas) {
    Build();
    auto inter = Fill("inter-high");
    eng.time().timeScale = 1;
    facade->ShowAdmobInterstitial();
    inter->Opened();
    // A repeated report must not save the frozen scale of 0 as the one to return to, or the close
    // would leave the game stopped.
    inter->Opened();
    Frame();
    EXPECT_EQ(eng.time().timeScale, 0.f);
    EXPECT_TRUE(eng.audio().paused());
    inter->Closed();
    Frame();
    EXPECT_EQ(eng.time().timeScale, 1.f);
    EXPECT_FALSE(eng.audio().paused());
}

TEST_F(AdsWaterfallTest, ADestroyedManagerClearsItsInstanceAndIgnoresLateCallbacks) {
    Build();
    const int pending = sdk.Pending("inter-high");
    ASSERT_GE(pending, 0);
    auto inter = Fill("inter-high");
    facade->ShowAdmobInterstitial();
    inter->Opened();
    Frame();
    ASSERT_EQ(eng.time().timeScale, 0.f);
    // Destroyed while the ad is still up, so no close has restored the time scale; the manager has
    // to do that as it goes.
    eng.Destroy(&manager->gameObject());
    Frame();
    EXPECT_EQ(AdmobAdsManager::Instance, nullptr);
    EXPECT_EQ(AdsManager::Instance, nullptr);
    EXPECT_EQ(eng.time().timeScale, 1.f) << "a manager that goes while an ad is up unfreezes the game";
    inter->Closed();
    // The ad outlives the manager and still queues its close. Draining by hand shows that this one
    // callback does run, so the unchanged time scale means that it found its manager gone, not
    // that it was lost.
    EXPECT_EQ(engine::ads::CallbackQueue::Main().Drain(), 1u);
    EXPECT_EQ(eng.time().timeScale, 1.f) << "the close of a freed manager's ad is dropped";
}

}  // namespace
