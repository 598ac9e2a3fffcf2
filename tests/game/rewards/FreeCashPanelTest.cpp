/*
 * Checks the free-cash popup's countdown, stored values, sub-panels and typed titles by running it
 * in the fixture's scene. A test seeds two preferences, RewardTimer (seconds left) and
 * LastGameTime (the instant that was true), opens the popup, runs frames or moves the held wall
 * clock, and reads back texts and preferences. Frames drive the popup's own countdown and typing,
 * while Advance moves just the clock that is compared with the stored time, so the two kinds of
 * passing time are tested apart. Open must come before the helpers that read popup, and a change
 * to data needs another Load before Open.
 */
#include "game/rewards/FreeCashPanel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/NodeSkip.h"
#include "tests/game/rewards/RewardsFixture.h"

namespace {

using namespace game;
using game::test::RewardsFixture;
using std::chrono::hours;
using std::chrono::seconds;

class FreeCashPanelTest : public RewardsFixture {
  protected:
    FreeCashPanelTest() { Load(); }

    /// Opens the popup as the menu's free-cash button does (a copy of the template) and runs the
    /// frame in which it starts.
    FreeCashPanel& Open() {
        engine::GameObject& copy = eng.Instantiate(*ui.freeCashTemplate, canvas);
        popup = copy.GetComponent<FreeCashPanel>();
        // This frame already takes 0.02 s off a running countdown, which is why a stored 600 first
        // reads 09m 59s.
        Frames(1);
        return *popup;
    }
    engine::GameObject* Sub(const std::string& name) {
        for (PanelSystem& p : popup->Panels)
            if (p.panel->name == name) return p.panel;
        return nullptr;
    }
    // A missing panel gives a marker text, so it cannot pass for a title that has not typed
    // anything yet.
    std::string Title(const std::string& name) {
        for (PanelSystem& p : popup->Panels)
            if (p.panel->name == name) return TextOf(p.TitleMsg);
        return "<no panel>";
    }
    std::string Countdown() { return TextOf(popup->FreeCashTimeTxt); }
    // The path starts below the popup's root. A wrong path gives null, which Click reports as a
    // failure.
    engine::GameObject* Button(const std::string& path) {
        engine::Transform* t = popup->transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    }
    /// The stored anchor, read back.
    engine::DateTimePoint LastGameTime() {
        auto t = engine::FromStoredTicksText(prefs().GetString("LastGameTime"));
        // Unreadable text gives the default time point, which cannot equal the held clock's Now().
        return t ? *t : engine::DateTimePoint{};
    }
    /// A countdown of `left` seconds anchored now, as a closed popup leaves it.
    void StoreCountdown(float left) {
        prefs().SetFloat("RewardTimer", left);
        prefs().SetString("LastGameTime", engine::ToStoredTicksText(Now()));
    }

    FreeCashPanel* popup = nullptr;
};

TEST_F(FreeCashPanelTest, TheFirstStartStoresTheCountdownAndTheTimeAndIsCollectableAtOnce) {
    Open();
    EXPECT_EQ(prefs().GetFloat("RewardTimer"), 1800.f);
    EXPECT_EQ(LastGameTime(), Now());
    // The stored number is negative although LastGameTime() reads the same text back as the
    // present instant, so the sign is a mark and not part of the time.
    EXPECT_LT(std::stoll(prefs().GetString("LastGameTime")), 0) << "the local-time mark";
    EXPECT_TRUE(popup->canCollectReward);
    EXPECT_EQ(Countdown(), "Collect!\n100 Cash");
    Click(Button("MainPanel/CollectBtn"));
    EXPECT_EQ(prefs().GetInt("TotalCash"), 100);
}

TEST_F(FreeCashPanelTest, TheMainTitleTypesOneCharacterEveryFifthOfASecond) {
    Open();
    EXPECT_EQ(Title("MainPanel"), "") << "a wait before the first character";
    // Ten frames make 0.2 s, so the first character is due on the tenth frame after Open and the
    // ninth character on the ninetieth.
    Frames(9);
    EXPECT_EQ(Title("MainPanel"), "");
    Frames(1);
    EXPECT_EQ(Title("MainPanel"), "F");
    Frames(79);
    EXPECT_EQ(Title("MainPanel"), "Free Cas");
    Frames(1);
    EXPECT_EQ(Title("MainPanel"), "Free Cash") << "9 characters take 1.8 s";
}

TEST_F(FreeCashPanelTest, TheTitlesTypeAtTheSpeedTheDataGives) {
    data.freeCash.msgSpeed = 0.05f;
    // The constructor has already built the scene from the old data, so the new speed needs a
    // second build.
    Load();
    Open();
    Frames(1);
    EXPECT_EQ(Title("MainPanel"), "") << "still a wait before the first character";
    // 0.05 s is two and a half frames, so a wait that ends on a whole frame can take three: nine
    // characters then need 27 of these 30 frames.
    Frames(29);
    EXPECT_EQ(Title("MainPanel"), "Free Cash") << "9 characters in 0.45 s";
    Click(Button("MainPanel/OffersBtn"));
    Frames(120);
    EXPECT_EQ(Title("TapjoyPanel"), "Complete offers to earn \n Free Gold") << "36 characters in 1.8 s";
}

TEST_F(FreeCashPanelTest, ACountdownRunsOnWhileTheGameIsClosed) {
    StoreCountdown(600);
    Open();
    ASSERT_FALSE(popup->canCollectReward);
    EXPECT_EQ(Countdown(), "Collect In:\n00h 09m 59s");
    Click(Button("MainPanel/CloseBtn"));
    Frames(1);
    EXPECT_EQ(eng.FindObjectOfType<FreeCashPanel>(), nullptr) << "closing the main panel removes the popup";
    // The one frame run by Open is off the countdown; the frame that removes the popup is not.
    EXPECT_NEAR(prefs().GetFloat("RewardTimer"), 600 - 0.02f, 1e-3);
    EXPECT_EQ(LastGameTime(), Now());

    Advance(seconds(700));
    Open();
    EXPECT_TRUE(popup->canCollectReward) << "600 s left, 700 s later";
    EXPECT_EQ(Countdown(), "Collect!\n100 Cash");
}

TEST_F(FreeCashPanelTest, TheCountdownTurnsCollectableWhenItRunsOut) {
    StoreCountdown(1.f);
    Open();
    // One second is 50 frames. With the frame in Open this makes 48 and leaves about 0.04 s; four
    // more go past zero, with room for float rounding on both sides.
    Frames(47);
    EXPECT_FALSE(popup->canCollectReward);
    EXPECT_EQ(Countdown(), "Collect In:\n00h 00m 00s");
    Frames(4);
    EXPECT_TRUE(popup->canCollectReward);
    EXPECT_EQ(Countdown(), "Collect!\n100 Cash");
    EXPECT_EQ(popup->rewardTime, 0.f);
}

TEST_F(FreeCashPanelTest, CollectingStoresTheCountdownButNotTheTime) {
    Open();
    const auto firstOpened = LastGameTime();
    Advance(seconds(100));
    Click(Button("MainPanel/CollectBtn"));
    EXPECT_EQ(prefs().GetInt("TotalCash"), 100);
    EXPECT_EQ(prefs().GetFloat("RewardTimer"), 1800.f);
    EXPECT_EQ(LastGameTime(), firstOpened);
    EXPECT_FALSE(popup->canCollectReward);
    EXPECT_TRUE(Sub("TimerRewardPanel_No_Timer")->activeSelf());
    // The 66 characters take 13.2 s at 0.2 s each. The text keeps the 30m 00s of the moment of
    // collecting, however long it types.
    Seconds(20);
    EXPECT_EQ(Title("TimerRewardPanel_No_Timer"),
              "Congratulations!\n You have earned 100 Cash\nCome back in: \n 30m 00s");
    EXPECT_TRUE(Sub("MainPanel")->activeSelf()) << "the main panel stays behind";

    // The popup goes without its main panel closing: the countdown is measured from the first opening.
    eng.Destroy(&popup->gameObject());
    Frames(1);
    // The 100 s before collecting and these 1701 s make 1801 s since the stored time, just past
    // 1800. Had collecting moved the stored time, 99 s would still be left.
    Advance(seconds(1701));
    Open();
    EXPECT_TRUE(popup->canCollectReward) << "1801 s after the stored time";
}

TEST_F(FreeCashPanelTest, CollectingWhileCountingQuotesTheCountdownOfThatMoment) {
    StoreCountdown(3725);
    Open();
    // Eleven frames, counting the one in Open, take 0.22 s: 3725 s is 1h 2m 5s, and the remaining
    // 3724.78 s shows as 04s. The title keeps that figure through the 30 s it is given to type.
    Frames(10);
    Click(Button("MainPanel/CollectBtn"));
    EXPECT_EQ(prefs().GetInt("TotalCash"), 0);
    EXPECT_TRUE(Sub("TimerRewardPanel_timer_running")->activeSelf());
    Seconds(30);
    EXPECT_EQ(Title("TimerRewardPanel_timer_running"),
              "Earn 100 Cash FREE! \nCollect In:\n01h 02m 04s\n \n Watch Video or Complete offer to earn "
              "more Gold");
    Click(Button("TimerRewardPanel_timer_running/CloseBtn"));
    EXPECT_FALSE(Sub("TimerRewardPanel_timer_running")->activeSelf());
    EXPECT_TRUE(Sub("MainPanel")->activeSelf());
}

TEST_F(FreeCashPanelTest, SubPanelsTypeTheirTitlesAndReopeningDoesNotMixTwoTitles) {
    data.freeCash.rewardType = rewards::Gold;
    data.freeCash.videoReward = 250;
    Load();
    Open();
    Click(Button("MainPanel/VideoCashBtn"));
    // Leaves the first typing about one character in. If it ran on beside the second, both would
    // add to the same title.
    Seconds(0.3);
    popup->OpenPanel("VideoCashPanel");
    Seconds(10);
    EXPECT_EQ(Title("VideoCashPanel"), "Watch video to earn \n250 Gold") << "the second opening types alone";
    Click(Button("VideoCashPanel/CloseBtn"));
    Click(Button("MainPanel/OffersBtn"));
    Seconds(10);
    EXPECT_EQ(Title("TapjoyPanel"), "Complete offers to earn \n Free Gold");
    popup->OpenPanel("VideoCashPanel");
    EXPECT_FALSE(Sub("TapjoyPanel")->activeSelf()) << "one sub-panel at a time";
    popup->TJPanel(true);
    EXPECT_TRUE(Sub("TapjoyPanel")->activeSelf());
    popup->TJPanel(false);
    EXPECT_FALSE(Sub("TapjoyPanel")->activeSelf());
    // An unknown name must leave the main panel as it was.
    popup->OpenPanel("NoSuchPanel");
    EXPECT_TRUE(Sub("MainPanel")->activeSelf());
}

// The time since the stored instant is negative here and so adds to the countdown: 600 + 3600 s
// less one frame is 4199.98 s, shown as 01h 09m 59s. For a year it is 31536600 s, where
// neighbouring floats are 2 s apart, so the frame's 0.02 s is lost and 10m 00s stays.
struct SetBackCase {
    const char* what;
    std::chrono::seconds setBack;
    float stored;
    const char* shown;
};

// Whole hours, not the hours of the day. (Past about half a year a float countdown can no longer
// take a frame off; it still reads plainly.)
TEST_F(FreeCashPanelTest, AClockSetBackLengthensTheCountdownAndStillShowsItPlainly) {
    for (const SetBackCase c : {SetBackCase{"an hour", hours(1), 600, "Collect In:\n01h 09m 59s"},
                                SetBackCase{"a day", hours(24), 600, "Collect In:\n24h 09m 59s"},
                                SetBackCase{"a year", hours(24 * 365), 600, "Collect In:\n8760h 10m 00s"}}) {
        SCOPED_TRACE(c.what);
        StoreCountdown(c.stored);
        Advance(-c.setBack);
        Open();
        EXPECT_FALSE(popup->canCollectReward);
        EXPECT_EQ(Countdown(), c.shown);
        eng.Destroy(&popup->gameObject());
        Frames(1);
        // Puts the clock back where it was, so each case starts from the same instant.
        Advance(c.setBack);
    }
}

TEST_F(FreeCashPanelTest, ADamagedStoreMakesTheRewardCollectableAndTheTimeIsRewritten) {
    AIRLIFT_SKIP_UNDER_NODE("its far date is one the browser's microsecond clock can hold");
    // Text that is empty, not a number, fractional or followed by a letter, then two whole numbers
    // that give no usable time either. The countdown of 1000 s must not survive any of them.
    for (const char* stored : {"", "soon", "12.5", "638700000000000000x", "-1", "3155378975999999999"}) {
        SCOPED_TRACE(stored);
        prefs().SetFloat("RewardTimer", 1000);
        prefs().SetString("LastGameTime", stored);
        Open();
        EXPECT_TRUE(popup->canCollectReward);
        EXPECT_EQ(LastGameTime(), Now());
        eng.Destroy(&popup->gameObject());
        Frames(1);
    }
    // Here the stored time is good and the number alone is bad. Infinity never counts down to zero
    // and ordered comparisons with NaN are false, so neither would turn collectable by counting.
    for (const float stored :
         {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(stored);
        StoreCountdown(stored);
        Open();
        EXPECT_TRUE(popup->canCollectReward);
        EXPECT_EQ(Countdown(), "Collect!\n100 Cash");
        eng.Destroy(&popup->gameObject());
        Frames(1);
    }
}

TEST_F(FreeCashPanelTest, ClosingACollectablePopupKeepsTheStoredValues) {
    Open();
    const std::string time = prefs().GetString("LastGameTime");
    // The clock moves so that a rewritten time would differ from the one read before.
    Advance(seconds(50));
    popup->ClosePanel("MainPanel");
    EXPECT_EQ(prefs().GetString("LastGameTime"), time);
    EXPECT_EQ(prefs().GetFloat("RewardTimer"), 1800.f);
    // No frame has run since ClosePanel, so the call itself must have marked the object.
    EXPECT_TRUE(popup->gameObject().destroyed());
}

}  // namespace
