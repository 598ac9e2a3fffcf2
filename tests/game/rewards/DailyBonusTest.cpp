/*
 * Plays visits to the menu against a clock the tests can move and checks when the daily bonus is
 * offered, what it pays and how the seven-day cycle advances. The state lives in preferences:
 * HasLogin marks that a bonus was ever taken, CurrentGiftCollected is the index of the next day,
 * and LoginDayTime is the moment the wait is measured from. A load runs the check that sets
 * bonusDue; the panel opens one second later and enables the button of that day. Taking the bonus
 * pays, moves the index and restarts the clock.
 */
#include "game/rewards/DailyBonusUiController.h"

#include <gtest/gtest.h>

#include <limits>

#include "game/rewards/CheckDailyBonuns.h"
#include "tests/NodeSkip.h"
#include "tests/game/rewards/RewardsFixture.h"

namespace {

using namespace game;
using game::test::RewardsFixture;
using std::chrono::hours;
using std::chrono::seconds;

class DailyBonusTest : public RewardsFixture {
  protected:
    /// The store of a player whose last bonus was taken now, with `next` the next day to take.
    void TookABonusNow(int next) {
        prefs().SetInt("HasLogin", 0);
        prefs().SetInt("CurrentGiftCollected", next);
        prefs().SetString("LoginDayTime", engine::ToLocalDateText(Now()));
    }
    engine::Button& Day(int k) {
        return *ui.dayButtons[static_cast<size_t>(k)]->GetComponent<engine::Button>();
    }
    bool Taken(int k) {
        // Children are read by position: 0 is the taken mark and 1 the amount, so reordering a day
        // button's children breaks these helpers.
        return ui.dayButtons[static_cast<size_t>(k)]->transform().GetChild(0).gameObject().activeSelf();
    }
    std::string Amount(int k) {
        return TextOf(ui.dayButtons[static_cast<size_t>(k)]
                          ->transform()
                          .GetChild(1)
                          .gameObject()
                          .GetComponent<engine::Text>());
    }
    /// Index of the one enabled day button, -1 for none, -2 for more than one.
    int EnabledDay() {
        int found = -1;
        // A first enabled button stores its index; a second turns that into -2, which stays
        // because it is no longer -1.
        for (int k = 0; k < 7; ++k)
            if (Day(k).interactable) found = found == -1 ? k : -2;
        return found;
    }
};

TEST_F(DailyBonusTest, FirstLaunchOffersDayOneAfterOneSecondWithEveryAmountShown) {
    Load();
    EXPECT_EQ(prefs().GetString("LoginDayTime"), engine::ToLocalDateText(Now()))
        << "the first check starts the clock";
    // Showing the offer must not count as taking it, so the key is still absent.
    EXPECT_FALSE(prefs().HasKey("HasLogin"));
    // One second is 50 frames here: the panel is still closed after 49 and opens on the next.
    Frames(49);
    EXPECT_FALSE(ui.dailyBonus->activeSelf());
    Frames(1);
    ASSERT_TRUE(ui.dailyBonus->activeSelf()) << "1 s after the menu starts";
    EXPECT_EQ(EnabledDay(), 0);
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(Amount(k), "X" + std::to_string((k + 1) * 10));
        EXPECT_FALSE(Taken(k));
    }
}

struct DueCase {
    const char* what;
    std::chrono::seconds sinceLastBonus;
    bool due;
};

TEST_F(DailyBonusTest, ABonusIsDueOnlyOnceMoreThan24HoursHavePassed) {
    // The limit is strict: exactly 24 hours is not enough, one second more is. A clock set back
    // gives a negative wait, which is never due, however large.
    for (const DueCase c :
         {DueCase{"an hour later", hours(1), false}, DueCase{"exactly a day later", hours(24), false},
          DueCase{"a moment after a day", hours(24) + seconds(1), true},
          DueCase{"a week later", hours(24 * 7), true}, DueCase{"clock set back an hour", -hours(1), false},
          DueCase{"clock set back two days", -hours(48), false}}) {
        SCOPED_TRACE(c.what);
        TookABonusNow(2);
        Advance(c.sinceLastBonus);
        Load();
        EXPECT_EQ(ui.dailyBonusCheck->bonusDue, c.due);
        // Waits past the one-second delay, so that a closed panel means no offer and not merely
        // one that has yet to appear.
        Seconds(1.2);
        EXPECT_EQ(ui.dailyBonus->activeSelf(), c.due);
        if (c.due) {
            EXPECT_EQ(EnabledDay(), 2) << "the next day of the cycle, however long the player stayed away";
        }
    }
}

TEST_F(DailyBonusTest, TakingABonusPaysItsAmountAdvancesTheCycleAndRestartsTheClock) {
    TookABonusNow(2);
    prefs().SetInt("TotalCash", 1000);
    Advance(hours(30));
    Load();
    Seconds(1);
    ASSERT_EQ(EnabledDay(), 2);
    EXPECT_TRUE(Taken(0) && Taken(1) && !Taken(2)) << "the days taken in this cycle carry their mark";
    Click(ui.dayButtons[2]);
    // Index 2 is the third day and pays (2 + 1) * 10 = 30 on top of 1000.
    EXPECT_EQ(prefs().GetInt("TotalCash"), 1030);
    EXPECT_EQ(prefs().GetInt("CurrentGiftCollected"), 3);
    EXPECT_EQ(prefs().GetString("LoginDayTime"), engine::ToLocalDateText(Now()));
    EXPECT_TRUE(Taken(2));
    EXPECT_EQ(EnabledDay(), -1);
    std::string why;
    EXPECT_FALSE(eng.ui().Click(*ui.dayButtons[2], &why)) << "one bonus per day";
    EXPECT_EQ(prefs().GetInt("TotalCash"), 1030);

    // Back a day later (just not more): nothing; a moment later the next day.
    Advance(hours(24));
    Load();
    EXPECT_FALSE(ui.dailyBonusCheck->bonusDue);
    Advance(seconds(1));
    Load();
    Seconds(1);
    EXPECT_EQ(EnabledDay(), 3);
}

TEST_F(DailyBonusTest, TakingDaySevenPaysEntrySixAndStartsTheCycleAgain) {
    // Index 6 is the last day of the cycle. It pays 70, and the stored index wraps to 0, so the
    // next visit shows no marks and offers day one.
    TookABonusNow(6);
    Advance(hours(25));
    Load();
    Seconds(1);
    ASSERT_EQ(EnabledDay(), 6);
    Click(ui.dayButtons[6]);
    EXPECT_EQ(prefs().GetInt("TotalCash"), 70);
    EXPECT_EQ(prefs().GetInt("CurrentGiftCollected"), 0);
    Advance(hours(25));
    Load();
    Seconds(1);
    EXPECT_EQ(EnabledDay(), 0);
    for (int k = 0; k < 7; ++k) EXPECT_FALSE(Taken(k)) << k;
}

TEST_F(DailyBonusTest, AnOfferedBonusLeftUntakenIsOfferedOnEveryLaterVisit) {
    TookABonusNow(4);
    Advance(hours(26));
    for (int visit = 0; visit < 3; ++visit) {
        SCOPED_TRACE(visit);
        Load();
        Seconds(1);
        EXPECT_EQ(EnabledDay(), 4);
        // The visits come 26, 27 and 28 hours after the last bonus. Looking at the offer moves
        // neither the clock nor the index, so day index 4 stays on offer.
        Advance(hours(1));
    }
    // Before the first bonus ever, every visit offers day 1 and moves the clock to it.
    prefs().DeleteAll();
    for (int visit = 0; visit < 2; ++visit) {
        Load();
        Seconds(1);
        EXPECT_EQ(EnabledDay(), 0);
        EXPECT_EQ(prefs().GetString("LoginDayTime"), engine::ToLocalDateText(Now()));
        Advance(hours(1));
    }
}

TEST_F(DailyBonusTest, OpenedWhenNothingIsDueThePanelOnlyShowsProgress) {
    TookABonusNow(3);
    Load();
    Seconds(2);
    EXPECT_FALSE(ui.dailyBonus->activeSelf());
    // Opened by hand, with no bonus due. The stored index 3 means entries 0 to 2 carry their mark,
    // and no button may be enabled.
    ui.dailyBonus->SetActive(true);
    EXPECT_EQ(EnabledDay(), -1);
    for (int k = 0; k < 7; ++k) EXPECT_EQ(Taken(k), k < 3) << k;
    Click(ui.dailyBonus->transform().Find("CloseBtn")
              ? &ui.dailyBonus->transform().Find("CloseBtn")->gameObject()
              : nullptr);
    EXPECT_FALSE(ui.dailyBonus->activeSelf());
}

TEST_F(DailyBonusTest, TheCoinEffectSitsOnTheButtonForTwoSecondsAndItsSoundIgnoresTheSoundSwitch) {
    prefs().SetInt("sound", 1);
    Load();
    Seconds(1);
    game.audio().Mark();
    Click(ui.dayButtons[0]);
    EXPECT_TRUE(game.audio().PlayedSinceMark("coin"));
    engine::Transform& button = ui.dayButtons[0]->transform();
    ASSERT_EQ(button.childCount(), 4u) << "mark, amount, caption and the effect";
    // The effect is added behind the button's own three children. After it is removed only the
    // child count is read, since the reference must not be used any more.
    engine::GameObject& effect = button.GetChild(3).gameObject();
    EXPECT_EQ(effect.name, "CoinsEffect");
    EXPECT_TRUE(effect.activeInHierarchy());
    Frames(99);
    EXPECT_FALSE(effect.destroyed());
    Frames(1);
    EXPECT_EQ(button.childCount(), 3u) << "removed 2 s later";
}

TEST_F(DailyBonusTest, AStoredDateThatCannotBeReadMakesTheBonusDueAndIsRewritten) {
    AIRLIFT_SKIP_UNDER_NODE("its far date is one the browser's microsecond clock can hold");
    for (const char* stored : {"", "yesterday", "12/24/2026 10:00:00 AM", "2026-02-30 10:00:00",
                               "9999-12-31 23:59:59", "0001-01-01 00:00:00"}) {
        SCOPED_TRACE(stored);
        // This sets the clock to now, with which nothing would be due, so the offer can only come
        // from the date text stored next.
        TookABonusNow(1);
        prefs().SetString("LoginDayTime", stored);
        Load();
        EXPECT_TRUE(ui.dailyBonusCheck->bonusDue);
        EXPECT_EQ(prefs().GetString("LoginDayTime"), engine::ToLocalDateText(Now()));
        Seconds(1);
        EXPECT_EQ(EnabledDay(), 1);
    }
}

TEST_F(DailyBonusTest, AStoredDayOutsideTheCycleStartsANewOne) {
    // Valid indices run from 0 to 6, so 7 is the first one past the end. Each of these values is
    // treated as day index 0, and taking that bonus stores a normal index of 1 again.
    for (const int stored : {-1, 7, 1000, std::numeric_limits<int>::max()}) {
        SCOPED_TRACE(stored);
        TookABonusNow(stored);
        Advance(hours(25));
        Load();
        Seconds(1);
        EXPECT_EQ(EnabledDay(), 0);
        for (int k = 0; k < 7; ++k) EXPECT_FALSE(Taken(k)) << k;
        Click(ui.dayButtons[0]);
        EXPECT_EQ(prefs().GetInt("CurrentGiftCollected"), 1);
    }
}

TEST_F(DailyBonusTest, ABonusOnAFullBalanceStopsAtTheIntLimit) {
    // Day one pays 10 but only 5 fit below the limit. A plain int addition would overflow, so the
    // balance has to stop at the maximum.
    prefs().SetInt("TotalCash", std::numeric_limits<int>::max() - 5);
    Load();
    Seconds(1);
    Click(ui.dayButtons[0]);
    EXPECT_EQ(prefs().GetInt("TotalCash"), std::numeric_limits<int>::max());
}

TEST_F(DailyBonusTest, WithoutTheCheckThePanelDoesNothing) {
    Load();
    eng.Destroy(&ui.dailyBonusCheck->gameObject());
    Frames(1);
    ui.dailyBonus->SetActive(true);
    EXPECT_EQ(EnabledDay(), -1);
    // Called directly because no button is enabled. Without the check it must not record a bonus,
    // so HasLogin stays absent.
    ui.dailyBonusPanel->RewardCollected_Day1();
    EXPECT_FALSE(prefs().HasKey("HasLogin"));
    EXPECT_EQ(Amount(0), "") << "no set-up without the check";
}

}  // namespace
