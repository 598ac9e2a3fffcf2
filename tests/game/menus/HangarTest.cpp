// The hangar of the real menu scene: paging, locks and buttons by ownership, buying, cash by video,
// the unlock for one visit, and upgrades with their checks and charge.
#include <gtest/gtest.h>

#include "game/core/PrefKeys.h"
#include "game/core/UIController.h"
#include "game/menus/VehicleSelection.h"
#include "game/menus/VehicleStatsManager.h"
#include "game/menus/VehicleUpgrade.h"
#include "game/scenes/GamePlayData.h"
#include "tests/game/menus/MenuFixture.h"

namespace {

using game::UIController;
using game::VehicleSelection;

// Opens the hangar through the menu's own button, and looks the hangar up anew on each call. That
// matters because several tests load the menu more than once, and a kept reference would point
// into an earlier load.
class HangarTest : public game::test::MenuFixture {
  protected:
    // Stored values that a test depends on, such as ownership, balance and upgrade levels, are
    // written before this call. The last frame lets the hangar draw itself from them.
    void Open() {
        Load("MainMenu");
        Press("HangarBtn");
        Frames(1);
    }
    VehicleSelection& hangar() { return Get<VehicleSelection>(); }
    int Count() { return static_cast<int>(hangar().vehicleList.size()); }
    // Prices come from the shared game data, so the tests follow the table when it changes.
    int Price(int i) { return game::GamePlayData::Shared().helicopters[i].price; }
    bool ModelShown(int i) { return hangar().vehicleList[i]->activeSelf(); }
};

TEST_F(HangarTest, PagingWrapsBothWaysAndSelectsTheShownHelicopter) {
    Open();
    // With a single helicopter both arrows would lead back to it, and the step to index 1 below
    // could not happen.
    ASSERT_GE(Count(), 2);
    const int last = Count() - 1;
    Press("LeftArrow");
    EXPECT_EQ(VehicleSelection::Counter, last);
    // Paging stores the selection even for a helicopter that is not owned, as the last one is on a
    // fresh store.
    EXPECT_EQ(prefs().GetInt("SelectedVehicle"), last);
    EXPECT_TRUE(ModelShown(last));
    Press("RightArrow");
    EXPECT_EQ(VehicleSelection::Counter, 0);
    EXPECT_EQ(prefs().GetInt("SelectedVehicle"), 0);
    Press("RightArrow");
    EXPECT_EQ(VehicleSelection::Counter, 1);
    EXPECT_FALSE(ModelShown(0));
}

TEST_F(HangarTest, LocksAndButtonsFollowOwnership) {
    // The key is written with three e's wherever the upgrade level is stored; another spelling
    // would set a level the hangar does not read. Level 4 is the top of the track, so helicopter 0
    // is full and helicopter 1 is halfway.
    prefs().SetInt(game::keys::Upgrade("SpeeedUpgrade", 0), 4);
    prefs().SetInt(game::keys::Upgrade("SpeeedUpgrade", 1), 2);
    Open();
    EXPECT_EQ(prefs().GetInt("Vehicle_0"), 1);
    // The default of -1 tells a stored 0 from a missing key: opening the hangar must write the 0
    // for each locked helicopter.
    for (int i = 1; i < Count(); ++i) EXPECT_EQ(prefs().GetInt("Vehicle_" + std::to_string(i), -1), 0) << i;
    EXPECT_FALSE(Obj("Thumb_0").transform().Find("Lock")->gameObject().activeSelf());
    EXPECT_TRUE(Obj("Thumb_1").transform().Find("Lock")->gameObject().activeSelf());

    // Owned: continue, no lock, no buy; the speed track at its top has its plus button off.
    EXPECT_TRUE(Shown("ContinueBtn"));
    EXPECT_FALSE(Shown("CenterLock"));
    EXPECT_FALSE(Shown("BuyBtn"));
    EXPECT_FALSE(ButtonOf("SpeedPlus").interactable);
    EXPECT_TRUE(ButtonOf("RotatePlus").interactable);

    // Locked: lock and buy, no continue, every plus button off; the price and the lit steps show.
    Press("Thumb_1");
    Frames(1);
    EXPECT_EQ(prefs().GetInt("SelectedVehicle"), 1);
    EXPECT_FALSE(Shown("ContinueBtn"));
    EXPECT_TRUE(Shown("CenterLock"));
    EXPECT_TRUE(Shown("BuyBtn"));
    EXPECT_EQ(TextOf("PriceText"), std::to_string(Price(1)));
    auto* record = hangar().ShownRecord();
    ASSERT_NE(record, nullptr);
    for (const auto* plus :
         {record->gameCarData.vehicleSpeedPlusButton, record->gameCarData.vehicleRotateSpeedPlusButton,
          record->gameCarData.vehicleHeightPlusButton})
        EXPECT_FALSE(plus->interactable);
    // At level 2 the steps with index 0 and 1 are lit and index 2 is not. The price shown is that
    // of the next step, so it is also read at index 2.
    EXPECT_TRUE(record->vehicleSpeedButtons[1]->interactable);
    EXPECT_FALSE(record->vehicleSpeedButtons[2]->interactable);
    EXPECT_EQ(record->vehicleSpeedPrice->text, std::to_string(record->requireSpeedUpgradeCash[2]));
}

TEST_F(HangarTest, BuyingAtExactlyTheBalanceOwnsItAndShortCashChangesNothing) {
    // The balance is the price plus this amount: exactly enough in the first pass, one short in
    // the second.
    for (const int extra : {0, -1}) {
        SCOPED_TRACE(extra);
        // The first pass ends with the helicopter bought, so ownership has to be taken back before
        // the second.
        prefs().SetInt("Vehicle_1", 0);
        prefs().SetInt("TotalScore", Price(1) + extra);
        Open();
        Press("Thumb_1");
        Press("BuyBtn");
        Frames(1);
        if (extra == 0) {
            EXPECT_EQ(prefs().GetInt("TotalScore"), 0);
            EXPECT_EQ(prefs().GetInt("Vehicle_1"), 1);
            EXPECT_TRUE(Shown("PurchaseSuccessPanel"));
            EXPECT_TRUE(Shown("ContinueBtn"));
            EXPECT_EQ(TextOf("HangarCash"), "0");
        } else {
            EXPECT_EQ(prefs().GetInt("TotalScore"), Price(1) - 1);
            EXPECT_EQ(prefs().GetInt("Vehicle_1"), 0);
            EXPECT_TRUE(Shown("HeliPurchasePanel"));
            // The refused purchase brings up the offer panel, and the model is hidden while it is
            // there.
            EXPECT_FALSE(ModelShown(1));
        }
    }
}

// Follows the text and the payment for each selected level. At level 3 the text reads 10000 before
// the video and 1000 after it, and 1000 is what reaches the balance, taking it from 200 to 1200.
TEST_F(HangarTest, CashByVideoPaysByTheSelectedLevel) {
    struct Case {
        int level;
        const char* offer;
        const char* reward;
        int pay;
        bool button;
    };
    // Level 1 pays although its button is hidden, and level 12 lies beyond the table, with empty
    // texts and no pay.
    const Case cases[] = {{1, "Get 5000 CASH", "Get 500 CASH", 500, false},
                          {2, "Get 7000 CASH", "Get 700 CASH", 700, true},
                          {3, "Get 10000 CASH", "Get 1000 CASH", 1000, true},
                          {4, "Get 12000 CASH", "Get 1200 CASH", 1200, true},
                          {5, "Get 15000 CASH", "Get 1500 CASH", 1500, true},
                          {6, "Get 18000 CASH", "Get 1800 CASH", 1800, true},
                          {7, "Get 20000 CASH", "Get 2000 CASH", 2000, true},
                          {8, "Get 25000 CASH", "Get 2500 CASH", 2500, true},
                          {9, "Get 28000 CASH", "Get 2800 CASH", 2800, true},
                          {10, "Get 30000 CASH", "Get 3000 CASH", 3000, true},
                          {12, "", "", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // The reset comes before the level is chosen, so it cannot undo the choice.
        engine::RunState::ResetAll();
        UIController::SelectedLevel = c.level;
        prefs().SetInt("TotalScore", 200);
        Open();
        Frames(1);
        EXPECT_EQ(TextOf("GetCashText"), c.offer);
        EXPECT_EQ(Obj("WatchVideoCashBtn").activeSelf(), c.button);
        // The panel and the video's completion are called directly, so the payment is checked even
        // for levels whose button is not shown.
        hangar().ShowHeliPurchasePanel();
        hangar().OnRewardedVideoCompleted();
        EXPECT_EQ(prefs().GetInt("TotalScore"), 200 + c.pay);
        // The hangar keeps its own copy of the balance, which has to move together with the stored
        // one.
        EXPECT_EQ(hangar().cachedCash(), 200 + c.pay);
        EXPECT_EQ(TextOf("GetCashText"), c.reward);
        EXPECT_FALSE(Shown("HeliPurchasePanel"));
        EXPECT_TRUE(Shown("CashParticle"));
        // The cash effect switches itself off after about a second; the wait goes slightly past
        // that.
        Seconds(1.05);
        EXPECT_FALSE(Shown("CashParticle"));
    }
}

TEST_F(HangarTest, TheOfferQuestionKeepsItsTwoSpaces) {
    UIController::SelectedLevel = 3;
    Open();
    Press("Thumb_1");
    Press("BuyBtn");
    Frames(1);
    const engine::Text* question = hangar().rewardCashText;
    ASSERT_NE(question, nullptr);
    // Compared character by character: the two spaces before "Get" are part of the expected text,
    // and the amount is the offer for level 3.
    EXPECT_EQ(question->text, "Do You Really Want to  Get 10000 CASH by watching a rewarded video");
}

TEST_F(HangarTest, TheOneVisitUnlockLocksAgainOnContinueAndKeepsTheSelection) {
    Open();
    Press("Thumb_2");
    Frames(1);
    Press("BuyBtn");
    Press("TryHeliBtn");
    // The try is paid for by a video; with no ads the video button only says there is none.
    Press("SessionVideoBtn");
    Frames(1);
    EXPECT_EQ(prefs().GetInt("Vehicle_2"), 0);
    EXPECT_TRUE(Shown("NoVideoForCashReward"));
    EXPECT_EQ(eng().FindIncludingInactive("SessionUnlockBtn"), nullptr)
        << "no free way to the one-visit unlock";
    hangar().UnlockHeliForOneSession();  // as the video's completion grants it
    Frames(1);
    // The unlock for one visit uses the same key as a purchase, so until the player continues the
    // helicopter counts as owned.
    EXPECT_EQ(prefs().GetInt("Vehicle_2"), 1);
    EXPECT_TRUE(Shown("ContinueBtn"));
    Press("ContinueBtn");
    // Continuing writes the 0 back but leaves the selection and the counter on helicopter 2, so
    // the mission can still be flown with it.
    EXPECT_EQ(prefs().GetInt("Vehicle_2"), 0);
    EXPECT_EQ(prefs().GetInt("SelectedVehicle"), 2);
    EXPECT_EQ(VehicleSelection::Counter, 2);
    EXPECT_TRUE(Shown("ModePanel")) << "continue leads on to the mission modes";
}

// When the player continues, helicopter 1 is on show and bought, while helicopter 2 holds the
// temporary unlock. The relock must go by the helicopter that was unlocked, not by the one on
// show, or the purchase would be lost.
TEST_F(HangarTest, AHelicopterBoughtAfterAOneVisitUnlockStaysOwned) {
    prefs().SetInt("TotalScore", Price(1));
    Open();
    Press("Thumb_2");
    hangar().UnlockHeliForOneSession();
    Press("Thumb_1");
    Press("BuyBtn");
    Press("SuccessOkBtn");
    Press("ContinueBtn");
    EXPECT_EQ(prefs().GetInt("Vehicle_1"), 1);
    EXPECT_EQ(prefs().GetInt("Vehicle_2"), 0);
}

// Adds access to the upgrade component, looked up anew on each call like the hangar, since the
// table below reloads the menu for each row.
class UpgradeTest : public HangarTest {
  protected:
    game::VehicleStatsManager& upgrades() { return Get<game::VehicleStatsManager>(); }
};

TEST_F(UpgradeTest, ChecksCashThenRankThenTheTopLevelAndChargesThePriceShown) {
    const auto& kestrel = game::GamePlayData::Shared().helicopters[1];
    // Guarantees that one rank below the requirement is still a rank of at least 1 in the cases
    // that fall short.
    ASSERT_GT(kestrel.requireLevelToUpgrade, 1);
    const int p0 = kestrel.speedUpgradeCash[0];
    struct Case {
        const char* what;
        int balance, rank, level;
        int levelAfter, balanceAfter;
        const char* panel;
    };
    const int need = kestrel.requireLevelToUpgrade;
    // The price is indexed by the current level: going from 0 to 1 costs entry 0, and from 3 to 4
    // costs entry 3. Cash is checked before rank, so a player short of both sees the cash panel.
    // At level 4 nothing is charged and no panel opens, marked by the null name, although the
    // balance is large.
    const Case cases[] = {
        {"enough cash and rank", p0 + 50, need, 0, 1, 50, "UpgradeSuccessPanel"},
        {"exactly the price", p0, need, 0, 1, 0, "UpgradeSuccessPanel"},
        {"short of cash", p0 - 1, need, 0, 0, p0 - 1, "NoCashPanel"},
        {"short of cash and of rank: cash first", 0, need - 1, 0, 0, 0, "NoCashPanel"},
        {"rank too low", p0 + 50, need - 1, 0, 0, p0 + 50, "NoLevelPanel"},
        {"third step", kestrel.speedUpgradeCash[3], need, 3, 4, 0, "UpgradeSuccessPanel"},
        {"at the top", 100000, need, 4, 4, 100000, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::RunState::ResetAll();
        prefs().SetInt("TotalScore", c.balance);
        prefs().SetInt("XPLevel", c.rank);
        // Owned from the start, because a locked helicopter has its plus buttons off.
        prefs().SetInt("Vehicle_1", 1);
        prefs().SetInt("SpeeedUpgrade1", c.level);
        prefs().SetInt("SpeeedUpgrade0", 0);
        Open();
        Press("Thumb_1");
        Frames(1);
        // Called directly and not through the plus button, which is off at the top level, so that
        // the method's own check for that level is exercised too.
        upgrades().UpgradeSpeed();
        EXPECT_EQ(prefs().GetInt("SpeeedUpgrade1"), c.levelAfter);
        EXPECT_EQ(prefs().GetInt("TotalScore"), c.balanceAfter);
        EXPECT_EQ(prefs().GetInt("SpeeedUpgrade0"), 0) << "other helicopters keep their levels";
        for (const char* panel : {"UpgradeSuccessPanel", "NoCashPanel", "NoLevelPanel"})
            EXPECT_EQ(Shown(panel), c.panel && std::string(panel) == c.panel) << panel;
        if (c.panel && std::string(c.panel) == "NoLevelPanel") {
            EXPECT_EQ(upgrades().noLevelText->text,
                      "You Need Level " + std::to_string(need) + " To Upgrade This Helicopter");
        }
        // True just for the rows where the upgrade went through. The price text must then show the
        // next step, and the step just bought must be lit: going from 0 to 1 lights index 0 and
        // shows price entry 1.
        if (c.levelAfter == c.level + 1) {
            const auto* record = hangar().ShownRecord();
            EXPECT_EQ(record->vehicleSpeedPrice->text,
                      std::to_string(kestrel.speedUpgradeCash[c.levelAfter]));
            EXPECT_TRUE(record->vehicleSpeedButtons[c.level]->interactable);
        }
    }
}

TEST_F(UpgradeTest, StoredValuesOutsideTheirRangeAreHeldInIt) {
    // A stored 9 is treated as 4, the top, so price entry 4 shows and the plus button is off. A
    // stored -3 is treated as 0 and shows price entry 0. Without the limits both would index
    // outside the price lists.
    prefs().SetInt("SpeeedUpgrade0", 9);
    prefs().SetInt("heightUpgrade0", -3);
    prefs().SetInt("TotalScore", 100000);
    Open();
    Frames(1);
    const auto* record = hangar().ShownRecord();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->vehicleSpeedPrice->text, std::to_string(record->requireSpeedUpgradeCash[4]));
    EXPECT_FALSE(record->gameCarData.vehicleSpeedPlusButton->interactable);
    EXPECT_EQ(record->vehicleHeightPrice->text, std::to_string(record->requireHeightUpgradeCash[0]));
    // An index past the end of the list is ignored, and the helicopter on show stays selected.
    hangar().DirectVehicleShow(99);
    EXPECT_EQ(VehicleSelection::Counter, 0);
}

}  // namespace
