// Copying templates, destroying objects and components, and finding objects by class, tag and name.
#include <gtest/gtest.h>

#include "tests/engine/core/EngineTestSupport.h"

namespace {

using enginetest::Journal;
using enginetest::Recorder;
using enginetest::RunFrames;
using Entries = std::vector<std::string>;

class Part : public engine::Behaviour<Part> {
    AIRLIFT_CLASS(Part)
  public:
    // Both defaults differ from the values the copy test sets, so a copy left at its defaults
    // would be noticed.
    int power = 1;
    std::string label = "part";
    static void Describe(engine::ClassBuilder<Part>& c) {
        c.Field("power", &Part::power).Field("label", &Part::label);
    }
};

/// Holds references of every kind the class table knows; Awake notes what they point at.
class Rig : public engine::Behaviour<Rig> {
    AIRLIFT_CLASS(Rig)
  public:
    engine::GameObject* rotor = nullptr;   // inside the tree
    engine::GameObject* ground = nullptr;  // outside it
    Part* part = nullptr;
    engine::ObjectList lights;
    float speed = 0;
    engine::GameObject* unregistered = nullptr;  // not in the table: copied as is
    std::string awakeSaw;
    // Shows whether references were redirected before the component woke. A null rotor also gives
    // "other rotor", which is what an original Rig records, because it wakes in AddComponent
    // before its fields are filled.
    void Awake() override {
        awakeSaw = rotor && rotor->transform().IsChildOf(transform()) ? "own rotor" : "other rotor";
    }
    // References named here are redirected to the copies when their target lies inside the copied
    // tree. A pointer left out keeps its old target, as unregistered does.
    static void Describe(engine::ClassBuilder<Rig>& c) {
        c.Field("rotor", &Rig::rotor)
            .Field("ground", &Rig::ground)
            .Field("part", &Rig::part)
            .Field("lights", &Rig::lights)
            .Field("speed", &Rig::speed);
    }
};

class ObjectsTest : public ::testing::Test {
  protected:
    Journal journal;  // outlives the engine, whose teardown still reports
    engine::Engine eng;
    void SetUp() override { eng.time().fixedDeltaTime = 100; }  // no fixed steps: journals show frames only
};

TEST_F(ObjectsTest, InstantiateCopiesComponentsChildrenAndInnerReferences) {
    auto& ground = eng.CreateObject("ground");
    auto& heli = eng.CreateObject("heli");
    heli.tag = "Player";
    heli.layer = 3;
    heli.transform().SetLocalPosition({1, 2, 3});
    auto& rotor = eng.CreateObject("rotor", &heli);
    rotor.transform().SetLocalPosition({0, 1, 0});
    auto& lamp = eng.CreateObject("lamp", &rotor);
    auto& part = rotor.AddComponent<Part>();
    part.power = 42;
    part.label = "main rotor";
    auto& rig = heli.AddComponent<Rig>();
    rig.rotor = &rotor;
    rig.ground = &ground;
    rig.part = &part;
    // Mixes a target inside the tree with one outside, so the copied list must change its first
    // entry and keep its second.
    rig.lights = {&lamp, &ground};
    rig.speed = 7.5f;
    rig.unregistered = &rotor;
    part.SetEnabled(false);

    engine::GameObject& copy = eng.Instantiate(heli);
    ASSERT_NE(&copy, &heli);
    EXPECT_EQ(copy.name, "heli");
    EXPECT_EQ(copy.tag, "Player");
    EXPECT_EQ(copy.layer, 3);
    EXPECT_EQ(copy.transform().position(), engine::Vec3(1, 2, 3));
    ASSERT_EQ(copy.transform().childCount(), 1u);
    engine::GameObject& copyRotor = copy.transform().GetChild(0).gameObject();
    ASSERT_NE(&copyRotor, &rotor);
    // The rotor's local (0, 1, 0) on top of the parent's (1, 2, 3) gives (1, 3, 3).
    EXPECT_EQ(copyRotor.transform().position(), engine::Vec3(1, 3, 3));
    engine::Transform* copyLamp = copy.transform().Find("rotor/lamp");
    ASSERT_NE(copyLamp, nullptr);

    Rig* copyRig = copy.GetComponent<Rig>();
    Part* copyPart = copyRotor.GetComponent<Part>();
    ASSERT_NE(copyRig, nullptr);
    ASSERT_NE(copyPart, nullptr);
    EXPECT_NE(copyRig, &rig);
    EXPECT_EQ(copyRig->rotor, &copyRotor);
    EXPECT_EQ(copyRig->ground, &ground);
    EXPECT_EQ(copyRig->part, copyPart);
    EXPECT_EQ(copyRig->lights, (engine::ObjectList{&copyLamp->gameObject(), &ground}));
    EXPECT_EQ(copyRig->speed, 7.5f);
    // Still the template's rotor, in contrast to copyRig->rotor, although both were set to the
    // same object.
    EXPECT_EQ(copyRig->unregistered, &rotor);
    EXPECT_EQ(copyRig->awakeSaw, "own rotor");  // wired before it woke
    EXPECT_NE(copyRig->rotor, rig.rotor);
    EXPECT_EQ(copyPart->power, 42);
    EXPECT_EQ(copyPart->label, "main rotor");
    // The component's own switch is copied along with its fields.
    EXPECT_FALSE(copyPart->enabled());

    // The original is untouched.
    EXPECT_EQ(rig.rotor, &rotor);
    EXPECT_EQ(rig.part, &part);
}

TEST_F(ObjectsTest, InstantiateRunsTheLifecycleOfTheCopyOnly) {
    auto& tmpl = eng.CreateObject("tmpl");
    tmpl.AddComponent<Recorder>(journal);
    eng.CreateObject("tmpl-child", &tmpl).AddComponent<Recorder>(journal);
    // The copy has the same names as the template, so its entries would look alike. Clearing here
    // makes the four entries below the copy's alone.
    journal.entries.clear();
    eng.Instantiate(tmpl);
    EXPECT_EQ(journal.entries,
              (Entries{"tmpl:Awake", "tmpl:OnEnable", "tmpl-child:Awake", "tmpl-child:OnEnable"}));
}

TEST_F(ObjectsTest, CopyOfAnInactiveTemplateStaysAsleep) {
    auto& tmpl = eng.CreateObject("popup");
    tmpl.AddComponent<Recorder>(journal);
    // Switched off after the Recorder woke, so the template has had its Awake. The copy has not:
    // it gets its own on its first activation.
    tmpl.SetActive(false);
    journal.entries.clear();
    engine::GameObject& copy = eng.Instantiate(tmpl);
    EXPECT_FALSE(copy.activeSelf());
    EXPECT_TRUE(journal.entries.empty());
    copy.SetActive(true);
    EXPECT_EQ(journal.entries, (Entries{"popup:Awake", "popup:OnEnable"}));
}

TEST_F(ObjectsTest, CopyUnderAParentKeepsLocalPlacementAndAloneKeepsWorldPlacement) {
    auto& hud = eng.CreateObject("hud");
    hud.transform().SetLocalPosition({100, 0, 0});
    auto& holder = eng.CreateObject("holder");
    holder.transform().SetLocalPosition({0, 10, 0});
    // The quarter turn swings the template's local offset (0, 0, 5) onto the X axis in the world.
    // A copy that took over just the local values would then end up in the wrong place and facing
    // the wrong way.
    holder.transform().SetLocalEulerAngles({0, 90, 0});
    auto& tmpl = eng.CreateObject("effect", &holder);
    tmpl.transform().SetLocalPosition({0, 0, 5});

    // With a parent given, the local position is kept and the world position follows the new
    // parent.
    engine::GameObject& under = eng.Instantiate(tmpl, &hud);
    EXPECT_EQ(under.transform().parent(), &hud.transform());
    EXPECT_EQ(under.transform().localPosition(), engine::Vec3(0, 0, 5));
    EXPECT_EQ(&under.scene(), &hud.scene());

    engine::GameObject& alone = eng.Instantiate(tmpl);
    EXPECT_EQ(alone.transform().parent(), nullptr);
    const engine::Vec3 p = alone.transform().position(), expected = tmpl.transform().position();
    // Compared with a tolerance because the rotation brings in rounding errors. The dot product of
    // the two forward directions is 1 when they agree.
    EXPECT_NEAR(glm::distance(p, expected), 0, 1e-5f) << p.x << "," << p.y << "," << p.z;
    EXPECT_NEAR(glm::dot(alone.transform().forward(), tmpl.transform().forward()), 1, 1e-5f);
}

TEST_F(ObjectsTest, DestroyWaitsForTheEndOfTheFrame) {
    // An Update destroys a neighbour: it leaves the frame at once and goes at the end of the frame.
    auto& breaker = eng.CreateObject("breaker").AddComponent<enginetest::Destroyer>();
    // The first frame runs undisturbed and takes the Starts out of the way; the target is
    // destroyed during the second.
    breaker.onFrame = 2;
    auto& target = eng.CreateObject("target");
    target.AddComponent<Recorder>(journal);
    eng.CreateObject("target-child", &target).AddComponent<Recorder>(journal);
    eng.CreateObject("witness").AddComponent<Recorder>(journal);
    breaker.target = &target;
    eng.RunFrame(enginetest::kFrame60);
    journal.entries.clear();

    eng.RunFrame(enginetest::kFrame60);
    // The target was created after the breaker, so its turn in this frame had not come and it gets
    // no Update. Its teardown follows the witness's LateUpdate, parent before child.
    EXPECT_EQ(journal.entries,
              (Entries{"witness:Update", "witness:LateUpdate", "target:OnDisable", "target:OnDestroy",
                       "target-child:OnDisable", "target-child:OnDestroy"}));
    EXPECT_EQ(eng.FindIncludingInactive("target-child"), nullptr);
    // The breaker and the witness are left.
    EXPECT_EQ(eng.activeScene().objects().size(), 2u);
}

struct DelayCase {
    float delay;
    float timeScale;
    int frames;
    bool gone;
};

// Combines the engine fixture with a parameter, so each row runs on an engine of its own.
class DelayedDestroy : public ObjectsTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(DelayedDestroy, HappensAfterTheGameTimeDelay) {
    const DelayCase c = GetParam();
    auto& obj = eng.CreateObject("obj");
    // The delay counts scaled time: 0.5 s is up on frame 30 at normal speed, on frame 60 at half
    // speed, and not even after 600 frames at scale 0. The rows with 29 and 59 frames check that
    // nothing goes a frame early.
    eng.time().timeScale = c.timeScale;
    eng.Destroy(&obj, c.delay);
    RunFrames(eng, c.frames);
    EXPECT_EQ(eng.FindIncludingInactive("obj") == nullptr, c.gone);
}

INSTANTIATE_TEST_SUITE_P(Delays, DelayedDestroy,
                         ::testing::Values(DelayCase{0, 1, 1, true}, DelayCase{0.5f, 1, 29, false},
                                           DelayCase{0.5f, 1, 30, true}, DelayCase{0.5f, 0, 600, false},
                                           DelayCase{0.5f, 0.5f, 59, false},
                                           DelayCase{0.5f, 0.5f, 60, true}));

class Busy : public engine::Behaviour<Busy> {
    AIRLIFT_CLASS(Busy)
  public:
    // Points at a flag in the test, set by both the delayed call and the routine, so either of
    // them surviving is noticed.
    bool* rang = nullptr;
    void Ring() { *rang = true; }
    engine::Routine Later() {
        co_await engine::Seconds(0.1f);
        *rang = true;
    }
    // Registers Ring under its name, the name the test hands to Invoke.
    static void Describe(engine::ClassBuilder<Busy>& c) { c.Op("Ring", &Busy::Ring); }
};

TEST_F(ObjectsTest, DestroyedObjectsPendingCallsAndRoutinesAreGone) {
    bool rang = false;
    auto& obj = eng.CreateObject("obj");
    auto& child = eng.CreateObject("child", &obj);
    // The child gets a call and a routine too, so destroying the parent has to cancel those of the
    // whole tree.
    for (auto* o : {&obj, &child}) {
        auto& b = o->AddComponent<Busy>();
        b.rang = &rang;
        b.Invoke("Ring", 0.1f);
        b.StartRoutine(b.Later());
    }
    eng.Destroy(&obj);
    // Both counts are zero before a frame has run: cancelling happens in Destroy itself, although
    // the objects go later.
    EXPECT_EQ(eng.pendingCallCount(), 0u);
    EXPECT_EQ(eng.routineCount(), 0u);
    // Runs well past the 0.1 s delays, so anything still pending would have set the flag.
    RunFrames(eng, 30);
    EXPECT_FALSE(rang);
}

TEST_F(ObjectsTest, DestroyingAComponentRemovesOnlyIt) {
    auto& obj = eng.CreateObject("obj");
    auto& rec = obj.AddComponent<Recorder>(journal);
    auto& part = obj.AddComponent<Part>();
    eng.RunFrame(enginetest::kFrame60);
    journal.entries.clear();
    eng.Destroy(&rec);
    eng.Destroy(&rec);  // twice is harmless
    eng.RunFrame(enginetest::kFrame60);
    // One OnDisable and one OnDestroy, even after two Destroy calls, and no Update in between
    // because the component had already left the frame.
    EXPECT_EQ(journal.entries, (Entries{"obj:OnDisable", "obj:OnDestroy"}));
    EXPECT_EQ(obj.components().size(), 1u);
    EXPECT_EQ(obj.GetComponent<Part>(), &part);
    EXPECT_EQ(obj.GetComponent<Recorder>(), nullptr);
}

TEST_F(ObjectsTest, ComponentDestroyedBeforeALoadIsNotTouchedAfterIt) {
    eng.RegisterScene("Empty", [](engine::Scene&) {});
    auto& rec = eng.CreateObject("obj").AddComponent<Recorder>(journal);
    // No frame runs between this and the load, so the component is still waiting to be removed
    // when the load tears down its object. The later frames must not handle it again, which is why
    // one OnDestroy is expected.
    eng.Destroy(&rec);
    eng.LoadSceneNow("Empty");
    RunFrames(eng, 2);
    EXPECT_EQ(journal.With("OnDestroy"), (Entries{"obj:OnDestroy"}));
}

// --- finding ---

class FindTest : public ObjectsTest {
  protected:
    void SetUp() override {
        // Keeps the base set-up, which this override would otherwise replace.
        ObjectsTest::SetUp();
        auto& on = eng.CreateObject("Zone");
        on.tag = "Hurdles";
        on.AddComponent<Part>().power = 1;
        auto& off = eng.CreateObject("Sleeper");
        off.tag = "Sleepy";
        off.AddComponent<Part>().power = 2;
        off.SetActive(false);
        auto& parentOff = eng.CreateObject("Parent");
        parentOff.SetActive(false);
        // Active in itself but switched off through its parent, which the finders must treat as
        // inactive.
        auto& underOff = eng.CreateObject("Under", &parentOff);
        underOff.tag = "Sleepy";
        auto& gone = eng.CreateObject("Gone");
        gone.tag = "Hurdles";
        // No frame follows, so the object is still waiting to go. The finders have to skip it
        // already, even when asked for inactive objects.
        eng.Destroy(&gone);
        auto& zone2 = eng.CreateObject("Zone2");
        zone2.tag = "Hurdles";
    }
};

TEST_F(FindTest, ByNameSeesActiveObjectsOrAllWhenAsked) {
    // active is what Find should see, any what FindIncludingInactive should see.
    struct Case {
        const char* name;
        bool active, any;
    };
    for (const Case& c : {Case{"Zone", true, true}, Case{"Sleeper", false, true}, Case{"Under", false, true},
                          Case{"Gone", false, false}, Case{"Nobody", false, false}}) {
        EXPECT_EQ(eng.Find(c.name) != nullptr, c.active) << c.name;
        EXPECT_EQ(eng.FindIncludingInactive(c.name) != nullptr, c.any) << c.name;
        if (auto* o = eng.FindIncludingInactive(c.name)) {
            EXPECT_EQ(o->name, c.name);
        }
    }
}

TEST_F(FindTest, ByTagSeesActiveObjectsOnly) {
    // Three objects carry this tag; the first created is returned, and "Gone" is left out of the
    // full list below.
    EXPECT_EQ(eng.FindWithTag("Hurdles")->name, "Zone");
    EXPECT_EQ(eng.FindWithTag("Sleepy"), nullptr);
    EXPECT_EQ(eng.FindWithTag("Untagged"), nullptr);  // "Parent" is untagged but switched off
    std::vector<engine::GameObject*> found;
    eng.FindGameObjectsWithTag("Hurdles", found);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0]->name, "Zone");
    EXPECT_EQ(found[1]->name, "Zone2");
}

TEST_F(FindTest, ByClassSeesActiveObjectsOrAllWhenAsked) {
    // power tells the two Parts apart: 1 belongs to "Zone", 2 to "Sleeper".
    EXPECT_EQ(eng.FindObjectOfType<Part>()->power, 1);
    std::vector<Part*> active, all;
    eng.FindObjectsOfType(active);
    eng.FindObjectsOfType(all, true);
    EXPECT_EQ(active.size(), 1u);
    EXPECT_EQ(all.size(), 2u);
    EXPECT_EQ(eng.FindObjectOfType<Rig>(), nullptr);
    eng.Find("Zone")->SetActive(false);
    EXPECT_EQ(eng.FindObjectOfType<Part>(), nullptr);
    // Both Parts are inactive now, and the first created still comes first.
    EXPECT_EQ(eng.FindObjectOfType<Part>(true)->power, 1);
}

TEST_F(FindTest, SurvivorsAreFoundToo) {
    auto& keeper = eng.CreateObject("Keeper");
    keeper.tag = "Music";
    // Objects kept across loads must stay visible to the finders, by name and by tag.
    eng.DontDestroyOnLoad(keeper);
    EXPECT_EQ(eng.Find("Keeper"), &keeper);
    EXPECT_EQ(eng.FindWithTag("Music"), &keeper);
}

}  // namespace
