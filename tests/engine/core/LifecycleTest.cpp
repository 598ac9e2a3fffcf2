// Order of the lifecycle callbacks: Awake, OnEnable, Start before the first FixedUpdate and Update,
// per-frame and per-step callbacks, OnDisable, OnDestroy, application pause and quit.
#include <gtest/gtest.h>

#include "tests/engine/core/EngineTestSupport.h"

namespace {

using enginetest::Journal;
using enginetest::Recorder;
using Entries = std::vector<std::string>;

// One frame of 0.02 s is exactly one fixed step, so each frame shows FixedUpdate once.
constexpr double kStepFrame = 0.02;

/// Adds a Recorder to a new object at run time, from its own Update, once.
class Spawner : public engine::Behaviour<Spawner> {
    AIRLIFT_CLASS(Spawner)
  public:
    explicit Spawner(Journal& j) : journal(&j) {}
    // Not owned: it points at the fixture's journal, which has to outlive this component.
    Journal* journal;
    bool disableAtOnce = false;
    bool done = false;
    // AddComponent wakes the new Recorder before it returns, so the journal holds Late's Awake and
    // OnEnable ahead of "spawned". The done flag keeps later frames from making a second Late.
    void Update() override {
        if (done) return;
        done = true;
        auto& r = engine().CreateObject("Late").AddComponent<Recorder>(*journal);
        // By now Awake and OnEnable have run but Start has not, so the component is left awake,
        // switched off and with its Start still owed.
        if (disableAtOnce) r.SetEnabled(false);
        journal->Add("Spawner", "spawned");
    }
};

/// Records, when it wakes, whether an object created after it by the same builder already exists.
class Prober : public engine::Behaviour<Prober> {
    AIRLIFT_CLASS(Prober)
  public:
    explicit Prober(Journal& j) : journal(&j) {}
    Journal* journal;
    // Tells deferred waking from immediate waking. Were Awake to run inside AddComponent, "Last"
    // would not exist yet and the entry would read "Awake(alone)".
    void Awake() override {
        journal->Add(gameObject().name,
                     engine().FindIncludingInactive("Last") ? "Awake(sees Last)" : "Awake(alone)");
    }
};

class LifecycleTest : public ::testing::Test {
  protected:
    Journal journal;  // outlives the engine, whose teardown still reports
    // Must stay declared after journal: members are destroyed in reverse order, so swapping the
    // two would let the teardown write into a dead journal.
    engine::Engine eng;
    // The active state is set before the Recorder is added. With active = false the component
    // therefore joins a sleeping object and logs nothing; the other way round it would log Awake
    // and OnEnable first.
    engine::GameObject& Make(const char* name, bool active = true) {
        auto& o = eng.CreateObject(name);
        o.SetActive(active);
        o.AddComponent<Recorder>(journal);
        return o;
    }
};

TEST_F(LifecycleTest, FullLifeOfOneObject) {
    auto& obj = Make("A");
    // Both callbacks come from AddComponent itself; no frame has run yet.
    EXPECT_EQ(journal.entries, (Entries{"A:Awake", "A:OnEnable"}));
    journal.entries.clear();

    eng.RunFrame(kStepFrame);
    eng.RunFrame(kStepFrame);
    eng.SetApplicationPaused(true);
    eng.SetApplicationPaused(false);
    // OnDisable is logged at once, outside a frame, and the frame that follows adds nothing for A.
    obj.SetActive(false);
    eng.RunFrame(kStepFrame);
    obj.SetActive(true);
    eng.RunFrame(kStepFrame);
    eng.Quit();
    // Quit has only notified the components, and frames can still be run. Destroy takes A out of
    // the next frame's callbacks at once, so that frame logs just the OnDisable and OnDestroy at
    // its end.
    eng.Destroy(&obj);
    eng.RunFrame(kStepFrame);

    EXPECT_EQ(journal.entries, (Entries{
                                   "A:Start", "A:FixedUpdate", "A:Update", "A:LateUpdate",  // frame 1
                                   "A:FixedUpdate", "A:Update", "A:LateUpdate",             // frame 2
                                   "A:Pause(on)", "A:Pause(off)", "A:OnDisable",            // switched off
                                   "A:OnEnable",  // no second Awake/Start
                                   "A:FixedUpdate", "A:Update", "A:LateUpdate", "A:Quit",  // frame 4
                                   "A:OnDisable", "A:OnDestroy",                           // end of frame 5
                               }));
    EXPECT_EQ(eng.activeScene().objects().size(), 0u);
}

// Two frames of 0.01 s add up to one fixed step of 0.02 s. The first frame has no step to run, yet
// Start still comes in it, ahead of Update; the second runs FixedUpdate before Update.
TEST_F(LifecycleTest, StartComesBeforeTheFirstFixedUpdateEvenWithoutAStep) {
    Make("A");
    eng.RunFrame(0.01);  // no fixed step this frame
    eng.RunFrame(0.01);  // one step now
    EXPECT_EQ(journal.With("A:"), (Entries{"A:Awake", "A:OnEnable", "A:Start", "A:Update", "A:LateUpdate",
                                           "A:FixedUpdate", "A:Update", "A:LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivation) {
    auto& parent = Make("P", false);
    // The child's own switch is on, but the inactive parent keeps it asleep, so three frames leave
    // the journal empty.
    auto& child = eng.CreateObject("C", &parent);
    child.AddComponent<Recorder>(journal);
    enginetest::RunFrames(eng, 3, kStepFrame);
    EXPECT_TRUE(journal.entries.empty());

    parent.SetActive(true);
    // Waking goes object by object, parent first, each with its Awake and OnEnable together. The
    // frame below goes phase by phase instead: both Starts, then both FixedUpdates, and so on.
    EXPECT_EQ(journal.entries, (Entries{"P:Awake", "P:OnEnable", "C:Awake", "C:OnEnable"}));
    journal.entries.clear();
    eng.RunFrame(kStepFrame);
    EXPECT_EQ(journal.entries, (Entries{"P:Start", "C:Start", "P:FixedUpdate", "C:FixedUpdate", "P:Update",
                                        "C:Update", "P:LateUpdate", "C:LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    eng.CreateObject("S").AddComponent<Spawner>(journal);
    eng.RunFrame(kStepFrame);
    // Late is made in the middle of the Update phase and gets no Update or LateUpdate in that same
    // frame, since its Start has not run. The next frame gives it the full sequence.
    EXPECT_EQ(journal.entries, (Entries{"Late:Awake", "Late:OnEnable", "Spawner:spawned"}));
    journal.entries.clear();
    eng.RunFrame(kStepFrame);
    EXPECT_EQ(journal.entries, (Entries{"Late:Start", "Late:FixedUpdate", "Late:Update", "Late:LateUpdate"}));
}

TEST_F(LifecycleTest, StartWaitsUntilTheComponentIsEnabled) {
    // AddComponent returns the component, so the flag can be set before the first frame calls
    // Update.
    eng.CreateObject("S").AddComponent<Spawner>(journal).disableAtOnce = true;
    enginetest::RunFrames(eng, 3, kStepFrame);
    // Three frames pass without a Start because the component is off. The owed Start is kept, not
    // dropped, as the second half of the test shows.
    EXPECT_EQ(journal.With("Late:"), (Entries{"Late:Awake", "Late:OnEnable", "Late:OnDisable"}));

    journal.entries.clear();
    // Find sees active objects only. It works here because the component is off while its object
    // is still on.
    eng.Find("Late")->GetComponent<Recorder>()->SetEnabled(true);
    eng.RunFrame(kStepFrame);
    EXPECT_EQ(journal.entries,
              (Entries{"Late:OnEnable", "Late:Start", "Late:FixedUpdate", "Late:Update", "Late:LateUpdate"}));
}

TEST_F(LifecycleTest, StartsDueRunOnceInFirstOrderAndSkipTheDestroyed) {
    auto& a = Make("A");
    auto& b = Make("B");
    auto& c = Make("C");
    // A is switched off and on before its Start: it starts once, still ahead of B.
    a.GetComponent<Recorder>()->SetEnabled(false);
    a.GetComponent<Recorder>()->SetEnabled(true);
    // B goes before its Start: its place in the due Starts must not be run or read.
    eng.Destroy(b.GetComponent<Recorder>());
    eng.RunFrame(kStepFrame);
    // Creation order holds, A appears once in spite of being enabled twice, and B is missing.
    EXPECT_EQ(journal.With(":Start"), (Entries{"A:Start", "C:Start"}));
    // Switched off and on again after Start: no second Start.
    journal.entries.clear();
    c.GetComponent<Recorder>()->SetEnabled(false);
    c.GetComponent<Recorder>()->SetEnabled(true);
    eng.RunFrame(kStepFrame);
    EXPECT_TRUE(journal.With("C:Start").empty());
    // A started long ago: tearing it down at the end of a frame leaves alone the Start due to a
    // component made during that frame.
    eng.CreateObject("S").AddComponent<Spawner>(journal);
    eng.Destroy(a.GetComponent<Recorder>());
    eng.RunFrame(kStepFrame);
    // The second frame is needed because Late, made during the first, starts one frame later.
    // Spawner is no Recorder, so its own Start leaves no entry.
    eng.RunFrame(kStepFrame);
    EXPECT_EQ(journal.With(":Start"), (Entries{"Late:Start"}));
}

// Awake depends on the object being active and ignores the component's own switch, while OnEnable,
// Start and the frame callbacks need both. Switching off a component that never woke logs no
// OnDisable either.
TEST_F(LifecycleTest, DisabledComponentOnInactiveObjectGetsOnlyAwakeWhenSwitchedOn) {
    auto& obj = eng.CreateObject("A");
    obj.SetActive(false);
    obj.AddComponent<Recorder>(journal).SetEnabled(false);
    obj.SetActive(true);
    eng.RunFrame(kStepFrame);
    EXPECT_EQ(journal.entries, (Entries{"A:Awake"}));
}

TEST_F(LifecycleTest, BuilderObjectsAllExistBeforeAnyAwake) {
    eng.RegisterScene("Built", [this](engine::Scene& s) {
        s.CreateObject("First").AddComponent<Prober>(journal);
        auto& last = s.CreateObject("Last");
        last.AddComponent<Recorder>(journal);
        // This entry marks the end of the builder. Being first in the journal, it proves that no
        // Awake ran while the scene was being built.
        journal.Add("builder", "done");
    });
    // Loads within the call, so the callbacks are in the journal without running a frame.
    eng.LoadSceneNow("Built");
    EXPECT_EQ(journal.entries,
              (Entries{"builder:done", "First:Awake(sees Last)", "Last:Awake", "Last:OnEnable"}));
}

TEST_F(LifecycleTest, PauseAndQuitReachOnlyLiveComponents) {
    Make("On");
    Make("Off", false);
    auto& disabled = Make("Disabled");
    disabled.GetComponent<Recorder>()->SetEnabled(false);
    // Drops the entries from setting up, among them the OnDisable of "Disabled", so that just the
    // pause and quit calls are compared.
    journal.entries.clear();
    eng.SetApplicationPaused(true);
    eng.SetApplicationPaused(true);  // no change, no second call
    eng.Quit();
    EXPECT_EQ(journal.entries, (Entries{"On:Pause(on)", "On:Quit"}));
    EXPECT_TRUE(eng.quitRequested());
}

// --- which callbacks are dispatched ---

class Idle : public engine::Behaviour<Idle> {
    AIRLIFT_CLASS(Idle)
  public:
    // Awake and Start have no bit in the mask: overriding them alone must leave it 0 and keep the
    // component out of the dispatch lists.
    void Awake() override {}
    void Start() override {}
};
class Ticker : public engine::Behaviour<Ticker> {
    AIRLIFT_CLASS(Ticker)
  public:
    int ticks = 0;
    void Update() override { ++ticks; }
};
class LateAndFixed : public engine::Behaviour<LateAndFixed> {
    AIRLIFT_CLASS(LateAndFixed)
  public:
    void LateUpdate() override {}
    void FixedUpdate() override {}
    // One contact callback is enough to set the kCbContacts bit.
    void OnTriggerExit(const engine::Contact&) override {}
};
class AppWatcher : public engine::Behaviour<AppWatcher> {
    AIRLIFT_CLASS(AppWatcher)
  public:
    void OnApplicationPause(bool) override {}
    void OnApplicationQuit() override {}
};
/// An abstract middle class that overrides Update for its subclasses.
class Widget : public engine::Component {
  public:
    int ticks = 0;
    void Update() override { ++ticks; }
};
// Overrides nothing itself. Its Update comes from Widget, passed as the second argument of
// Behaviour, so the mask has to count overrides inherited from a middle class.
class Knob : public engine::Behaviour<Knob, Widget> {
    AIRLIFT_CLASS(Knob)
};

TEST(CallbackMask, ComesFromTheOverriddenCallbacks) {
    using namespace engine;
    struct Case {
        const char* name;
        uint32_t mask, expected;
    };
    // Masks are compared whole, so a bit too many fails as surely as a missing one: Recorder, for
    // example, must not carry kCbContacts.
    const Case cases[] = {
        {"Idle", ClassOf<Idle>().callbackMask, 0},
        {"Ticker", ClassOf<Ticker>().callbackMask, kCbUpdate},
        {"LateAndFixed", ClassOf<LateAndFixed>().callbackMask, kCbLateUpdate | kCbFixedUpdate | kCbContacts},
        {"AppWatcher", ClassOf<AppWatcher>().callbackMask, kCbAppPause | kCbAppQuit},
        {"Knob", ClassOf<Knob>().callbackMask, kCbUpdate},
        {"Recorder", ClassOf<Recorder>().callbackMask,
         kCbUpdate | kCbLateUpdate | kCbFixedUpdate | kCbAppPause | kCbAppQuit},
    };
    for (const Case& c : cases) EXPECT_EQ(c.mask, c.expected) << c.name;
}

TEST_F(LifecycleTest, OnlyOverridersEnterTheDispatchLists) {
    for (int i = 0; i < 5; ++i) eng.CreateObject("idle").AddComponent<Idle>();
    Ticker* tickers[3];
    for (auto*& t : tickers) t = &eng.CreateObject("ticker").AddComponent<Ticker>();
    auto& knob = eng.CreateObject("knob").AddComponent<Knob>();
    eng.CreateObject("late").AddComponent<LateAndFixed>();
    // Three Tickers and one Knob make 4; the five Idles count nowhere. No frame has run, so
    // components join the lists when enabled and not at their Start.
    EXPECT_EQ(eng.dispatchCount(engine::kCbUpdate), 4u);
    EXPECT_EQ(eng.dispatchCount(engine::kCbLateUpdate), 1u);
    EXPECT_EQ(eng.dispatchCount(engine::kCbFixedUpdate), 1u);

    // Two ways out of the list, the component's own switch and its object's. Each removes one
    // entry, taking the count from 4 to 2, and the ticks of both stay 0.
    tickers[1]->SetEnabled(false);
    tickers[2]->gameObject().SetActive(false);
    enginetest::RunFrames(eng, 4);
    EXPECT_EQ(eng.dispatchCount(engine::kCbUpdate), 2u);
    EXPECT_EQ(tickers[0]->ticks, 4);
    EXPECT_EQ(tickers[1]->ticks, 0);
    EXPECT_EQ(tickers[2]->ticks, 0);
    EXPECT_EQ(knob.ticks, 4);
}

TEST(Behaviour, CloneCopiesTheMiddleClassToo) {
    engine::Engine eng;
    auto& knob = eng.CreateObject("knob").AddComponent<Knob>();
    // ticks is declared in Widget, not in Knob, so a clone that copied just the last class would
    // show 0 instead of 7.
    knob.ticks = 7;
    auto copy = knob.Clone();
    // Checked with ASSERT because the static_cast below is valid only if the copy really is a
    // Knob.
    ASSERT_NE(dynamic_cast<Knob*>(copy.get()), nullptr);
    EXPECT_EQ(static_cast<Knob&>(*copy).ticks, 7);
    // Compared by address: original class and copy must share one class record.
    EXPECT_EQ(&copy->classInfo(), &engine::ClassOf<Knob>());
}

}  // namespace
