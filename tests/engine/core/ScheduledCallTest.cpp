// Scheduled calls by operation name: Invoke, IsInvoking, CancelInvoke, calls scheduled while the
// list is walked, and names that do not exist.
#include <gtest/gtest.h>

#include "tests/engine/core/EngineTestSupport.h"

namespace {

using enginetest::RunFrames;

// Checks calls that a component schedules by operation name and the engine runs after a delay. A
// class lists its operations in Describe; Invoke looks the name up there and files a call, and
// running frames carries out what has fallen due. Caller notes each operation with its frame
// number, so tests compare whole lists. The fixture holds two callers to show that a call or a
// cancel touches only the component it was meant for. Timing depends on the walk of the call list:
// a call without delay runs in the coming frame if filed before the walk, and a frame later if
// filed during it.
class Caller : public engine::Behaviour<Caller> {
    AIRLIFT_CLASS(Caller)
  public:
    std::vector<std::pair<std::string, int64_t>> calls;  // operation, frame
    int chainLeft = 0;

    void Ping() { Note("Ping"); }
    void Pong() { Note("Pong"); }
    /// Schedules itself again with no delay while chainLeft lasts.
    void Chain() {
        Note("Chain");
        // Counts down before testing, so chainLeft = 4 gives four runs: the first three leave 3, 2
        // and 1 and schedule another, the last leaves 0.
        if (--chainLeft > 0) Invoke("Chain", 0);
    }
    // Listed in Describe although it needs an argument that Invoke has no way to pass;
    // BadNamesAndArgumentsLogAndScheduleNothing relies on that.
    void Takes(int) { Note("Takes"); }
    static void Describe(engine::ClassBuilder<Caller>& c) {
        c.Op("Ping", &Caller::Ping)
            .Op("Pong", &Caller::Pong)
            .Op("Chain", &Caller::Chain)
            .Op("Takes", &Caller::Takes);
    }

  private:
    void Note(const char* op) { calls.emplace_back(op, engine().time().frameCount); }
};

/// A subclass finds the operations of its base's table.
class LoudCaller : public engine::Behaviour<LoudCaller, Caller> {
    AIRLIFT_CLASS(LoudCaller)
  public:
    // Adds no operation of its own, so whatever a LoudCaller finds by name comes from Caller's
    // table.
    static void Describe(engine::ClassBuilder<LoudCaller>& c) { c.Base<Caller>(); }
};

using Calls = std::vector<std::pair<std::string, int64_t>>;

class ScheduledCallTest : public ::testing::Test {
  protected:
    engine::Engine eng;
    Caller& a = eng.CreateObject("a").AddComponent<Caller>();
    Caller& b = eng.CreateObject("b").AddComponent<Caller>();
};

TEST_F(ScheduledCallTest, InvokeRunsTheNamedOperationOnceAfterTheDelay) {
    a.Invoke("Ping", 0.5f);
    // Filed second but due first: 0.25 s is frame 15 and 0.5 s is frame 30, so due time decides
    // the order.
    a.Invoke("Pong", 0.25f);
    EXPECT_TRUE(a.IsInvoking("Ping"));
    EXPECT_TRUE(a.IsInvoking());
    EXPECT_FALSE(b.IsInvoking());
    // Ten frames more than the later call needs, so a call that repeated itself would have time to
    // show up.
    RunFrames(eng, 40);
    EXPECT_EQ(a.calls, (Calls{{"Pong", 15}, {"Ping", 30}}));
    EXPECT_FALSE(a.IsInvoking());
    EXPECT_EQ(eng.pendingCallCount(), 0u);
}

TEST_F(ScheduledCallTest, ZeroDelayRunsInTheSameFrameWhenScheduledBeforeTheWalk) {
    eng.RunFrame(enginetest::kFrame60);
    a.Invoke("Ping", 0);
    a.Invoke("Pong", -3);  // negative delays count as none
    eng.RunFrame(enginetest::kFrame60);
    EXPECT_EQ(a.calls, (Calls{{"Ping", 2}, {"Pong", 2}}));
}

TEST(CancelInvoke, DropsCallsOfOneComponentOnlyAllOrByName) {
    struct Case {
        const char* cancel;  // null: every call of the component
        Calls left;
    };
    for (const Case& c : {Case{nullptr, {}}, Case{"Ping", {{"Pong", 12}}}}) {
        engine::Engine eng;
        Caller& a = eng.CreateObject("a").AddComponent<Caller>();
        Caller& b = eng.CreateObject("b").AddComponent<Caller>();
        for (Caller* x : {&a, &b}) {
            // The three calls are due on frames 6, 9 and 12. Ping is filed twice to show that
            // cancelling by name drops every call of that name.
            x->Invoke("Ping", 0.1f);
            x->Invoke("Ping", 0.15f);
            x->Invoke("Pong", 0.2f);
        }
        if (c.cancel)
            a.CancelInvoke(c.cancel);
        else
            a.CancelInvoke();
        EXPECT_FALSE(a.IsInvoking("Ping"));
        EXPECT_EQ(a.IsInvoking("Pong"), !c.left.empty());
        RunFrames(eng, 20);
        EXPECT_EQ(a.calls, c.left);
        EXPECT_EQ(b.calls, (Calls{{"Ping", 6}, {"Ping", 9}, {"Pong", 12}}));
    }
}

TEST_F(ScheduledCallTest, CallScheduledWhileWalkingRunsNextFrame) {
    a.chainLeft = 4;
    a.Invoke("Chain", 0);
    // Each Chain files the next with no delay, yet it has to wait for the following walk;
    // otherwise all four would run on frame 1. The two spare frames show that the chain ends.
    RunFrames(eng, 6);
    EXPECT_EQ(a.calls, (Calls{{"Chain", 1}, {"Chain", 2}, {"Chain", 3}, {"Chain", 4}}));
}

TEST_F(ScheduledCallTest, CancelFromInsideACallStopsTheRestOfTheWalk) {
    struct Canceller : engine::Behaviour<Canceller> {
        AIRLIFT_CLASS(Canceller)
        Caller* victim = nullptr;
        void Cancel() { victim->CancelInvoke(); }
        static void Describe(engine::ClassBuilder<Canceller>& c) { c.Op("Cancel", &Canceller::Cancel); }
    };
    auto& c = eng.CreateObject("c").AddComponent<Canceller>();
    c.victim = &b;
    // All three calls fall due in the same frame, with the cancel filed between the two Pings. The
    // one before it has run by then; the one after it must be dropped although it is due in the
    // walk under way.
    a.Invoke("Ping", 0.1f);
    c.Invoke("Cancel", 0.1f);
    b.Invoke("Ping", 0.1f);
    RunFrames(eng, 10);
    EXPECT_EQ(a.calls.size(), 1u);
    EXPECT_TRUE(b.calls.empty());
}

TEST_F(ScheduledCallTest, BadNamesAndArgumentsLogAndScheduleNothing) {
    struct Case {
        const char* op;
        const char* logged;
    };
    for (const Case& c : {Case{"Nope", "no operation 'Nope'"}, Case{"Takes", "'Takes' takes arguments"}}) {
        enginetest::LogCapture log;
        a.Invoke(c.op, 0);
        EXPECT_TRUE(log.Contains(c.logged)) << log.text();
        // Checked right after Invoke: a bad name is refused when it is filed, not when it would
        // fall due.
        EXPECT_EQ(eng.pendingCallCount(), 0u) << c.op;
    }
    RunFrames(eng, 2);
    EXPECT_TRUE(a.calls.empty());
}

TEST_F(ScheduledCallTest, OperationsOfTheBaseTableAreFound) {
    auto& loud = eng.CreateObject("loud").AddComponent<LoudCaller>();
    loud.Invoke("Pong", 0);
    eng.RunFrame(enginetest::kFrame60);
    EXPECT_EQ(loud.calls, (Calls{{"Pong", 1}}));
}

TEST_F(ScheduledCallTest, NamesResolvedBeforeStillMeanWhatTheySay) {
    // Each name is resolved once per class; later calls must match the text, not the buffer it sits in.
    std::string name = "Ping";
    a.Invoke(name, 0);
    name = "Pong";
    a.Invoke(name, 0);
    // Pong has already been looked up for Caller; the subclass must find it for itself too.
    auto& loud = eng.CreateObject("loud").AddComponent<LoudCaller>();
    loud.Invoke(name, 0);
    // Tried twice, because a name that failed once must fail and log again, even if the first
    // result was remembered.
    for (int i = 0; i < 2; ++i) {
        enginetest::LogCapture log;
        a.Invoke("Nope", 0);
        EXPECT_TRUE(log.Contains("no operation 'Nope'")) << "attempt " << i;
    }
    eng.RunFrame(enginetest::kFrame60);
    EXPECT_EQ(a.calls, (Calls{{"Ping", 1}, {"Pong", 1}}));
    EXPECT_EQ(loud.calls, (Calls{{"Pong", 1}}));
}

// Scheduled calls do not follow the rules for routines: they are accepted on an inactive object
// and run there. The 0.1 s delay ends on frame 6, the last frame run.
TEST_F(ScheduledCallTest, CallsKeepRunningOnDisabledAndInactiveComponents) {
    a.SetEnabled(false);
    b.gameObject().SetActive(false);
    a.Invoke("Ping", 0.1f);
    b.Invoke("Ping", 0.1f);
    RunFrames(eng, 6);
    EXPECT_EQ(a.calls.size(), 1u);
    EXPECT_EQ(b.calls.size(), 1u);
}

}  // namespace
