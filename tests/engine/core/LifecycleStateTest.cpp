// The lifecycle's state machine: the stage a component and an object are in after each thing the game
// can do to them, and the moves that stop the run because the bookkeeping would break.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/NodeSkip.h"
#include "tests/engine/core/EngineTestSupport.h"

namespace {

using engine::ComponentState;
using engine::ObjectState;
using CS = ComponentState;

/// Keeps the state it died in, read from its destructor, and counts its Starts.
class Probe : public engine::Behaviour<Probe> {
    AIRLIFT_CLASS(Probe)
  public:
    Probe(ComponentState* diedIn, int* starts) : diedIn_(diedIn), starts_(starts) {}
    // The destructor is the last place the stage can be read, so diedIn turning to Destroyed also
    // tells a test that the component has been freed and its pointer must not be used.
    ~Probe() override { *diedIn_ = state(); }
    void Start() override { ++*starts_; }
    void Update() override {}

  private:
    ComponentState* diedIn_;
    int* starts_;
};

/// Notes the state of its object when it wakes.
class Watcher : public engine::Behaviour<Watcher> {
    AIRLIFT_CLASS(Watcher)
  public:
    ObjectState* seen = nullptr;
    void Awake() override {
        if (seen) *seen = gameObject().state();
    }
};

// The things a step can do to the probe. Destroying only marks it; in the table it is a later
// Frame that frees it.
enum class Do { Frame, Disable, Enable, ObjectOff, ObjectOn, DestroyComponent, DestroyObject };

struct Step {
    Do action;
    ComponentState expect;
};

// Several rows turn on what a stage remembers. A component that has started goes from Disabled
// straight back to Started, while one disabled before its first frame drops to Awake, returns to
// Enabled and starts on the next frame. One disabled while asleep comes up as Awake, not Enabled,
// when its object is switched on. The Destroying stages likewise keep the stage the component was
// in.
struct Case {
    const char* name;
    bool objectActive;  // when the probe is added
    ComponentState added;
    std::vector<Step> steps;
    // In the first row this is 1 although the probe is switched back on twice, because Start is
    // not repeated.
    int starts;  // Start calls over the whole case
};

// One row per path a component takes through its life; each step names the stage it lands in.
const Case kCases[] = {
    {"a whole life on an active object",
     true,
     CS::Enabled,
     {{Do::Frame, CS::Started},
      {Do::Disable, CS::Disabled},
      {Do::Frame, CS::Disabled},
      {Do::Enable, CS::Started},
      {Do::ObjectOff, CS::Disabled},
      {Do::ObjectOn, CS::Started},
      {Do::DestroyComponent, CS::DestroyingStarted},
      {Do::Frame, CS::Destroyed}},
     1},
    {"disabled before its first frame, it starts once enabled again",
     true,
     CS::Enabled,
     {{Do::Disable, CS::Awake}, {Do::Frame, CS::Awake}, {Do::Enable, CS::Enabled}, {Do::Frame, CS::Started}},
     1},
    {"asleep on an inactive object until it is switched on",
     false,
     CS::Created,
     {{Do::Frame, CS::Created},
      {Do::Disable, CS::Created},
      {Do::ObjectOn, CS::Awake},
      {Do::Enable, CS::Enabled}},
     0},
    {"destroyed asleep, it never wakes",
     false,
     CS::Created,
     {{Do::DestroyObject, CS::DestroyingCreated},
      {Do::ObjectOn, CS::DestroyingCreated},
      {Do::Frame, CS::Destroyed}},
     0},
    {"destroyed before its first frame, it never starts",
     true,
     CS::Enabled,
     {{Do::DestroyObject, CS::DestroyingEnabled}, {Do::Frame, CS::Destroyed}},
     0},
    {"switched off on its way out",
     true,
     CS::Enabled,
     {{Do::Frame, CS::Started},
      {Do::DestroyComponent, CS::DestroyingStarted},
      {Do::ObjectOff, CS::DestroyingDisabled},
      {Do::ObjectOn, CS::DestroyingDisabled},
      {Do::Enable, CS::DestroyingDisabled},
      {Do::Frame, CS::Destroyed}},
     1},
    {"disabled, then its object destroyed",
     true,
     CS::Enabled,
     {{Do::Frame, CS::Started},
      {Do::Disable, CS::Disabled},
      {Do::DestroyObject, CS::DestroyingDisabled},
      {Do::Enable, CS::DestroyingDisabled},
      {Do::Frame, CS::Destroyed}},
     1},
};

TEST(LifecycleState, EachPathLandsInTheStagesOfTheTable) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        engine::Engine eng;
        auto& obj = eng.CreateObject("A");
        // Set before the probe is added, because a component added to an inactive object stays in
        // Created instead of waking at once.
        obj.SetActive(c.objectActive);
        // Any value but Destroyed would do, since the loop takes Destroyed as the sign that the
        // probe has died.
        ComponentState diedIn = CS::Created;
        int starts = 0;
        Probe* probe = &obj.AddComponent<Probe>(&diedIn, &starts);
        EXPECT_EQ(probe->state(), c.added);
        bool gone = false;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& s = c.steps[i];
            SCOPED_TRACE("step " + std::to_string(i));
            switch (s.action) {
                case Do::Frame:
                    eng.RunFrame(enginetest::kFrame60);
                    // Once true it stays true. From then on the probe pointer dangles, so the
                    // stage is taken from diedIn and the checks that ask the probe are left out.
                    gone = gone || diedIn == CS::Destroyed;
                    break;
                case Do::Disable:
                    probe->SetEnabled(false);
                    break;
                case Do::Enable:
                    probe->SetEnabled(true);
                    break;
                case Do::ObjectOff:
                    obj.SetActive(false);
                    break;
                case Do::ObjectOn:
                    obj.SetActive(true);
                    break;
                case Do::DestroyComponent:
                    eng.Destroy(probe);
                    break;
                case Do::DestroyObject:
                    eng.Destroy(&obj);
                    break;
            }
            const ComponentState now = gone ? diedIn : probe->state();
            // Compares the names so that a failure prints readable stages; the std::string makes
            // it a comparison of text rather than of addresses.
            EXPECT_EQ(engine::NameOf(now), std::string(engine::NameOf(s.expect)));
            if (!gone) {
                // What the game reads agrees with the stage: a component on its way out is still on.
                EXPECT_EQ(probe->isActiveAndEnabled(), engine::IsOn(now));
                EXPECT_EQ(probe->started(), engine::HasStarted(now));
            }
        }
        EXPECT_EQ(starts, c.starts);
    }
}

TEST(LifecycleState, AnObjectIsConstructingOnlyWhileItIsCopied) {
    engine::Engine eng;
    auto& original = eng.CreateObject("Original");
    // Starts as the value the test must not end with, so the check below also fails if the copy's
    // Awake never writes it.
    ObjectState seen = ObjectState::Constructing;
    // The original wakes inside AddComponent, while its seen is still null, so it writes nothing.
    // The copy is made with the pointer already set, and its Awake is the one that reports.
    original.AddComponent<Watcher>().seen = &seen;
    auto& copy = eng.Instantiate(original);
    EXPECT_EQ(copy.state(), ObjectState::Alive);
    EXPECT_EQ(engine::NameOf(seen), std::string("Alive"));  // Awake comes after the copy is whole

    // The copy is only marked for now, which is why it can still be asked for its state on the
    // next lines.
    eng.Destroy(&copy);
    EXPECT_EQ(copy.state(), ObjectState::Destroying);
    EXPECT_TRUE(copy.destroyed());
    // Makes the original persistent, so that ClearPersistentObjects tears it down at once instead
    // of waiting for a frame.
    eng.DontDestroyOnLoad(original);
    ASSERT_TRUE(eng.ClearPersistentObjects());
    // Torn down between frames: the memory stays until the scene compacts on the next frame.
    EXPECT_EQ(original.state(), ObjectState::Destroyed);
    EXPECT_FALSE(original.activeInHierarchy());
}

// --- faults that stop the run, each with the reason in the log ---

class LifecycleFault : public ::testing::Test {
  protected:
    void SetUp() override {
        // Skipping in SetUp keeps gtest from running the test bodies as well.
        AIRLIFT_SKIP_UNDER_NODE("a death test needs a second process");
        // In this style the child process starts the test program afresh and runs just this test
        // up to the death statement, rather than going on from a bare fork.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }
    ComponentState diedIn = CS::Created;
    int starts = 0;
};

TEST_F(LifecycleFault, IllegalMovesNameTheMoveAndTheObject) {
    struct Fault {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; each gets the
        // engine and a probe that has not woken yet.
        void (*provoke)(engine::Engine&, Probe&);
        // A regular expression matched against the child's stderr, hence the escaped brackets in
        // the rows.
        const char* message;
    };
    const Fault faults[] = {
        {"Start before Awake", [](engine::Engine& e, Probe& p) { e.lifecycle().StartNow(p); },
         R"(illegal lifecycle move Created -> Started \(Start\) of Probe on 'Sleeper')"},
        {"a second Awake",
         [](engine::Engine& e, Probe& p) {
             p.gameObject().SetActive(true);
             // Switching the object on has already woken the probe, so this is the second Wake.
             e.lifecycle().Wake(p);
         },
         R"(illegal lifecycle move Enabled -> Awake \(Wake\) of Probe on 'Sleeper')"},
        {"enabled on its way out",
         [](engine::Engine& e, Probe& p) {
             p.gameObject().SetActive(true);
             p.SetEnabled(false);
             e.Destroy(&p);
             // SetEnabled(true) is ignored on a component that is being destroyed, as the table
             // above shows, so the move is asked of the lifecycle directly. The probe was disabled
             // before it ever started, so the message gives its stage as Destroying(Awake).
             e.lifecycle().Enable(p);
         },
         R"(illegal lifecycle move Destroying\(Awake\) -> Enabled \(Enable\) of Probe on 'Sleeper')"},
        {"torn down while still in the frame",
         [](engine::Engine& e, Probe& p) {
             p.gameObject().SetActive(true);
             e.RunFrame(enginetest::kFrame60);
             // After one frame the probe is Started, and Release from there skips both the marking
             // and the switching off.
             e.lifecycle().Release(p);
         },
         R"(illegal lifecycle move Started -> Destroyed \(Release\) of Probe on 'Sleeper')"},
        {"a copy finished twice", [](engine::Engine& e, Probe& p) { e.lifecycle().EndCopy(p.gameObject()); },
         R"(illegal lifecycle move Alive -> Alive \(EndCopy\) of object 'Sleeper')"},
    };
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.name);
        // The block runs in the child process, so the engine that dies in it is never part of this
        // one. The object is switched off before the probe is added, which makes Created the
        // common starting point of the rows.
        EXPECT_DEATH_IF_SUPPORTED(
            {
                engine::Engine eng;
                auto& obj = eng.CreateObject("Sleeper");
                obj.SetActive(false);
                f.provoke(eng, obj.AddComponent<Probe>(&diedIn, &starts));
            },
            f.message);
    }
}

TEST_F(LifecycleFault, ATornDownObjectTakesNoComponentAndNoSecondDestroy) {
    // Returns an object that is torn down but still in memory. The reference holds because no
    // frame runs after the teardown, and it is the next frame that would free the object.
    const auto tornDown = [](engine::Engine& eng) -> engine::GameObject& {
        auto& obj = eng.CreateObject("Gone");
        eng.DontDestroyOnLoad(obj);
        EXPECT_TRUE(eng.ClearPersistentObjects());
        return obj;
    };
    EXPECT_DEATH_IF_SUPPORTED(
        {
            engine::Engine eng;
            tornDown(eng).AddComponent<Probe>(&diedIn, &starts);
        },
        "Probe added to 'Gone', which is torn down already");
    // Destroying an object that is merely marked is allowed, as a later test shows; once it has
    // been torn down the second call stops the run.
    EXPECT_DEATH_IF_SUPPORTED(
        {
            engine::Engine eng;
            eng.Destroy(&tornDown(eng));
        },
        "'Gone' destroyed twice: it is torn down already");
}

/// Puts a switched-off sibling back on when it goes, as a look that restores what it changed does.
class Restorer : public engine::Behaviour<Restorer> {
    AIRLIFT_CLASS(Restorer)
  public:
    engine::Component* sibling = nullptr;
    void OnDisable() override {
        // Runs during the teardown too, which is where it asks a sibling that is already on its
        // way out to come back on.
        if (sibling) sibling->SetEnabled(true);
    }
};

TEST(LifecycleState, ATeardownCallbackCannotSwitchADyingSiblingBackOn) {
    ComponentState diedIn = CS::Created;
    int starts = 0;
    {
        // The inner block ends the engine's life before diedIn and starts are read.
        engine::Engine eng;
        auto& obj = eng.CreateObject("Restored");
        auto& probe = obj.AddComponent<Probe>(&diedIn, &starts);
        obj.AddComponent<Restorer>().sibling = &probe;
        eng.RunFrame(enginetest::kFrame60);
        // The probe must be off before the teardown, or the sibling's SetEnabled(true) would have
        // nothing to change.
        probe.SetEnabled(false);
        EXPECT_EQ(probe.state(), CS::Disabled);
    }  // the engine tears its scene down: this used to stop the run, Started -> Destroyed (Release)
    EXPECT_EQ(diedIn, CS::Destroyed);
    // Still 1: the attempt to switch the probe back on did not start it again.
    EXPECT_EQ(starts, 1);
}

TEST(LifecycleState, DestroyingAgainInTheSameFrameIsNoFault) {
    ComponentState diedIn = CS::Created;
    int starts = 0;
    engine::Engine eng;
    auto& obj = eng.CreateObject("Twice");
    auto& probe = obj.AddComponent<Probe>(&diedIn, &starts);
    // All four calls come before the next frame, while the probe and its object are still waiting
    // to be removed. The repeats change nothing, nor does destroying the object of a component
    // that is already marked.
    eng.Destroy(&probe);
    eng.Destroy(&probe);
    eng.Destroy(&obj);
    eng.Destroy(&obj);
    eng.RunFrame(enginetest::kFrame60);
    EXPECT_EQ(diedIn, CS::Destroyed);
    // The search covers inactive objects too, so the object is gone and not merely switched off.
    EXPECT_EQ(eng.FindIncludingInactive("Twice"), nullptr);
}

TEST_F(LifecycleFault, AComponentOnNoObjectHasNoGameObject) {
    EXPECT_DEATH_IF_SUPPORTED(
        {
            Probe loose(&diedIn, &starts);
            static_cast<void>(loose.gameObject());
        },
        "Probe is on no object yet");
}

TEST_F(LifecycleFault, TheLogIsSwitchedOffAndTheReasonStillShows) {
    EXPECT_DEATH_IF_SUPPORTED(
        {
            engine::SetLogLevel("off");
            Probe loose(&diedIn, &starts);
            static_cast<void>(loose.transform());
        },
        "Probe is on no object yet");
}

}  // namespace
