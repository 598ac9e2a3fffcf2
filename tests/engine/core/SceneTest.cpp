// Scene loads: the old scene's objects get OnDisable and OnDestroy, survivors stay, loads asked for
// during a frame happen at its end, and unknown names fall back.
#include <gtest/gtest.h>

#include "tests/engine/core/EngineTestSupport.h"

namespace {

using enginetest::Journal;
using enginetest::Recorder;
using enginetest::RunFrames;
using Entries = std::vector<std::string>;

/// Asks for a scene load from its Update on a given frame.
class Loader : public engine::Behaviour<Loader> {
    AIRLIFT_CLASS(Loader)
  public:
    std::string scene;
    int64_t onFrame = 1;
    void Update() override {
        // Tests for equality, so the request is made on a single frame. LoadScene only asks: this
        // object lives on until the frame is over.
        if (engine().time().frameCount == onFrame) engine().LoadScene(scene);
    }
};

/// Marks its object to survive loads as soon as it wakes, as the run-long controllers do.
class Survivor : public engine::Behaviour<Survivor> {
    AIRLIFT_CLASS(Survivor)
  public:
    // The object leaves the scene being loaded from inside its own Awake.
    // SurvivorsMarkedDuringTheBuildWakeInCreationOrder checks that it and the objects created
    // after it still start in order.
    void Awake() override { engine().DontDestroyOnLoad(gameObject()); }
};

/// Leaves something behind when it goes: a new object in whatever scene is active.
class Litterer : public engine::Behaviour<Litterer> {
    AIRLIFT_CLASS(Litterer)
  public:
    explicit Litterer(Journal& j) : journal(&j) {}
    Journal* journal;
    // Runs while the scene is being unloaded, so the new object appears in the middle of the
    // teardown. Its Recorder would put any callback it received in the journal.
    void OnDisable() override { engine().CreateObject("litter").AddComponent<Recorder>(*journal); }
};

/// One copy for the run, as the sound controller keeps: a copy brought by a later scene removes itself.
class Keeper : public engine::Behaviour<Keeper> {
    AIRLIFT_CLASS(Keeper)
  public:
    // Shared by the whole test program. It has to be null again when a test ends, or the next
    // Keeper to wake would take itself for a second copy and destroy its object.
    static inline Keeper* instance = nullptr;
    explicit Keeper(Journal& j) : journal(&j) {}
    Journal* journal;
    // The first copy to wake takes the slot and moves its object to the persistent scene; a later
    // copy finds the slot taken and only destroys itself.
    void Awake() override {
        if (instance && instance != this) {
            engine().Destroy(&gameObject());
            // Without this return the doomed copy would take over the slot and be marked to
            // survive.
            return;
        }
        instance = this;
        engine().DontDestroyOnLoad(gameObject());
    }
    void Start() override { journal->Add(gameObject().name, "Start"); }
    void Update() override { journal->Add(gameObject().name, "Update"); }
    void OnDestroy() override {
        journal->Add(gameObject().name, "OnDestroy");
        // The rejected copy gets OnDestroy too, while the first one still holds the slot. Without
        // the comparison it would clear the pointer to the living keeper.
        if (instance == this) instance = nullptr;
    }
};

class SceneTest : public ::testing::Test {
  protected:
    Journal journal;  // outlives the engine, whose teardown still reports
    engine::Engine eng;
    void SetUp() override {
        eng.time().fixedDeltaTime = 100;  // no fixed steps: journals show frames only
        // The builder runs again on every load of the scene, so loading One twice makes two sets
        // of objects. It captures the fixture, which owns the engine and so lives longer than the
        // stored function.
        eng.RegisterScene("One", [this](engine::Scene& s) {
            s.CreateObject("one-a").AddComponent<Recorder>(journal);
            auto& b = s.CreateObject("one-b");
            b.AddComponent<Recorder>(journal);
            // Has a Recorder of its own so that the journal shows where a child comes in the
            // teardown: after its parent.
            s.CreateObject("one-b-child", &b).AddComponent<Recorder>(journal);
        });
        eng.RegisterScene(
            "Two", [this](engine::Scene& s) { s.CreateObject("two").AddComponent<Recorder>(journal); });
    }
};

TEST_F(SceneTest, LoadingDestroysTheOldSceneAndKeepsSurvivors) {
    eng.LoadSceneNow("One");
    auto& keeper = eng.CreateObject("keeper");
    keeper.AddComponent<Recorder>(journal);
    eng.DontDestroyOnLoad(keeper);
    // Gets the first Start and Update out of the way, so that after the clear the journal holds
    // the load alone.
    eng.RunFrame(enginetest::kFrame60);
    journal.entries.clear();

    eng.LoadSceneNow("Two");
    // Teardown goes object by object in creation order, each getting OnDisable and OnDestroy
    // before the next one's turn, and it is complete before the new scene's first Awake. Start is
    // absent because it comes with the next frame.
    EXPECT_EQ(journal.entries,
              (Entries{"one-a:OnDisable", "one-a:OnDestroy", "one-b:OnDisable", "one-b:OnDestroy",
                       "one-b-child:OnDisable", "one-b-child:OnDestroy", "two:Awake", "two:OnEnable"}));
    EXPECT_EQ(eng.activeScene().name(), "Two");
    EXPECT_EQ(eng.Find("one-a"), nullptr);
    // Compared by address: the very same object must come through the load.
    EXPECT_EQ(eng.Find("keeper"), &keeper);
    EXPECT_EQ(&keeper.scene(), &eng.persistentScene());

    journal.entries.clear();
    eng.RunFrame(enginetest::kFrame60);
    EXPECT_EQ(journal.With(":Update"), (Entries{"keeper:Update", "two:Update"}));
}

TEST_F(SceneTest, LoadAskedForDuringAFrameHappensAtItsEnd) {
    eng.LoadSceneNow("One");
    auto& loader = eng.CreateObject("loader").AddComponent<Loader>();
    loader.scene = "Two";
    loader.onFrame = 2;
    // Frame 1 passes in One without a request; the loader asks on frame 2, the only frame left in
    // the cleared journal.
    eng.RunFrame(enginetest::kFrame60);
    journal.entries.clear();
    eng.RunFrame(enginetest::kFrame60);
    // The whole frame runs on the old scene; the swap comes after LateUpdate.
    EXPECT_EQ(journal.With("one-a"),
              (Entries{"one-a:Update", "one-a:LateUpdate", "one-a:OnDisable", "one-a:OnDestroy"}));
    EXPECT_EQ(journal.entries.back(), "two:OnEnable");
    EXPECT_EQ(eng.activeScene().name(), "Two");
    EXPECT_EQ(eng.Find("loader"), nullptr);
    journal.entries.clear();
    eng.RunFrame(enginetest::kFrame60);
    // The new objects woke at the end of the previous frame, but their Start belongs to this one,
    // ahead of their first Update.
    EXPECT_EQ(journal.With("two"), (Entries{"two:Start", "two:Update", "two:LateUpdate"}));
}

TEST_F(SceneTest, LoadSceneNowDuringAFrameWaitsForItsEnd) {
    eng.LoadSceneNow("One");
    // Asks for an immediate load from its own Update, where unloading on the spot would destroy
    // the object whose method is still running.
    struct EagerLoader : engine::Behaviour<EagerLoader> {
        AIRLIFT_CLASS(EagerLoader)
        std::string* sceneAfterCall = nullptr;
        void Update() override {
            engine().LoadSceneNow("Two");
            *sceneAfterCall = gameObject().scene().name();  // the caller must still exist here
        }
    };
    std::string sceneAfterCall;
    eng.CreateObject("eager").AddComponent<EagerLoader>().sceneAfterCall = &sceneAfterCall;
    enginetest::LogCapture log;
    eng.RunFrame(enginetest::kFrame60);
    // Read straight after the call inside Update: the old scene was still in place, and the swap
    // came only before RunFrame returned.
    EXPECT_EQ(sceneAfterCall, "One");
    EXPECT_EQ(eng.activeScene().name(), "Two");
    EXPECT_TRUE(log.Contains("end of the frame")) << log.text();
}

TEST_F(SceneTest, LoadSceneNowFromAnAwakeOfTheNewSceneWaitsToo) {
    struct Redirect : engine::Behaviour<Redirect> {
        AIRLIFT_CLASS(Redirect)
        void Awake() override { engine().LoadSceneNow("Two"); }
    };
    eng.RegisterScene("Redirecting", [this](engine::Scene& s) {
        // Created before "after", so the redirect is asked for while that object's Awake is still
        // to come. Swapping scenes at that point would cut the wake-up short.
        s.CreateObject("redirect").AddComponent<Redirect>();
        s.CreateObject("after").AddComponent<Recorder>(journal);
    });
    enginetest::LogCapture log;
    // No frame is running here, but a load is, and that is enough to put the nested request off.
    // It is carried out at the end of the next frame.
    eng.LoadSceneNow("Redirecting");
    EXPECT_EQ(eng.activeScene().name(), "Redirecting");
    EXPECT_EQ(journal.With("after:"), (Entries{"after:Awake", "after:OnEnable"}));
    eng.RunFrame(enginetest::kFrame60);
    EXPECT_EQ(eng.activeScene().name(), "Two");
}

struct UnknownCase {
    const char* fallback;
    const char* expectedScene;
    const char* logged;
};

class UnknownScene : public SceneTest, public ::testing::WithParamInterface<UnknownCase> {};

TEST_P(UnknownScene, LogsAndLoadsTheFallbackOrStays) {
    const UnknownCase& c = GetParam();
    eng.LoadSceneNow("One");
    eng.SetFallbackScene(c.fallback);
    enginetest::LogCapture log;
    eng.LoadScene("Missing");
    eng.RunFrame(enginetest::kFrame60);
    EXPECT_EQ(eng.activeScene().name(), c.expectedScene);
    EXPECT_TRUE(log.Contains(c.logged)) << log.text();
    // The object one-a exists exactly when One was kept. This ties the reported scene name to what
    // is really loaded.
    EXPECT_EQ(eng.Find("one-a") != nullptr, std::string(c.expectedScene) == "One");
}

// The third case names a fallback that is not registered either, and the engine stays where it is.
INSTANTIATE_TEST_SUITE_P(
    Fallbacks, UnknownScene,
    ::testing::Values(UnknownCase{"Two", "Two", "'Missing' does not exist; loading 'Two'"},
                      UnknownCase{"", "One", "'Missing' does not exist; staying in 'One'"},
                      UnknownCase{"AlsoMissing", "One", "staying in 'One'"}));

TEST_F(SceneTest, SurvivorsMarkedDuringTheBuildWakeInCreationOrder) {
    eng.RegisterScene("WithSurvivors", [this](engine::Scene& s) {
        s.CreateObject("before").AddComponent<Recorder>(journal);
        auto& marked = s.CreateObject("marked");
        marked.AddComponent<Recorder>(journal);
        // This object changes scene from within the builder, while "self" does so from its own
        // Awake. Neither may lose its place in the start order.
        s.engine().DontDestroyOnLoad(marked);
        auto& self = s.CreateObject("self");
        self.AddComponent<Survivor>();
        self.AddComponent<Recorder>(journal);
        s.CreateObject("after").AddComponent<Recorder>(journal);
    });
    eng.LoadSceneNow("WithSurvivors");
    RunFrames(eng, 1);
    EXPECT_EQ(journal.With("Start"), (Entries{"before:Start", "marked:Start", "self:Start", "after:Start"}));
    eng.LoadSceneNow("Two");
    journal.entries.clear();
    RunFrames(eng, 1);
    // Of the four objects only the two survivors are left, in their old order and ahead of the new
    // scene's object.
    EXPECT_EQ(journal.With(":Update"), (Entries{"marked:Update", "self:Update", "two:Update"}));
}

TEST_F(SceneTest, SecondCopyOfASurvivorRemovesItselfBeforeItEverRuns) {
    // Each scene brings a keeper named after it, so the journal can tell the two copies apart.
    for (const char* name : {"Menu", "Mission"})
        eng.RegisterScene(name, [this, name](engine::Scene& s) {
            s.CreateObject(std::string("keeper-") + name).AddComponent<Keeper>(journal);
        });
    eng.LoadSceneNow("Menu");
    eng.RunFrame(enginetest::kFrame60);
    eng.LoadScene("Mission");
    RunFrames(eng, 3);
    // OnDestroy is the only entry allowed: a Start or Update here would mean that the second copy
    // had run before it went.
    EXPECT_EQ(journal.With("keeper-Mission"), Entries{"keeper-Mission:OnDestroy"});
    // One frame in Menu before the request and three after it, the first of which ends with the
    // swap: 1 + 3 = 4 updates without a gap.
    EXPECT_EQ(journal.With("keeper-Menu:Update").size(), 4u);
    EXPECT_EQ(Keeper::instance, eng.Find("keeper-Menu")->GetComponent<Keeper>());
    EXPECT_EQ(eng.FindIncludingInactive("keeper-Mission"), nullptr);
    eng.Destroy(eng.Find("keeper-Menu"));
    eng.RunFrame(enginetest::kFrame60);
    EXPECT_EQ(Keeper::instance, nullptr);
}

TEST_F(SceneTest, ObjectMadeWhileASceneUnloadsNeverWakesAndGoesWithIt) {
    eng.RegisterScene("Messy",
                      [this](engine::Scene& s) { s.CreateObject("messy").AddComponent<Litterer>(journal); });
    eng.LoadSceneNow("Messy");
    // Unloading Messy calls OnDisable on the Litterer, which creates "litter" halfway through. The
    // object has to go with the old scene and not turn up in Two.
    eng.LoadSceneNow("Two");
    RunFrames(eng, 2);
    EXPECT_EQ(eng.FindIncludingInactive("litter"), nullptr);
    EXPECT_EQ(journal.With("litter"), Entries{});
    EXPECT_EQ(eng.dispatchCount(engine::kCbUpdate), 1u);  // "two" only
}

TEST_F(SceneTest, ChildParentedUnderASurvivorSurvivesWithIt) {
    eng.LoadSceneNow("One");
    auto& keeper = eng.CreateObject("keeper");
    eng.DontDestroyOnLoad(keeper);
    engine::GameObject& child = *eng.Find("one-a");
    // The child takes on the scene of its new parent, so it becomes persistent without being
    // marked itself.
    child.transform().SetParent(&keeper.transform());
    EXPECT_EQ(&child.scene(), &eng.persistentScene());
    eng.LoadSceneNow("Two");
    RunFrames(eng, 2);
    EXPECT_EQ(eng.Find("one-a"), &child);
    EXPECT_EQ(journal.With("one-a:OnDestroy"), Entries{});
    // No frame ran before the load and two ran after it, so both updates come from the child's
    // life as a survivor.
    EXPECT_EQ(journal.With("one-a:Update").size(), 2u);

    // And the other way round: a survivor put under a scene object goes with that scene.
    child.transform().SetParent(&eng.Find("two")->transform());
    // Unloading Two takes the child with its parent. One brings a new one-a, but that one is not
    // destroyed, so the count below stays at 1.
    eng.LoadSceneNow("One");
    EXPECT_EQ(journal.With("one-a:OnDestroy").size(), 1u);
}

TEST_F(SceneTest, SubsystemsHearOfEachLoad) {
    struct Listener : engine::Subsystem {
        std::vector<std::string> loaded;
        void SceneLoaded(engine::Engine&, engine::Scene& s) override { loaded.push_back(s.name()); }
    } listener;
    eng.AddSubsystem(&listener);
    eng.LoadSceneNow("One");
    eng.LoadScene("Two");
    eng.RunFrame(enginetest::kFrame60);
    // An immediate load and one put off to the end of a frame are each reported once.
    EXPECT_EQ(listener.loaded, (std::vector<std::string>{"One", "Two"}));
    // The engine holds a pointer to a local here and outlives this test body, so the listener must
    // be taken out before it goes.
    eng.RemoveSubsystem(&listener);
}

}  // namespace
