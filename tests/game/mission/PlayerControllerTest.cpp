/*
 * Runs the helicopter's contact handling inside a small mission and checks when its effects
 * appear, counted in frames of 0.02 s. The usual test calls Load(), adds trigger zones or solid
 * blocks by name and tag, teleports the helicopter into them and runs a physics step so that the
 * contact is seen. The frame count at that moment is the zero point, and Watch() steps on from
 * there, recording when conditions on the HUD, level, fader and helicopter first hold. The level
 * choice, the mission-end flag and the counters are static, so several tests that load more than
 * once set them by hand.
 */
#include "game/mission/PlayerController.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "game/core/UIController.h"
#include "tests/game/mission/MissionFixture.h"

namespace {

using namespace game;
using game::test::MissionFixture;

class PlayerControllerTest : public MissionFixture {
  protected:
    /// Fills the parking bar from first contact; returns the frame number at which it became full.
    long long FlyIntoParkingZone() {
        zone = &MakeTrigger("YellowRing_Paint", "Untagged", {40, 10, 0});
        MoveHelicopterTo({40, 10, 0});
        // At most 400 frames, 8 s, so a bar that never fills fails the check below instead of
        // hanging the test. The returned frame is the zero point for the timelines.
        for (int i = 0; i < 400 && parkingFill->fillAmount < 1.f; ++i) Frames(1);
        EXPECT_EQ(parkingFill->fillAmount, 1.f);
        return eng.time().frameCount;
    }

    /// Runs until `frames` frames after `from`, noting the first frame at which each probe held.
    std::map<std::string, long long> Watch(long long from, int frames,
                                           const std::map<std::string, std::function<bool()>>& probes) {
        // Frames are counted from the frame passed in, not from the call, so a second call can
        // carry on where the first stopped. A probe runs after each frame until it first returns
        // true and then no more; one that returns false throughout is called every frame. A
        // condition that never held has no entry, so at() throws on it.
        std::map<std::string, long long> first;
        while (eng.time().frameCount < from + frames) {
            Frames(1);
            for (const auto& [name, holds] : probes)
                if (!first.count(name) && holds()) first[name] = eng.time().frameCount - from;
        }
        return first;
    }

    engine::GameObject* zone = nullptr;
};

TEST_F(PlayerControllerTest, ParkingZoneFromFirstContactToTheDestination) {
    Load();
    const long long full = FlyIntoParkingZone();
    EXPECT_TRUE(hud->istasktimerStart);
    EXPECT_TRUE(body().isKinematic) << "the helicopter is held";

    bool sawFadeInEnd = false;
    // Probes for things that happen twice or hold from the start wait for a frame limit: the
    // boarding view is also off before frame 50, and the screen also clears at 100, so the late
    // probes look only after 60 and 385.
    const auto first =
        Watch(full, 450,
              {
                  {"boarding view on",
                   [&] { return level().Soldier_IN->activeSelf() && level().Camera_IstPoint->activeSelf(); }},
                  {"fade to dark", [&] { return fader->IsFadeIn; }},
                  {"screen clears", [&] { return fader->IsFadeOut; }},
                  {"next task", [&] { return level().activeTaskNo() >= 1; }},
                  {"task description", [&] { return hud->taskDescriptionPanel->activeSelf(); }},
                  {"second fade to dark",
                   [&] {
                       // The latch is set by the first frame without a fade, so by itself it would
                       // accept the fade at frame 50; the 100-frame limit rules that one out and
                       // leaves the fade at 360.
                       if (!fader->IsFadeIn) sawFadeInEnd = true;
                       return sawFadeInEnd && eng.time().frameCount - full > 100 && fader->IsFadeIn;
                   }},
                  {"boarding view off",
                   [&] { return eng.time().frameCount - full > 60 && !level().Soldier_IN->activeSelf(); }},
                  {"destination shown", [&] { return level().FinalDestinationPanel->activeSelf(); }},
                  {"last clear", [&] { return eng.time().frameCount - full > 385 && fader->IsFadeOut; }},
              });
    // Frames are 0.02 s: 1 s is 50 frames.
    EXPECT_EQ(first.at("boarding view on"), 50);
    EXPECT_EQ(first.at("fade to dark"), 50);
    EXPECT_EQ(first.at("screen clears"), 100);
    EXPECT_EQ(first.at("next task"), 60);
    EXPECT_EQ(first.at("task description"), 60);
    EXPECT_EQ(first.at("second fade to dark"), 360);
    EXPECT_EQ(first.at("boarding view off"), 385);
    EXPECT_EQ(first.at("destination shown"), 385);
    EXPECT_EQ(first.at("last clear"), 435);
    EXPECT_FALSE(parkingBar->activeSelf()) << "the contact that finds the bar full hides it";
    EXPECT_TRUE(eng.FindIncludingInactive("YellowRing_Paint") == nullptr)
        << "the zone goes 0.2 s after it filled";
}

TEST_F(PlayerControllerTest, AHelicopterLeftStandingOnAFullPadFinishesItOnce) {
    // Set before Load(), which lays out the tasks. Five leave room for both advances, to index 2,
    // without reaching the last task.
    taskCount = 5;
    Load();
    const long long full = FlyIntoParkingZone();
    int timerStarts = 0;
    // Starts as true because the timer is already running when the bar is full, so only a further
    // change from off to on would count. The probe returns false on purpose: Watch() then keeps
    // calling it every frame, and the captured counters carry over into the second call.
    bool timerWasOn = true;
    const auto countTimerStarts = [&] {
        if (hud->istasktimerStart && !timerWasOn) ++timerStarts;
        timerWasOn = hud->istasktimerStart;
        return false;
    };
    Watch(full, 100, {{"timer", countTimerStarts}});
    EXPECT_EQ(level().activeTaskNo(), 1) << "the pad's script brings on the next task, once";
    EXPECT_TRUE(level().TaskList[1]->activeSelf());
    EXPECT_EQ(ActiveTaskCount(), 1);
    // The task timer the full bar started (5 to 9 s) moves on once more when it ends.
    Watch(full + 100, 450, {{"timer", countTimerStarts}});
    // The second watch ends at frame 550, 11 s after the bar filled and so beyond the longest
    // timer of 9 s; the destination, due at frame 385, has come on by then too.
    EXPECT_EQ(level().activeTaskNo(), 2);
    EXPECT_TRUE(level().TaskList[2]->activeSelf());
    EXPECT_EQ(timerStarts, 0) << "the task timer started once, when the bar filled";
    EXPECT_TRUE(level().FinalDestinationPanel->activeSelf()) << "the script ran to its end";
    EXPECT_EQ(parkingFill->fillAmount, 0.f) << "nothing fills the bar after its pad";
    EXPECT_FALSE(parkingBar->activeSelf());
}

TEST_F(PlayerControllerTest, LeavingAZoneAtSevenTenthsEmptiesItAndCancelsThePendingScript) {
    Load();
    // A landing circle leaves its script pending: the soldiers come out 1.5 s after it.
    engine::GameObject& circle = MakeTrigger("Circle", "Untagged", {-40, 10, 0});
    MoveHelicopterTo(circle.transform().position());
    Frames(2);
    ASSERT_TRUE(player().IsInvoking("Delay_second"));

    zone = &MakeTrigger("YellowRing_Paint", "Untagged", {40, 10, 0});
    MoveHelicopterTo({40, 10, 0});
    while (parkingFill->fillAmount < 0.7f - 1e-4f) Frames(1);
    EXPECT_TRUE(parkingBar->activeSelf());
    MoveHelicopterAway();
    Frames(1);
    EXPECT_FALSE(parkingBar->activeSelf());
    EXPECT_EQ(parkingFill->fillAmount, 0.f);
    EXPECT_FALSE(player().IsInvoking()) << "every pending operation is dropped";
    // Two seconds outlast the 1.5 s the circle's script needs, so soldiers still inactive mean the
    // call was cancelled, not just late.
    Seconds(2);
    EXPECT_FALSE(level().ArmyManAsset[0]->activeSelf()) << "the circle's soldiers never come out";
    EXPECT_EQ(parkingFill->fillAmount, 0.f) << "nothing fills outside the zone";

    MoveHelicopterTo({40, 10, 0});
    // Three frames after the move back the bar holds 0.02; had it kept its progress, it would
    // stand above 0.7.
    Frames(3);
    EXPECT_NEAR(parkingFill->fillAmount, 0.02f, 1e-6f) << "flying back in starts again from 0";
}

TEST_F(PlayerControllerTest, ACollisionCrashEndsInGameOverTwoSecondsLaterWithTheCountdownStopped) {
    Load();
    Frames(10);
    MakeSolid("Rock", "Hurdles", {30, 10, 0});
    MoveHelicopterTo({30, 12.5f, 0});
    Frames(1);
    const long long crash = eng.time().frameCount;
    ASSERT_TRUE(blast->activeSelf()) << "the collision is seen on the step after the move";
    EXPECT_FALSE(level().enabled()) << "the countdown stops";
    EXPECT_TRUE(hud->crashedImg->activeSelf());
    EXPECT_FALSE(hud->vehiclesBtn->activeSelf());
    EXPECT_FALSE(ambientSounds->activeSelf());
    EXPECT_TRUE(Played("car_crash"));
    EXPECT_TRUE(Played("crash"));
    const float timeLeft = level().time;

    // Frame 99 must show nothing and frame 100, 2 s after the crash, must show the screen; the
    // pair pins the delay to one frame.
    Frames(99);
    EXPECT_FALSE(hud->gameOver->activeSelf());
    Frames(1);
    EXPECT_EQ(eng.time().frameCount - crash, 100);
    EXPECT_TRUE(hud->gameOver->activeSelf());
    EXPECT_EQ(eng.time().timeScale, 0.f);
    EXPECT_TRUE(UIManager::gameComplete);
    // Exact equality works as a check because a running countdown would have changed the value
    // during these 2 s.
    EXPECT_EQ(level().time, timeLeft);
}

// With 2 s left, the game over appears between 3.9 s and 4.1 s after the contact, ahead of the
// popup due at 5 s, and the popup then stays away. With 100 s left, the countdown does not run out
// during the test.
struct TriggerCrashCase {
    float countdownLeft;
    bool popupShows;
};

TEST_F(PlayerControllerTest, ATriggerCrashOffersThePopupFiveSecondsLaterUnlessTheCountdownEndedFirst) {
    for (const TriggerCrashCase c : {TriggerCrashCase{100, true}, TriggerCrashCase{2, false}}) {
        SCOPED_TRACE(c.countdownLeft);
        Load();
        level().time = c.countdownLeft;
        // The flag is static and a game over in an earlier pass can leave it true, so it is
        // cleared after each Load().
        UIManager::gameComplete = false;
        parkingBar->SetActive(true);  // the bar was filling
        game.audio().Mark();
        MakeTrigger("Wall", "Hurdles", {30, 10, 0});
        MoveHelicopterTo({30, 10, 0});
        Frames(1);
        const long long touch = eng.time().frameCount;
        EXPECT_FALSE(parkingBar->activeSelf());
        Frames(49);
        EXPECT_FALSE(hud->crashedImg->activeSelf());
        Frames(1);
        EXPECT_TRUE(hud->crashedImg->activeSelf()) << "the crash shows 1 s after the contact";
        EXPECT_FALSE(hud->vehiclesBtn->activeSelf());
        EXPECT_TRUE(body().isKinematic);
        EXPECT_TRUE(Played("car_crash"));
        EXPECT_TRUE(Played("crash"));
        // The steps so far add up to 50 frames; 145 more make 195, or 3.9 s, the next 10 make 205,
        // or 4.1 s, then 44 and 1 reach 249 and 250, the frame at which the popup is due.
        Frames(145);
        EXPECT_FALSE(hud->gameOver->activeSelf()) << "3.9 s after the contact";
        Frames(10);
        EXPECT_EQ(hud->gameOver->activeSelf(), !c.popupShows) << "4.1 s after the contact";
        Frames(44);
        EXPECT_FALSE(hud->crashPopUp->activeSelf());
        if (!c.popupShows) {
            EXPECT_TRUE(hud->gameOver->activeSelf()) << "the countdown's game over came at 4 s";
            EXPECT_EQ(eng.time().timeScale, 0.f);
        }
        Frames(1);
        EXPECT_EQ(eng.time().frameCount - touch, 250);
        EXPECT_EQ(hud->crashPopUp->activeSelf(), c.popupShows);
        Seconds(10);
        EXPECT_EQ(hud->crashPopUp->activeSelf(), c.popupShows) << "frozen time runs nothing later";
    }
}

struct ZoneCase {
    const char* name;
    bool holds;           // entering starts the task timer and holds the helicopter for 3 s
    bool resetsCam;       // the lifter's extra no-op
    bool exitStopsTimer;  // leaving stops the task timer
    bool exitDetaches;    // leaving takes the helicopter off whatever carried it
};

TEST_F(PlayerControllerTest, TimedZonesHoldTheHelicopterAndLeavingThemDropsWhatWasPending) {
    for (const ZoneCase c : {ZoneCase{"YellowRing_Lifter", true, true, true, true},
                             ZoneCase{"YellowRing_Oil", true, false, false, false},
                             ZoneCase{"YellowRing_Washing", false, false, true, false}}) {
        SCOPED_TRACE(c.name);
        Load();
        MoveHelicopterTo(MakeTrigger(c.name, "Untagged", {40, 10, 0}).transform().position());
        Frames(1);
        EXPECT_EQ(hud->istasktimerStart, c.holds);
        EXPECT_EQ(body().isKinematic, c.holds);
        EXPECT_EQ(player().IsInvoking("DelayResetCam"), c.resetsCam);
        EXPECT_EQ(player().IsInvoking("ResetRigidbody"), c.holds);
        // Without a running timer, the exit check below would pass for the washing zone whatever
        // the exit did.
        if (!c.holds) hud->TaskTimerShow();  // a washing task's timer runs from elsewhere

        // Gives the helicopter a parent to lose: of these three zones only the lifter's exit
        // clears it, while oil and washing leave it in place.
        engine::GameObject& carrier = eng.CreateObject("Carrier");
        player().transform().SetParent(&carrier.transform());
        // The helicopter leaves one frame after the contact, before the lifter's ring goes at
        // frame 10, so it is the exit that cancels the calls and not the ring's removal.
        MoveHelicopterAway();
        Frames(1);
        EXPECT_EQ(hud->istasktimerStart, !c.exitStopsTimer);
        EXPECT_EQ(player().transform().parent() == nullptr, c.exitDetaches);
        EXPECT_FALSE(player().IsInvoking()) << "leaving cancels the pending release too";
        // Four seconds is past the 3 s at which the release would have come, so a helicopter still
        // held shows that it was really cancelled.
        Seconds(4);
        EXPECT_EQ(body().isKinematic, c.holds) << "so the helicopter stays held";
        player().transform().SetParent(nullptr);
    }
}

TEST_F(PlayerControllerTest, ALifterReleasesTheHelicopterThreeSecondsAfterContactAndGoes) {
    Load();
    MoveHelicopterTo(MakeTrigger("YellowRing_Lifter", "Untagged", {40, 10, 0}).transform().position());
    Frames(1);
    const long long touch = eng.time().frameCount;
    // The helicopter is not moved away here, so nothing cancels the release: it comes at frame 150
    // even though the ring itself is gone from frame 10.
    const auto first =
        Watch(touch, 200,
              {{"ring gone", [&] { return eng.FindIncludingInactive("YellowRing_Lifter") == nullptr; }},
               {"released", [&] { return !body().isKinematic; }}});
    EXPECT_EQ(first.at("ring gone"), 10) << "0.2 s";
    EXPECT_EQ(first.at("released"), 150) << "3 s";
}

// Frames divide by 50 to give seconds: for the destination, release at 3 s, dark and view at 5 s,
// clear at 7 s, level complete at 13 s. After the final call the helicopter stays held for the
// whole watch, which is what its -1 stands for.
struct LeavingCase {
    bool byDestination;  // the helicopter touches the destination, else the soldiers' Final_Call
    int releasedAt, darkAt, viewAt, clearAt, levelCompleteAt;  // frames after it; -1: never
};

TEST_F(PlayerControllerTest, TheDestinationAndTheSoldiersFinalCallPlayTheLeavingViewOnTheirTimelines) {
    for (const LeavingCase c :
         {LeavingCase{true, 150, 250, 250, 350, 650}, LeavingCase{false, -1, 50, 75, 175, 600}}) {
        SCOPED_TRACE(c.byDestination ? "destination" : "final call");
        Load();
        if (c.byDestination) {
            engine::GameObject& destination = MakeTrigger("Destination", "FinalDestination", {0, 10, 60});
            MoveHelicopterTo(destination.transform().position());
            Frames(1);
            EXPECT_FALSE(destination.activeSelf());
            EXPECT_FALSE(hud->VehicleControlsPanel->activeSelf());
            EXPECT_TRUE(hud->progressBar->activeSelf()) << "the destination's bar runs";
        } else {
            player().Final_Call();
        }
        const long long from = eng.time().frameCount;
        EXPECT_FALSE(arrow->activeSelf());
        EXPECT_TRUE(body().isKinematic);
        // 660 frames reach past the latest event expected, level complete at 650. The map is not
        // const because the lookup below uses operator[].
        auto first = Watch(
            from, 660,
            {{"released", [&] { return !body().isKinematic; }},
             {"leaving view on",
              [&] { return level().Soldier_Out->activeSelf() && level().Camera_LastPoint->activeSelf(); }},
             {"fade to dark", [&] { return fader->IsFadeIn; }},
             {"screen clears", [&] { return fader->IsFadeOut; }},
             {"sound off", [&] { return eng.audio().paused() && eng.audio().volume() == 0.f; }},
             {"level complete", [&] { return hud->levelComplete->activeSelf(); }}});
        const auto at = [&](const std::string& what) { return first.count(what) ? first[what] : -1; };
        EXPECT_EQ(at("released"), c.releasedAt);
        EXPECT_EQ(at("leaving view on"), c.viewAt);
        EXPECT_EQ(at("fade to dark"), c.darkAt);
        EXPECT_EQ(at("screen clears"), c.clearAt);
        EXPECT_EQ(at("sound off"), 400) << "8 s";
        EXPECT_EQ(at("level complete"), c.levelCompleteAt);
        UIManager::gameComplete = false;
    }
}

TEST_F(PlayerControllerTest, AWinOnItsWayIsNotLostToTheCountdownEndingBeforeTheScreen) {
    for (const bool byDestination : {true, false}) {
        SCOPED_TRACE(byDestination ? "destination" : "final call");
        // Three seconds run out long before either win screen, due at 12 s or 13 s, so only a
        // stopped countdown lets the win through. Set before Load(), which builds the levels with
        // it.
        countdown = 3;
        Load();
        UIManager::gameComplete = false;
        if (byDestination) {
            MoveHelicopterTo(
                MakeTrigger("Destination", "FinalDestination", {0, 10, 60}).transform().position());
            Frames(1);
        } else {
            player().Final_Call();
        }
        Seconds(14);
        EXPECT_TRUE(hud->levelComplete->activeSelf());
        EXPECT_FALSE(hud->gameOver->activeSelf()) << "the countdown stopped when the mission was won";
        EXPECT_GT(level().time, 0.f);
    }
}

TEST_F(PlayerControllerTest, ALandingCircleFadesAndBringsTheSoldiersOut) {
    Load();
    MoveHelicopterTo(MakeTrigger("Circle", "Untagged", {-40, 10, 0}).transform().position());
    Frames(1);
    const long long touch = eng.time().frameCount;
    // The fade, the hold and the sound belong to the contact frame itself, so they are checked
    // before Watch(), whose first look is one frame later.
    EXPECT_TRUE(fader->IsFadeIn);
    EXPECT_TRUE(body().isKinematic);
    EXPECT_TRUE(Played("green_ring"));
    const auto first = Watch(touch, 200,
                             {{"circle gone", [&] { return eng.FindIncludingInactive("Circle") == nullptr; }},
                              {"soldiers out", [&] { return level().ArmyManAsset[0]->activeSelf(); }},
                              {"controls hidden", [&] { return !hud->VehicleControlsPanel->activeSelf(); }},
                              {"screen clears", [&] { return fader->IsFadeOut; }}});
    EXPECT_EQ(first.at("circle gone"), 1);
    EXPECT_EQ(first.at("soldiers out"), 75);
    EXPECT_EQ(first.at("controls hidden"), 75);
    EXPECT_EQ(first.at("screen clears"), 125);
}

TEST_F(PlayerControllerTest, TheArrowKeepsItsTargetUntilAContactClearsItThenFindsTheTaskFirst) {
    Load();
    // Both vectors have length 1, so the dot product is the cosine of the angle between them;
    // 0.999 allows about 2.6 degrees.
    const auto pointsAt = [&](const engine::GameObject& o) {
        const engine::Vec3 to = glm::normalize(o.transform().position() - arrow->transform().position());
        return glm::dot(arrow->transform().forward(), to) > 0.999f;
    };
    engine::GameObject& destination = eng.CreateObject("Destination");
    destination.tag = "FinalDestination";
    destination.transform().SetPosition({0, 10, 60});
    Frames(2);
    EXPECT_TRUE(pointsAt(destination)) << "no task: the destination";

    engine::GameObject& task = eng.CreateObject("Task");
    task.tag = "TargetTask";
    task.transform().SetPosition({60, 10, 0});
    Frames(2);
    EXPECT_TRUE(pointsAt(destination)) << "a target that still exists is kept";

    MoveHelicopterTo(MakeTrigger("YellowRing_Oil", "Untagged", {-40, 10, 0}).transform().position());
    Frames(2);
    EXPECT_TRUE(pointsAt(task)) << "the oil zone cleared the target; the task comes before the destination";
}

TEST_F(PlayerControllerTest, ARemovedTaskStopsBeingTheArrowsTarget) {
    Load();
    // The lifter carries the task tag itself here. It goes 10 frames after the contact, so 30
    // frames leave ample time, and the arrow must then turn to the task that remains.
    engine::GameObject& lifter = MakeTrigger("YellowRing_Lifter", "TargetTask", {-40, 10, 0});
    engine::GameObject& next = eng.CreateObject("NextTask");
    next.tag = "TargetTask";
    next.transform().SetPosition({60, 10, 0});
    MoveHelicopterTo(lifter.transform().position());
    Frames(30);
    ASSERT_EQ(eng.FindIncludingInactive("YellowRing_Lifter"), nullptr);
    Frames(2);
    const engine::Vec3 to = glm::normalize(next.transform().position() - arrow->transform().position());
    EXPECT_GT(glm::dot(arrow->transform().forward(), to), 0.999f);
}

TEST_F(PlayerControllerTest, RingsAndStarsRaiseTheMissionCounters) {
    Load();
    for (int i = 0; i < 3; ++i) {
        const std::string name = "Ring" + std::to_string(i);
        // The pointers sit at x = 20, 40 and 60, so each teleport goes to a new ring, clear of the
        // places of the earlier ones.
        MoveHelicopterTo(MakeTrigger(name, "GreenPointer", {20.f * (i + 1), 10, 0}).transform().position());
        Frames(2);
        EXPECT_EQ(eng.FindIncludingInactive(name), nullptr) << "a passed pointer goes";
    }
    EXPECT_EQ(UIManager::RingCrossingCounter, 3);
    EXPECT_TRUE(Played("green_ring"));

    for (int i = 0; i < 2; ++i) {
        const std::string name = "Pickup" + std::to_string(i);
        engine::GameObject& pickup = eng.CreateObject(name);
        pickup.transform().SetPosition({-20.f * (i + 1), 10, 0});
        engine::GameObject& star = MakeTrigger("Star", "Star", pickup.transform().position());
        star.transform().SetParent(&pickup.transform());
        MoveHelicopterTo(pickup.transform().position());
        Frames(2);
        EXPECT_EQ(eng.FindIncludingInactive(name), nullptr) << "the star's pickup goes";
    }
    EXPECT_EQ(UIController::LevelStar, 3) << "1 at the start of the run, +1 per star";
    EXPECT_TRUE(UIManager::isStarCollect);
    EXPECT_TRUE(Played("stars"));
}

TEST_F(PlayerControllerTest, TheStepsHintShowsOnLevelTwoOnlyInRealTime) {
    for (int lvl : {2, 1}) {
        SCOPED_TRACE(lvl);
        UIController::SelectedLevel = lvl;
        Load();
        const long long full = FlyIntoParkingZone();
        Frames(1);                 // the contact that finds the bar full starts the hint
        eng.time().timeScale = 0;  // frozen game time does not hold the hint back
        // The hint is also hidden before it first appears, so the second probe waits until after
        // frame 420. On level 1 it can therefore record an entry without any hint, which is why
        // only the first probe is checked there.
        const auto first = Watch(full, 700,
                                 {{"shown", [&] { return stepHint->activeSelf(); }},
                                  {"hidden again", [&] {
                                       return eng.time().frameCount - full > 420 && !stepHint->activeSelf();
                                   }}});
        if (lvl == 2) {
            EXPECT_EQ(first.at("shown"), 401)
                << "8 s after the first full contact, a frame after the bar filled";
            EXPECT_GE(first.at("hidden again"), 601);
        } else {
            EXPECT_EQ(first.count("shown"), 0u);
        }
    }
}

}  // namespace
