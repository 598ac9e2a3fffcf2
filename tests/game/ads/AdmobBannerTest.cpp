/*
 * Tests banner slots against scripted banner views that record their position, visibility,
 * requests and calls. A slot can have a high, a medium and a low view, and the next one down is
 * created when the one above fails to load. Tests fill slots before Build, which sets up the
 * manager from them and starts the first requests. Listen comes after Build because it subscribes
 * to the manager's events, so it records only what happens from then on. A view's report takes
 * effect in the next frame.
 */
#include "game/ads/AdmobBanner.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/script/ScriptRunner.h"
#include "tests/game/ads/AdsFixture.h"

namespace {

using namespace game;
using engine::ads::AdPosition;
using engine::ads::ScriptedBanner;
using game::test::AdsFixture;
using game::test::Counter;
using game::test::SlotSpec;

class AdmobBannerTest : public AdsFixture {
  protected:
    /// Records every OnBannerLoaded anchor and counts OnBannerHide.
    void Listen() {
        loadedSub = manager->OnBannerLoaded.Subscribe([this](AdPosition p) { loadedAt.push_back(p); });
        hides.Listen(manager->OnBannerHide);
    }
    /// Walks slot 0 down to its low floor, so all three views exist.
    void CreateAllViews(const std::string& prefix = "banner") {
        // The medium view does not exist until a frame has handled the high one's failure, so the
        // two steps cannot share a frame.
        sdk.BannerOf(prefix + "-high")->LoadFailed();
        Frame();
        sdk.BannerOf(prefix + "-medium")->LoadFailed();
        Frame();
    }
    // Null until the unit has a view. Once a slot has made new views this returns the new one, so
    // a test that needs the old view must keep its pointer.
    ScriptedBanner* View(const std::string& unit) const { return sdk.BannerOf(unit); }

    std::vector<AdPosition> loadedAt;
    PositionEvent::Subscription loadedSub;
    Counter hides;
};

TEST_F(AdmobBannerTest, EveryLoadSuccessHidesAllThreeViewsFirst) {
    slots = {SlotSpec{}};
    Build();
    Listen();
    ASSERT_NE(View("banner-high"), nullptr) << "the SDK's start requests each slot's high tier";
    CreateAllViews();
    ASSERT_NE(View("banner-low"), nullptr);
    // Shown directly on the views, past the slot, so that there is something for the load report
    // to hide.
    for (const char* unit : {"banner-high", "banner-medium", "banner-low"}) View(unit)->Show();
    // In the second round the views are already hidden, so it is the hide count of 2 that proves
    // each report hides again.
    for (int report = 0; report < 2; ++report) {
        View("banner-low")->Loaded();
        Frame();
        for (const char* unit : {"banner-high", "banner-medium", "banner-low"})
            EXPECT_FALSE(View(unit)->visible) << unit << " after load report " << report;
    }
    EXPECT_EQ(hides.count, 2);
    EXPECT_TRUE(loadedAt.empty()) << "ShowBannerOnLoad is off: it stays hidden until a screen shows it";
    EXPECT_TRUE(Slot(0).LowBannerLoaded);
    manager->ShowBanner();
    EXPECT_TRUE(View("banner-low")->visible);
}

TEST_F(AdmobBannerTest, ShowOnLoadShowsTheLoadedTierAtItsAnchor) {
    slots = {SlotSpec{BannerPos::Bottom, BannerType::AdaptiveBanner, true}};
    // The anchor is set on the slot during Build, before the load report that shows the view and
    // passes this anchor to the event.
    Build([](AdmobAdsManager& m) { m.Banners[0].Banner->BannerPosition = AdPosition::Bottom; });
    Listen();
    View("banner-high")->Loaded();
    Frame();
    EXPECT_TRUE(View("banner-high")->visible);
    EXPECT_EQ(loadedAt, std::vector<AdPosition>{AdPosition::Bottom});
    EXPECT_EQ(View("banner-high")->requests.at(0).Extra("npa"), "1");
}

TEST_F(AdmobBannerTest, ShowBannerAtAnAnchorWithNothingLoadedStillRemembersItAndTellsTheGame) {
    slots = {SlotSpec{}};
    Build();
    Listen();
    facade->ShowBannerAll(AdPosition::BottomLeft);
    EXPECT_EQ(View("banner-high")->shows, 0);
    EXPECT_EQ(View("banner-high")->moves, 0);
    EXPECT_EQ(Slot(0).BannerPosition, AdPosition::BottomLeft);
    EXPECT_EQ(loadedAt, std::vector<AdPosition>{AdPosition::BottomLeft});

    View("banner-high")->Loaded();
    Frame();
    // With the tier loaded, the same call now moves and shows the view as well as storing the
    // anchor.
    facade->ShowBannerAll(AdPosition::TopRight);
    EXPECT_EQ(View("banner-high")->position, AdPosition::TopRight);
    EXPECT_TRUE(View("banner-high")->visible);
}

TEST_F(AdmobBannerTest, ADriverScriptReachesBothFormsOfShowBannerByTheirArgumentCount) {
    slots = {SlotSpec{}};
    Build();
    Listen();
    View("banner-high")->Loaded();
    Frame();
    engine::script::ScriptHost host;
    host.engine = &eng;
    std::ostringstream out;
    engine::script::ScriptRunner runner(host, out);
    // The script gives anchors as numbers: 5 arrives as BottomRight and 6 as Center. ShowBanner
    // with a number takes the form with an anchor, and without one the plain form, which leaves
    // the stored anchor at 6.
    const bool ok =
        runner.Run(engine::script::ParseScript("call AdsManager.ShowBannerAll 5\n"
                                               "expect field Banner/AdmobBanner.BannerPosition == 5\n"
                                               "call Banner/AdmobBanner.ShowBanner 6\n"
                                               "expect field Banner/AdmobBanner.BannerPosition == 6\n"
                                               "call AdsManager.HideBannerAll\n"
                                               "call Banner/AdmobBanner.ShowBanner\n"
                                               "expect field Banner/AdmobBanner.BannerPosition == 6\n"));
    EXPECT_TRUE(ok) << out.str();
    EXPECT_EQ(View("banner-high")->position, AdPosition::Center)
        << "the view went where the last anchor said";
    EXPECT_TRUE(View("banner-high")->visible) << "the plain form shows it again, where it is";
    EXPECT_EQ(loadedAt, (std::vector<AdPosition>{AdPosition::BottomRight, AdPosition::Center}))
        << "only the forms with an anchor tell the game";
}

TEST_F(AdmobBannerTest, AMediumRectangleNeverFiresBannerEventsNorShowsItselfOnLoad) {
    // Showing on load is switched on here, so only the rectangle type can be what keeps the view
    // hidden.
    slots = {SlotSpec{BannerPos::Top, BannerType::MediumRectangle, true, "rect"}};
    Build();
    Listen();
    EXPECT_EQ(View("rect-high")->size, engine::ads::AdSize::MediumRectangle);
    View("rect-high")->Loaded();
    Frame();
    EXPECT_FALSE(View("rect-high")->visible);
    // The calls from here on would raise a loaded event and hide events for an ordinary banner,
    // yet both records stay empty.
    Slot(0).ShowBanner(AdPosition::Center);
    EXPECT_TRUE(View("rect-high")->visible) << "it shows only when asked";
    Slot(0).HideBanner();
    Slot(0).DestoryBanner();
    EXPECT_TRUE(loadedAt.empty());
    EXPECT_EQ(hides.count, 0);
}

TEST_F(AdmobBannerTest, ADestroyedViewIsNeverTouchedAgainWhateverItsFlagsSay) {
    slots = {SlotSpec{BannerPos::Top, BannerType::AdaptiveBanner, true}};
    Build();
    Listen();
    // Kept because View returns the replacement once the slot has made new views.
    ScriptedBanner* old = View("banner-high");
    old->Loaded();
    Frame();
    Slot(0).DestoryBanner();
    EXPECT_TRUE(old->destroyed);
    EXPECT_TRUE(Slot(0).HighBannerLoaded) << "the flags stay as they were";
    // One hide comes from the load report and one from the destruction.
    EXPECT_EQ(hides.count, 2);
    old->Loaded();  // a late report of the destroyed view
    old->LoadFailed();
    Frame();
    // HighBannerLoaded is still true, so the flag cannot be what stops these calls. The slot has
    // to know that its view is gone, and the view counts each call that reaches it too late.
    Slot(0).ShowBanner();
    Slot(0).ShowBanner(AdPosition::Bottom);
    Slot(0).HideBanner();
    EXPECT_EQ(old->callsAfterDestroy, 0);
    EXPECT_EQ(View("banner-medium"), nullptr) << "the destroyed view's failure walked nothing down";

    Slot(0).RequestHighBanner();
    EXPECT_NE(View("banner-high"), old) << "the next request makes new views";
    EXPECT_EQ(View("banner-high")->requests.size(), 1u);
}

TEST_F(AdmobBannerTest, UnderTheReviewSwitchBannersAreNeitherRequestedShownNorHidden) {
    slots = {SlotSpec{}};
    engine::RemoteSettings::Current().SetBool("review", true);
    Build([](AdmobAdsManager& m) { m.ReviewBool = "review"; });
    Listen();
    EXPECT_TRUE(sdk.banners.empty());
    // Asks the slot itself, past the manager's start-up, so the switch must hold there as well.
    Slot(0).RequestHighBanner();
    facade->ShowBannerAll(AdPosition::Top);
    facade->HideBannerAll();
    EXPECT_TRUE(sdk.banners.empty());
    EXPECT_TRUE(loadedAt.empty());
    EXPECT_EQ(hides.count, 0);
}

TEST_F(AdmobBannerTest, TheFacadeFindsOnlyTheFirstTopSlotAndBigBannersNeedTheirSwitch) {
    // The first top slot is second in the list, so taking slot 0 blindly would fail, and the
    // second top slot shows that the search ends at its first match. The last slot is marked as a
    // big banner.
    slots = {SlotSpec{BannerPos::Bottom, BannerType::AdaptiveBanner, false, "bottom"},
             SlotSpec{BannerPos::Top, BannerType::AdaptiveBanner, false, "top1"},
             SlotSpec{BannerPos::Top, BannerType::AdaptiveBanner, false, "top2"},
             SlotSpec{BannerPos::Top, BannerType::MediumRectangle, false, "big", true}};
    Build();
    for (const char* unit : {"bottom-high", "top1-high", "top2-high"}) View(unit)->Loaded();
    Frame();
    facade->ShowBannerTop();
    EXPECT_TRUE(View("top1-high")->visible);
    EXPECT_FALSE(View("top2-high")->visible);
    EXPECT_FALSE(View("bottom-high")->visible);
    // Shows all the loaded banners first, so that hiding the top one has a second visible top
    // banner to leave alone.
    facade->ShowBannerAll();
    facade->HideBannerTop();
    EXPECT_FALSE(View("top1-high")->visible);
    EXPECT_TRUE(View("top2-high")->visible);

    EXPECT_EQ(View("big-high"), nullptr) << "big banners load only with UseBigBanner";
    // An explicit load works with the switch off; showing is what still depends on it.
    facade->LoadBigBannerAll();
    ASSERT_NE(View("big-high"), nullptr);
    View("big-high")->Loaded();
    Frame();
    facade->ShowBigBannnerAll();
    EXPECT_FALSE(View("big-high")->visible) << "UseBigBanner is off";
    manager->UseBigBanner = true;
    facade->ShowBigBannnerAll();
    EXPECT_TRUE(View("big-high")->visible);
    facade->HideBigBannnerAll();
    EXPECT_FALSE(View("big-high")->visible);
}

TEST_F(AdmobBannerTest, WithBigBannersOnTheyLoadThreeSecondsAfterTheSdkIsReady) {
    slots = {SlotSpec{BannerPos::Top, BannerType::MediumRectangle, false, "big", true}};
    Build([](AdmobAdsManager& m) { m.UseBigBanner = true; });
    // 2.9 s and then 3.1 s bracket the three second delay.
    Seconds(2.9);
    EXPECT_EQ(View("big-high"), nullptr);
    Seconds(0.2);
    EXPECT_NE(View("big-high"), nullptr);
}

TEST_F(AdmobBannerTest, WithoutThreeIdsOnlyTheLowUnitIsUsed) {
    slots = {SlotSpec{}};
    // The slot then starts at the low unit and makes no high view at all, so there is no higher
    // floor to fail first.
    Build([](AdmobAdsManager& m) { m.Banners[0].Banner->Use3Ids = false; });
    EXPECT_EQ(View("banner-high"), nullptr);
    ASSERT_NE(View("banner-low"), nullptr);
    View("banner-low")->Loaded();
    Frame();
    facade->ShowBannerAll();
    EXPECT_TRUE(View("banner-low")->visible);
}

}  // namespace
