// The rewards as a player meets them in the menu scene: the buttons of the rewards slot open the
// daily bonus, the free-cash popup and the cash counter; with the scripted ad SDK, a completed
// rewarded video pays the screen that asked for it and no other.
#include <gtest/gtest.h>

#include "engine/ads/CallbackQueue.h"
#include "engine/ads/ScriptedAdSdk.h"
#include "game/ads/AdmobAdsManager.h"
#include "game/core/UIController.h"
#include "game/menus/VehicleSelection.h"
#include "game/rewards/FreeCashPanel.h"
#include "game/rewards/InAppManager.h"
#include "game/rewards/RewardsData.h"
#include "tests/game/menus/MenuFixture.h"

namespace {

using game::UIController;
using game::VehicleSelection;

class MenuRewardsTest : public game::test::MenuFixture {
  protected:
    /// Clicks the button at `path` under `root`, as a touch at its centre does.
    void ClickIn(engine::GameObject& root, const std::string& path) {
        engine::Transform* t = root.transform().Find(path);
        ASSERT_NE(t, nullptr) << "no '" << path << "' under '" << root.name << "'";
        std::string why;
        ASSERT_TRUE(eng().ui().Click(t->gameObject(), &why)) << "'" << path << "': " << why;
    }
    /// The shown free-cash popup (the template stays switched off).
    engine::GameObject* FreeCashPopUp() {
        auto* panel = eng().FindObjectOfType<game::FreeCashPanel>();
        return panel ? &panel->gameObject() : nullptr;
    }
    int TotalScore() { return prefs().GetInt("TotalScore"); }
    int TotalCash() { return prefs().GetInt("TotalCash"); }
};

TEST_F(MenuRewardsTest, TheFirstVisitOffersDayOneByItselfAndTheSlotsButtonsOpenEachPanel) {
    keepDailyBonus = true;
    Load("MainMenu");
    ASSERT_TRUE(Shown("DailyBonus")) << "a due bonus opens its panel 1 s after the menu starts";
    EXPECT_TRUE(ButtonOf("Day1").interactable);
    for (int day = 2; day <= 7; ++day)
        EXPECT_FALSE(ButtonOf("Day" + std::to_string(day)).interactable) << day;
    Press("Day1");
    const int dayOne = game::RewardsData::Shared().dailyAmounts[0];
    EXPECT_EQ(TotalCash(), dayOne);
    Frames(1);
    EXPECT_EQ(TextOf("TotalCashText"), std::to_string(dayOne)) << "the menu shows the new balance";
    CloseDailyBonus();
    ASSERT_FALSE(Shown("DailyBonus"));

    for (const char* name : {"DailyBonusBtn", "FreeCashBtn", "GetCashBtn"})
        EXPECT_EQ(Obj(name).transform().parent()->gameObject().name, "RewardsSlot") << name;

    Press("DailyBonusBtn");
    EXPECT_TRUE(Shown("DailyBonus"));
    EXPECT_FALSE(ButtonOf("Day1").interactable) << "taken today: the panel only shows progress";
    EXPECT_FALSE(ButtonOf("Day2").interactable);
    CloseDailyBonus();

    Press("FreeCashBtn");
    Frames(1);
    engine::GameObject* popup = FreeCashPopUp();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->activeInHierarchy());
    EXPECT_TRUE(popup->transform().Find("MainPanel")->gameObject().activeInHierarchy());
    Get<UIController>().FreeCashBtnClicked();
    EXPECT_EQ(FreeCashPopUp(), popup) << "one popup at a time";
    ClickIn(*popup, "MainPanel/CloseBtn");
    Frames(1);
    EXPECT_EQ(eng().FindObjectOfType<game::FreeCashPanel>(), nullptr) << "closing its main panel removes it";

    prefs().SetInt("TotalScore", 4321);
    Press("GetCashBtn");
    Frames(1);
    ASSERT_TRUE(Shown("CashCounter"));
    EXPECT_EQ(TextOf("TotalCashTxt"), "4321");
    ClickIn(Obj("CashCounter"), "BackBtn");
    EXPECT_FALSE(Shown("CashCounter"));
    EXPECT_TRUE(Shown("MainScreen"));
}

/// The menu with the run's ads built from the game's ad configuration, on the scripted SDK.
class MenuVideoTest : public MenuRewardsTest {
  protected:
    static constexpr const char* kVideoUnit = "sim/rewarded-high";

    MenuVideoTest() {
        engine::ads::CallbackQueue::Main().Drain();
        engine::ads::AdSdk::Install(&sdk);
    }
    ~MenuVideoTest() override {
        // The run's ads survive scene loads; they go before the SDK they call.
        if (game::AdmobAdsManager::Instance) eng().Destroy(&game::AdmobAdsManager::Instance->gameObject());
        Frames(1);
        engine::ads::AdSdk::Install(nullptr);
        engine::ads::CallbackQueue::Main().Drain();
    }

    void LoadWithAds() {
        Load("MainMenu");
        ASSERT_NE(game::AdmobAdsManager::Instance, nullptr) << "the menu builds the run's ads";
        sdk.CompleteInit();
        Seconds(5.1);
    }
    std::shared_ptr<engine::ads::ScriptedAd> ReadyVideo() {
        const int i = sdk.Pending(kVideoUnit);
        EXPECT_GE(i, 0) << "no open load of " << kVideoUnit;
        if (i < 0) return nullptr;
        auto ad = sdk.Fill(static_cast<size_t>(i));
        Frames(1);
        return ad;
    }
    /// Plays the shown ad to its close; `earned` says whether the SDK reported the reward. Then long
    /// enough for every payment effect (0.9 s flights) to end.
    void Watch(engine::ads::ScriptedAd* ad, bool earned) {
        ASSERT_NE(ad, nullptr);
        ASSERT_EQ(ad->shows, 1) << ad->unitId << " was not shown";
        ad->Opened();
        if (earned) ad->Earn();
        ad->Closed();
        Frames(2);
        Seconds(1.5);
    }

    engine::ads::ScriptedAdSdk sdk;
};

TEST_F(MenuVideoTest, EachVisitToTheMenuShowsTheBanner) {
    LoadWithAds();
    engine::ads::ScriptedBanner* banner = sdk.BannerOf("sim/banner-top-high");
    ASSERT_NE(banner, nullptr) << "the run's ads request the banner once the SDK is ready";
    banner->Loaded();
    Frames(1);
    const int shows = banner->shows;
    Load("MainMenu");
    EXPECT_EQ(banner->shows, shows + 1) << "the menu asks for its banner when it starts";
}

// Who is paid for a completion: the hangar's video cash and the cash counter's named pack for every
// completion while they exist, whoever asked; the free-cash video and the one-visit unlock only for
// the video they asked for.
TEST_F(MenuVideoTest, ACompletionPaysTheScreensThatPayForEveryVideoAndOnlyTheAskerOfTheRest) {
    UIController::SelectedLevel = 3;  // the hangar pays 1000 a video
    prefs().SetInt("TotalScore", 200);
    LoadWithAds();
    VehicleSelection& hangar = Get<VehicleSelection>();
    const int pack1 = game::RewardsData::Shared().packs.at(0).amount;
    const int videoReward = game::RewardsData::Shared().freeCash.videoReward;
    constexpr int kHangarCash = 1000;

    // The cash counter stays open throughout; its pack is named by its first video.
    Press("GetCashBtn");
    Frames(1);
    auto counterVideo = ReadyVideo();
    ClickIn(Obj("CashCounter"), "Pack1");
    Watch(counterVideo.get(), true);
    int score = 200 + pack1 + kHangarCash;
    EXPECT_EQ(TotalScore(), score) << "the counter's pack, and the hangar's cash for any video";
    EXPECT_EQ(hangar.cachedCash(), 200 + kHangarCash) << "the hangar counts what it paid";

    // The free-cash video pays the popup; the counter and the hangar pay again.
    Get<UIController>().FreeCashBtnClicked();
    Frames(1);
    engine::GameObject* popup = FreeCashPopUp();
    ASSERT_NE(popup, nullptr);
    ClickIn(*popup, "MainPanel/VideoCashBtn");
    auto freeCashVideo = ReadyVideo();
    ClickIn(*popup, "VideoCashPanel/WatchBtn");
    const int cashBefore = TotalCash();
    Watch(freeCashVideo.get(), true);
    EXPECT_EQ(TotalCash(), cashBefore + videoReward);
    score += pack1 + kHangarCash;
    EXPECT_EQ(TotalScore(), score);
    ClickIn(*popup, "VideoCashPanel/CloseBtn");
    ClickIn(*popup, "MainPanel/CloseBtn");
    Frames(1);

    // The hangar's own cash video: the free cash did not ask again, so it is not paid.
    auto hangarVideo = ReadyVideo();
    hangar.CashOnVideo();
    Watch(hangarVideo.get(), true);
    score += pack1 + kHangarCash;
    EXPECT_EQ(TotalScore(), score);
    EXPECT_EQ(TextOf("GetCashText"), "Get 1000 CASH");
    EXPECT_EQ(TotalCash(), cashBefore + videoReward) << "the free cash did not ask again";

    // A video closed early pays nobody.
    auto skipped = ReadyVideo();
    hangar.CashOnVideo();
    Watch(skipped.get(), false);
    EXPECT_EQ(TotalScore(), score);

    // The one-visit unlock is granted by its own video, which pays no hangar cash.
    VehicleSelection::Counter = 2;
    ASSERT_EQ(prefs().GetInt("Vehicle_2"), 0);
    auto unlockVideo = ReadyVideo();
    hangar.UnlockForSessionByVideo();
    EXPECT_EQ(prefs().GetInt("Vehicle_2"), 0) << "nothing before the video completes";
    Watch(unlockVideo.get(), true);
    EXPECT_EQ(prefs().GetInt("Vehicle_2"), 1);
    score += pack1;
    EXPECT_EQ(TotalScore(), score) << "the counter still pays its pack; the hangar's cash does not";
}

TEST_F(MenuVideoTest, AScreenThatAskedAndWentAwayIsNotPaidAndNoAskerOnlyScreenIsPaidInstead) {
    LoadWithAds();
    Press("GetCashBtn");
    Frames(1);
    ClickIn(Obj("CashCounter"), "Pack1");  // nothing ready: the pack is named, no video shows
    Get<UIController>().FreeCashBtnClicked();
    Frames(1);
    engine::GameObject* popup = FreeCashPopUp();
    ASSERT_NE(popup, nullptr);
    ClickIn(*popup, "MainPanel/VideoCashBtn");
    auto video = ReadyVideo();
    ClickIn(*popup, "VideoCashPanel/WatchBtn");
    ClickIn(*popup, "VideoCashPanel/CloseBtn");
    ClickIn(*popup, "MainPanel/CloseBtn");
    Frames(1);
    const int cash = TotalCash();
    Watch(video.get(), true);
    EXPECT_EQ(TotalCash(), cash) << "the popup that asked is gone, and nobody else claims its video";
}

}  // namespace
