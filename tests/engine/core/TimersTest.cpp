// Deadline storage must not leak into behaviour: what comes due in one frame runs in start order,
// stale waits never fire, and a cancelled or stopped wait costs nothing later.
#include <gtest/gtest.h>

#include "tests/engine/core/EngineTestSupport.h"

namespace {

using enginetest::RunFrames;

// Test component that writes its object's name to a shared log each time a wait ends. Named calls
// made with Invoke arrive through Ring, while coroutines arrive through Wake, so a single log
// shows the order in which both kinds ran.
class Waiter : public engine::Behaviour<Waiter> {
    AIRLIFT_CLASS(Waiter)
  public:
    std::vector<std::string>* log = nullptr;
    Waiter* victim = nullptr;  // stopped by this one's first wake-up

    void Ring() { log->push_back(gameObject().name); }
    // Logs first, then cancels only the victim's named calls. Wake is the counterpart for
    // coroutines, so stopping a victim completely takes one wake-up of each kind.
    void RingAndCancelVictim() {
        Ring();
        if (victim) victim->CancelInvoke();
    }
    // Invoke finds its target by these strings, so a method that a test wants to call later has to
    // be registered here under the same name.
    static void Describe(engine::ClassBuilder<Waiter>& c) {
        c.Op("Ring", &Waiter::Ring).Op("RingAndCancelVictim", &Waiter::RingAndCancelVictim);
    }

    engine::Routine WaitGame(float s) {
        co_await engine::Seconds(s);
        Wake();
    }
    engine::Routine WaitReal(float s) {
        co_await engine::RealSeconds(s);
        Wake();
    }
    engine::Routine WaitFrame() {
        co_await engine::NextFrame();
        Wake();
    }

  private:
    void Wake() {
        log->push_back(gameObject().name);
        if (victim) victim->StopAllRoutines();
    }
};

class TimersTest : public ::testing::Test {
  protected:
    engine::Engine eng;
    std::vector<std::string> log;
    // The log is attached before the component is handed out, because Ring and Wake use the
    // pointer without checking it.
    Waiter& Make(const char* name) {
        auto& w = eng.CreateObject(name).AddComponent<Waiter>();
        w.log = &log;
        return w;
    }
};

TEST_F(TimersTest, CallsDueInOneFrameRunInTheOrderTheyWereAskedFor) {
    // All three come due in the first 0.1 s frame; the earliest deadline was asked for last.
    Make("late").Invoke("Ring", 0.09f);
    Make("middle").Invoke("Ring", 0.05f);
    Make("early").Invoke("Ring", 0.01f);
    RunFrames(eng, 1, 0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"late", "middle", "early"}));
}

TEST_F(TimersTest, RoutinesWokenInOneFrameResumeInStartOrderAcrossClocks) {
    auto& game = Make("game");
    // The game wait has the longest delay but is started first. The expected log follows the
    // starting order, not the delays or the kind of clock.
    game.StartRoutine(game.WaitGame(0.09f));
    auto& real = Make("real");
    real.StartRoutine(real.WaitReal(0.01f));
    auto& frame = Make("frame");
    frame.StartRoutine(frame.WaitFrame());
    RunFrames(eng, 1, 0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"game", "real", "frame"}));
}

TEST_F(TimersTest, AWaitStoppedByAnEarlierOneOfTheSameFrameNeverFires) {
    auto& first = Make("first");
    auto& second = Make("second");
    // The victim's deadlines (0.01 s) are earlier than the first one's (0.05 s), but all four fall
    // inside the first 0.1 s frame. Start order therefore lets "first" run before them, once as a
    // coroutine and once as a call, which gives its two log entries. The two further frames would
    // show a stale wait firing late.
    first.victim = &second;
    first.StartRoutine(first.WaitGame(0.05f));
    second.StartRoutine(second.WaitGame(0.01f));
    first.Invoke("RingAndCancelVictim", 0.05f);
    second.Invoke("Ring", 0.01f);
    RunFrames(eng, 3, 0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "first"}));
    EXPECT_EQ(eng.pendingCallCount(), 0u);
    EXPECT_EQ(eng.routineCount(), 0u);
}

TEST_F(TimersTest, RescheduledFarCallsKeepExactCountsAndOnlyTheLastFires) {
    auto& w = Make("w");
    for (int i = 0; i < 5000; ++i) {
        // Each round drops the call of the round before, so the loop leaves one far call: i = 4999
        // gives 1001 s. The 0.5 s call then makes the pending count 2.
        w.CancelInvoke();
        w.Invoke("Ring", 1000.f + static_cast<float>(i % 7));
        w.StartRoutine(w.WaitGame(1000.f));
        w.StopAllRoutines();
    }
    w.Invoke("Ring", 0.5f);
    EXPECT_EQ(eng.pendingCallCount(), 2u);
    EXPECT_EQ(eng.routineCount(), 0u);
    RunFrames(eng, 40);
    EXPECT_EQ(log, (std::vector<std::string>{"w"}));
    // The far call is still waiting after the 40 frames, and cancelling by name must remove that
    // one too.
    w.CancelInvoke("Ring");
    EXPECT_FALSE(w.IsInvoking());
}

}  // namespace
