// Waiting routines: the three waits, and routines that end with their owner, stop themselves or
// start other routines.
#include <gtest/gtest.h>

#include "tests/engine/core/EngineTestSupport.h"

namespace {

using enginetest::RunFrames;

// Drives coroutine routines on a component frame by frame and checks when they resume and what
// ends them. Runner supplies small routines that log a step with its frame number or set a flag
// once a wait is over. The RoutineTest fixture owns an engine with one Runner; a test starts
// routines on it, runs frames by hand, then compares the steps and the engine's routine count. The
// Waits cases use free routines that write to the same step list. Tests that destroy the Runner
// read a bool of their own instead of the component.
class Runner : public engine::Behaviour<Runner> {
    AIRLIFT_CLASS(Runner)
  public:
    // Entries read text@frame, so one comparison checks both the order and the timing of the
    // steps.
    std::vector<std::string> steps;
    bool afterWait = false;
    // Tests that destroy the runner point this at a local bool; the others leave it null and Flag
    // skips it.
    bool* outside = nullptr;  // survives the runner

    void Flag() {
        afterWait = true;
        if (outside) *outside = true;
    }

    // A step taken before the first RunFrame carries frame 0; the first frame run is number 1.
    void Step(const std::string& s) { steps.push_back(s + "@" + std::to_string(engine().time().frameCount)); }

    engine::Routine WaitThenFlag(float seconds) {
        co_await engine::Seconds(seconds);
        Flag();
    }
    // Waits after the last tick too, so with n = 3 the ticks fall on frames 0, 1 and 2 and the
    // routine ends on frame 3.
    engine::Routine FrameTicker(int n) {
        for (int i = 0; i < n; ++i) {
            Step("tick");
            co_await engine::NextFrame();
        }
    }
    engine::Routine StopsItself() {
        co_await engine::NextFrame();
        StopAllRoutines();
        Step("stopped");  // runs on to its next wait
        co_await engine::NextFrame();
        // If the stop missed the routine that called it, this would run on frame 2.
        afterWait = true;
    }
    // Destroys the object while the routine is itself running on it. The body still has to get as
    // far as its next wait, and Flag must not run after that, since it would write to a component
    // that is gone.
    engine::Routine DestroysOwner() {
        co_await engine::NextFrame();
        engine().Destroy(&gameObject());
        co_await engine::NextFrame();
        Flag();
    }
    engine::Routine SwitchesOwnerOff() {
        co_await engine::NextFrame();
        gameObject().SetActive(false);
        co_await engine::NextFrame();
        Flag();
    }
    // Calls StartRoutine in the middle of its own body, so the order of the steps shows whether
    // Inner ran at once or was put off.
    engine::Routine Outer() {
        Step("outer begins");
        StartRoutine(Inner());
        Step("outer goes on");
        co_await engine::NextFrame();
        Step("outer ends");
    }
    // Waits twice where Outer waits once, so it ends one frame after the routine that started it.
    engine::Routine Inner() {
        Step("inner begins");
        co_await engine::NextFrame();
        co_await engine::NextFrame();
        Step("inner ends");
    }
    /// Starts a fresh copy of itself each frame, like a looping behaviour does.
    engine::Routine Relay(int left) {
        co_await engine::NextFrame();
        Step("relay");
        // The copy runs to its own wait inside this call. That wait must count from the next
        // frame, or all the relay steps would land on one frame.
        if (left > 1) StartRoutine(Relay(left - 1));
    }
};

class RoutineTest : public ::testing::Test {
  protected:
    engine::Engine eng;
    // Must come after eng, which it is built from. Once a test has destroyed the object, it must
    // not use this reference again.
    Runner& r = eng.CreateObject("runner").AddComponent<Runner>();
};

struct WaitCase {
    const char* name;
    float timeScale;
    int expectedFrames;  // at 60 fps
    engine::Routine (*make)(Runner&);
};

class Waits : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

// Stops one frame short and finds no step, then runs the last frame and finds it, so waking early
// and waking late both fail. For 30 expected frames it runs 29, then one more, and wants done@30.
TEST_P(Waits, ResumeOnTheirClock) {
    const WaitCase& c = GetParam();
    eng.time().timeScale = c.timeScale;
    r.StartRoutine(c.make(r));
    EXPECT_EQ(eng.routineCount(), 1u);
    RunFrames(eng, c.expectedFrames - 1);
    EXPECT_TRUE(r.steps.empty()) << c.name;
    eng.RunFrame(enginetest::kFrame60);
    EXPECT_EQ(r.steps, (std::vector<std::string>{"done@" + std::to_string(c.expectedFrames)})) << c.name;
    EXPECT_EQ(eng.routineCount(), 0u);
}

engine::Routine GameHalfSecond(Runner& r) {
    co_await engine::Seconds(0.5f);
    r.Step("done");
}
// A zero wait still suspends: the step is due on frame 1, not at once on frame 0.
engine::Routine GameZero(Runner& r) {
    co_await engine::Seconds(0);
    r.Step("done");
}
engine::Routine RealHalfSecond(Runner& r) {
    co_await engine::RealSeconds(0.5f);
    r.Step("done");
}
engine::Routine OneFrame(Runner& r) {
    co_await engine::NextFrame();
    r.Step("done");
}

// Game waits stretch with the time scale: 0.5 s at half speed needs 1 s of frames, which is 60.
// Real and one-frame waits ignore the scale, so they end even when it is 0.
INSTANTIATE_TEST_SUITE_P(Clocks, Waits,
                         ::testing::Values(WaitCase{"game 0.5 s", 1, 30, GameHalfSecond},
                                           WaitCase{"game 0.5 s at half speed", 0.5f, 60, GameHalfSecond},
                                           WaitCase{"game 0 s", 1, 1, GameZero},
                                           WaitCase{"real 0.5 s", 1, 30, RealHalfSecond},
                                           WaitCase{"real 0.5 s while frozen", 0, 30, RealHalfSecond},
                                           WaitCase{"one frame", 1, 1, OneFrame},
                                           WaitCase{"one frame while frozen", 0, 1, OneFrame}));

TEST_F(RoutineTest, RunsToItsFirstWaitAtOnceAndTicksEveryFrame) {
    r.StartRoutine(r.FrameTicker(3));
    EXPECT_EQ(r.steps, (std::vector<std::string>{"tick@0"}));
    RunFrames(eng, 4);
    EXPECT_EQ(r.steps, (std::vector<std::string>{"tick@0", "tick@1", "tick@2"}));
    EXPECT_EQ(eng.routineCount(), 0u);
}

TEST_F(RoutineTest, NeverResumesAfterItsObjectIsDestroyed) {
    bool flagged = false;
    r.outside = &flagged;
    r.StartRoutine(r.WaitThenFlag(1));
    RunFrames(eng, 10);
    eng.Destroy(&r.gameObject());
    // Checked before another frame runs: the routine goes with the Destroy call itself.
    EXPECT_EQ(eng.routineCount(), 0u);
    RunFrames(eng, 120);
    EXPECT_FALSE(flagged);
    EXPECT_FALSE(eng.FindIncludingInactive("runner"));
}

TEST_F(RoutineTest, DestroyEarlierInTheFrameOfTheWakeUpStillStopsIt) {
    // A neighbour destroys the runner during Update of the very frame its wait ends.
    bool flagged = false;
    r.outside = &flagged;
    r.StartRoutine(r.WaitThenFlag(1));
    auto& killer = eng.CreateObject("killer").AddComponent<enginetest::Destroyer>();
    killer.target = &r.gameObject();
    // A 1 s wait begun on frame 0 ends on frame 60, so the destroy and the wake-up fall in the
    // same frame and Update has to come first.
    killer.onFrame = 60;
    RunFrames(eng, 70);
    EXPECT_FALSE(flagged);
}

TEST_F(RoutineTest, StopAllRoutinesFromInsideEndsItAtItsNextWait) {
    r.StartRoutine(r.StopsItself());
    // A second routine that is merely waiting. It would wake on frame 30 of the 60 run, so a clear
    // flag shows that the stop reached it as well.
    r.StartRoutine(r.WaitThenFlag(0.5f));
    RunFrames(eng, 60);
    EXPECT_EQ(r.steps, (std::vector<std::string>{"stopped@1"}));
    EXPECT_FALSE(r.afterWait);
    EXPECT_EQ(eng.routineCount(), 0u);
}

TEST_F(RoutineTest, DestroyingItsOwnObjectFromInsideEndsIt) {
    bool flagged = false;
    r.outside = &flagged;
    r.StartRoutine(r.DestroysOwner());
    RunFrames(eng, 5);
    EXPECT_FALSE(flagged);
    EXPECT_EQ(eng.routineCount(), 0u);
    EXPECT_EQ(eng.FindIncludingInactive("runner"), nullptr);
}

TEST_F(RoutineTest, SwitchingTheObjectOffEndsItsRoutines) {
    r.StartRoutine(r.SwitchesOwnerOff());
    r.StartRoutine(r.WaitThenFlag(0.1f));
    RunFrames(eng, 2);
    EXPECT_EQ(eng.routineCount(), 0u);
    r.gameObject().SetActive(true);
    // Switching the object back on must not revive anything: the 0.1 s wait would have ended on
    // frame 6, well inside these 30 frames.
    RunFrames(eng, 30);
    EXPECT_FALSE(r.afterWait);
}

TEST_F(RoutineTest, DisablingTheComponentKeepsThemRunning) {
    r.StartRoutine(r.WaitThenFlag(0.1f));
    r.SetEnabled(false);
    RunFrames(eng, 6);
    EXPECT_TRUE(r.afterWait);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectLogsAndDoesNothing) {
    r.gameObject().SetActive(false);
    enginetest::LogCapture log;
    // Calling FrameTicker only makes the routine; its body waits for StartRoutine. It would tick
    // at once if accepted, so an empty step list proves the refusal.
    r.StartRoutine(r.FrameTicker(3));
    EXPECT_TRUE(log.Contains("inactive"));
    EXPECT_TRUE(r.steps.empty());
    EXPECT_EQ(eng.routineCount(), 0u);
}

TEST_F(RoutineTest, NestedStartRunsTheInnerRoutineToItsFirstWait) {
    r.StartRoutine(r.Outer());
    RunFrames(eng, 3);
    EXPECT_EQ(r.steps, (std::vector<std::string>{"outer begins@0", "inner begins@0", "outer goes on@0",
                                                 "outer ends@1", "inner ends@2"}));
    EXPECT_EQ(eng.routineCount(), 0u);
}

TEST_F(RoutineTest, RoutineStartingAFreshCopyOfItselfRunsOncePerFrame) {
    r.StartRoutine(r.Relay(4));
    RunFrames(eng, 3);
    // The fourth copy is the one waiting here. Each copy ends right after starting the next, so
    // they do not pile up.
    EXPECT_EQ(eng.routineCount(), 1u);
    RunFrames(eng, 3);
    EXPECT_EQ(r.steps, (std::vector<std::string>{"relay@1", "relay@2", "relay@3", "relay@4"}));
    EXPECT_EQ(eng.routineCount(), 0u);
}

TEST_F(RoutineTest, StoppingOneComponentLeavesTheOthersRoutines) {
    auto& other = eng.CreateObject("other").AddComponent<Runner>();
    r.StartRoutine(r.WaitThenFlag(0.1f));
    other.StartRoutine(other.WaitThenFlag(0.1f));
    // Both waits would end on frame 6; only the routines of the component that makes this call may
    // go.
    r.StopAllRoutines();
    RunFrames(eng, 6);
    EXPECT_FALSE(r.afterWait);
    EXPECT_TRUE(other.afterWait);
}

}  // namespace
