/*
 * Steps an animator by hand in frames of 0.1 s and checks which state it is in and which clip
 * events reached a component on the same object. The fixture builds an object from one small JSON
 * controller; the tests then set parameters or call Play, run frames and read the state, the clip
 * time or the probe's calls. The last test leaves the fixture out and damages the same JSON in
 * many ways to see the loader refuse it with a message that names the place.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "tests/NodeSkip.h"

namespace {

using namespace engine;

/// Receives animation events and writes down the frame each arrived in.
class EventProbe : public Behaviour<EventProbe> {
    AIRLIFT_CLASS(EventProbe)
  public:
    std::vector<std::pair<std::string, int64_t>> calls;
    int lastArg = -1;
    // When set, Jump switches this animator to Idle from inside the event callback; when null,
    // Jump just records.
    Animator* switchTo = nullptr;

    void Step() { Record("Step"); }
    void Hit(int strength) {
        lastArg = strength;
        Record("Hit");
    }
    void Jump() {
        Record("Jump");
        if (switchTo) switchTo->Play("Idle");
    }
    // Stamps each call with the engine's frame count, so a test can tell on which frame an event
    // fired and not just that it did.
    void Record(const char* what) { calls.emplace_back(what, engine().time().frameCount); }

    // Publishes the methods under the names that the controller's "function" fields use; the
    // events find them by that text.
    static void Describe(ClassBuilder<EventProbe>& c) {
        c.Op("Step", &EventProbe::Step).Op("Hit", &EventProbe::Hit).Op("Jump", &EventProbe::Jump);
    }
};
AIRLIFT_REGISTER(EventProbe);

// The order of the transitions matters. RunFast and Run both need CanRun, and RunFast comes first,
// so with Run_ID at 2 it is the one taken. Lives starts at 3, which keeps the "less than 1" way
// into Dead closed until a test lowers it. Hit has one event half way and one at its very end,
// where its exit transition is also due.
nlohmann::json SoldierJson() {
    return nlohmann::json::parse(R"({
      "name": "TestSoldier",
      "parameters": [ {"name": "CanRun", "type": "bool"}, {"name": "Run_ID", "type": "float"},
                      {"name": "Lives", "type": "int", "default": 3}, {"name": "Trigger", "type": "trigger"} ],
      "states": [
        {"name": "Idle", "length": 1, "loop": true},
        {"name": "Run", "length": 0.5, "loop": true, "events": [ {"time": 0, "function": "Step"},
                                                                 {"time": 0.25, "function": "Step"} ]},
        {"name": "RunFast", "length": 0.5, "loop": true},
        {"name": "Hit", "length": 1, "events": [ {"time": 0.5, "function": "Hit", "argument": 7},
                                                 {"time": 1, "function": "Jump"} ]},
        {"name": "Dead", "length": 0}
      ],
      "default": "Idle",
      "transitions": [
        {"from": "*", "to": "Hit", "conditions": [ {"parameter": "Trigger", "mode": "if"} ]},
        {"from": "*", "to": "Dead", "conditions": [ {"parameter": "Lives", "mode": "less", "threshold": 1} ]},
        {"from": "*", "to": "RunFast", "conditions": [ {"parameter": "CanRun", "mode": "if"},
                                                       {"parameter": "Run_ID", "mode": "equals", "threshold": 2} ]},
        {"from": "*", "to": "Run", "conditions": [ {"parameter": "CanRun", "mode": "if"} ]},
        {"from": "Run", "to": "Idle", "conditions": [ {"parameter": "CanRun", "mode": "ifNot"} ]},
        {"from": "RunFast", "to": "Idle", "conditions": [ {"parameter": "CanRun", "mode": "ifNot"} ]},
        {"from": "Hit", "to": "Idle", "exitTime": 1}
      ]
    })");
}

struct AnimatorFixture : ::testing::Test {
    Engine eng;
    GameObject* obj = nullptr;
    Animator* anim = nullptr;
    EventProbe* probe = nullptr;

    // A failed ASSERT in SetUp keeps gtest from running the test body, so no test goes on with
    // null pointers.
    void SetUp() override {
        auto c = AnimatorController::FromJson(SoldierJson(), "soldier.json");
        ASSERT_TRUE(c.has_value());
        obj = &eng.CreateObject("Soldier");
        anim = &obj->AddComponent<Animator>();
        probe = &obj->AddComponent<EventProbe>();
        // The controller is moved into the library, and the animator is given what Add returns, so
        // c must not be used after this line.
        anim->SetController(AnimatorControllerLibrary::Get().Add(std::move(*c)));
        eng.RunFrame(0.1);  // starts the components
        // Drops whatever the starting frame recorded, so that the tests count from zero.
        probe->calls.clear();
    }
    // Each frame is 0.1 s, so n frames move a clip of normal speed by n tenths: Frames(3) is 0.3
    // s.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) eng.RunFrame(0.1);
    }
};

TEST_F(AnimatorFixture, ParametersSwitchStatesAndAnyStateDoesNotRestartTheCurrentOne) {
    EXPECT_EQ(anim->currentStateName(), "Idle");
    anim->SetBool("CanRun", true);
    Frames(1);
    EXPECT_EQ(anim->currentStateName(), "Run");
    // Run was entered at the end of the frame before, with its clip at 0, so three more frames
    // bring it to 0.3. CanRun is still true all the while; if the transition from "*" entered Run
    // again each frame, the time would keep falling back to the start.
    Frames(3);
    EXPECT_EQ(anim->currentStateName(), "Run");
    EXPECT_NEAR(anim->stateTime(), 0.3f, 1e-4f) << "the any-state transition must not re-enter Run";

    // Now the conditions for RunFast and for Run both hold, and the one listed first decides.
    anim->SetFloat("Run_ID", 2);
    Frames(1);
    EXPECT_EQ(anim->currentStateName(), "RunFast") << "earlier transitions win";
    anim->SetBool("CanRun", false);
    Frames(1);
    EXPECT_EQ(anim->currentStateName(), "Idle");

    // 0 is less than the threshold of 1, which opens the way to Dead from whatever state is
    // current.
    anim->SetInteger("Lives", 0);
    Frames(1);
    EXPECT_EQ(anim->currentStateName(), "Dead");
}

TEST_F(AnimatorFixture, TriggerIsUsedOnceAndExitTimeWaitsForTheClip) {
    anim->SetTrigger("Trigger");
    EXPECT_TRUE(anim->IsTriggerSet("Trigger"));
    Frames(1);
    EXPECT_EQ(anim->currentStateName(), "Hit");
    // The transition used the trigger up. Were it still set, it could send the animator back into
    // Hit later.
    EXPECT_FALSE(anim->IsTriggerSet("Trigger"));
    // Hit begins at clip time 0, so nine frames reach 0.9, short of the exit time of 1. The
    // probe's switchTo is null in this test, so the Jump event at 1 changes no state and the
    // return to Idle below comes from the exit transition.
    Frames(9);
    EXPECT_EQ(anim->currentStateName(), "Hit");
    Frames(1);  // clip time reaches 1.0
    EXPECT_EQ(anim->currentStateName(), "Idle");
}

TEST_F(AnimatorFixture, EventsCallOperationsByNameOnTheirFrameAcrossLoopPasses) {
    anim->SetBool("CanRun", true);
    // The frame count is that of the last frame run, so the frame about to enter Run is one more.
    const int64_t entered = eng.time().frameCount + 1;
    Frames(1);  // enters Run at the end of this frame
    Frames(13);
    // Run loops every 0.5 s with steps at 0 and 0.25: clip time 0 (first advance), 0.3, 0.5,
    // 0.8, 1.0 and 1.3.
    std::vector<int64_t> frames;
    for (auto& [name, frame] : probe->calls) {
        EXPECT_EQ(name, "Step");
        // Counting from the entering frame makes the numbers independent of the frames the fixture
        // ran. An event fires on the first frame whose clip time reaches it: 0.25 is passed at
        // 0.3, on frame 3, and in the second pass 0.75 is passed at 0.8, on frame 8.
        frames.push_back(frame - entered);
    }
    EXPECT_EQ(frames, (std::vector<int64_t>{1, 3, 5, 8, 10, 13}));
}

TEST_F(AnimatorFixture, EventArgumentsReachTheOperationAndAStateSwitchStopsTheRest) {
    probe->switchTo = anim;
    anim->Play("Hit");
    // Play starts the clip at once, so five frames reach 0.5, where the Hit event passes its
    // argument 7.
    Frames(5);
    EXPECT_EQ(probe->lastArg, 7);
    ASSERT_EQ(probe->calls.size(), 1u);
    Frames(5);
    // Stops the test before calls[1] is read if the second event did not come. At clip time 1.0
    // the Jump event fires, and its callback switches to Idle while the animator is still handling
    // the clip.
    ASSERT_EQ(probe->calls.size(), 2u);
    EXPECT_EQ(probe->calls[1].first, "Jump");
    EXPECT_EQ(anim->currentStateName(), "Idle");
}

TEST_F(AnimatorFixture, FrozenGameTimeFreezesTheClip) {
    anim->Play("Hit");
    eng.time().timeScale = 0;
    // Twenty frames are 2 s of real time, twice the length of Hit. On the real clock both events
    // would have fired and the exit transition would have left the state.
    Frames(20);
    EXPECT_TRUE(probe->calls.empty());
    EXPECT_EQ(anim->currentStateName(), "Hit");
}

TEST_F(AnimatorFixture, UnknownOrMistypedParametersAreIgnored) {
    anim->SetBool("Nope", true);
    // A value of the wrong kind is dropped, not converted: 5 does not turn CanRun on, and setting
    // Lives as a flag leaves it at 3.
    anim->SetFloat("CanRun", 5);  // a flag, not a number
    anim->SetBool("Lives", true);
    EXPECT_FALSE(anim->GetBool("Nope"));
    EXPECT_FALSE(anim->GetBool("CanRun"));
    EXPECT_EQ(anim->GetInteger("Lives"), 3);
    // The frame shows that no transition opened either; had CanRun been set, the animator would be
    // in Run by now.
    Frames(1);
    EXPECT_EQ(anim->currentStateName(), "Idle");
}

// Each case damages the good controller with one patch, loads it and looks for the expected text
// in what was logged. A JSON merge patch merges objects but replaces a list whole. The patches
// that bring a new list of states therefore empty the transitions too, or the old ones would name
// states that are gone.
TEST(AnimatorControllerJson, ErrorsNameTheSourceAndField) {
    AIRLIFT_SKIP_UNDER_NODE("gtest cannot capture stderr there");
    struct Case {
        const char* patch;  // JSON merge patch applied to the good controller
        // A piece of the message, found anywhere in the log, so a row can give as much of the
        // source name, path and reason as it cares about.
        const char* field;
    };
    // Two rows of one kind can reach different checks. A default of 1e30 for Lives is refused as
    // no whole number, while 3000000000 is whole but above 2147483647, the largest 32-bit int, and
    // is refused for its range.
    const Case cases[] = {
        {R"({"name": 5})", "ctl.json: name: must be a text"},
        {R"({"states": "Idle"})", "ctl.json: states: must be a list"},
        {R"({"default": "Sleep"})", "ctl.json: default: no state 'Sleep'"},
        {R"({"parameters": [{"name": "X", "type": "colour"}]})", "ctl.json: parameters[0]: type"},
        {R"({"transitions": [{"from": "Idle", "to": "Fly"}]})",
         "ctl.json: transitions[0]: to: no state 'Fly'"},
        {R"({"transitions": [{"from": "Idle", "to": "Run"}]})",
         "ctl.json: transitions[0]: needs a condition or an exit time"},
        {R"({"parameters": [{"name": "CanRun", "type": "bool"}],
             "transitions": [{"from": "Idle", "to": "Run",
                              "conditions": [{"parameter": "CanRun", "mode": "greater"}]}]})",
         "transitions[0].conditions[0]: mode: does not fit parameter 'CanRun'"},
        {R"({"states": [{"name": "Idle", "length": 1, "events": [{"time": 2, "function": "Step"}]}],
             "transitions": []})",
         "ctl.json: states[0].events[0].time: must be between 0 and 1"},
        // Numbers no clip can hold, and a loop of nothing.
        {R"({"states": [{"name": "Idle", "length": 1e30}], "transitions": []})",
         "states[0].length: must be between"},
        {R"({"states": [{"name": "Idle", "speed": -1e30}], "transitions": []})",
         "states[0].speed: must be between"},
        {R"({"states": [{"name": "Idle", "length": 0, "loop": true}], "transitions": []})",
         "states[0]: length: a looping clip needs a length above 0"},
        {R"({"parameters": [{"name": "Lives", "type": "int", "default": 1e30}]})",
         "parameters[0].default: must be a whole number"},
        {R"({"parameters": [{"name": "Lives", "type": "int", "default": 3000000000}]})",
         "parameters[0].default: must be between"},
        {R"({"transitions": [{"from": "Hit", "to": "Idle", "exitTime": 1e300}]})", "transitions[0].exitTime"},
        // A second state or parameter of one name would hide the first from every look-up.
        {R"({"states": [{"name": "Idle"}, {"name": "Idle"}], "transitions": []})",
         "ctl.json: states[1].name: \"Idle\" is already the name of states[0]"},
        {R"({"parameters": [{"name": "CanRun", "type": "bool"}, {"name": "CanRun", "type": "float"}],
             "transitions": []})",
         "ctl.json: parameters[1].name: \"CanRun\" is already the name of parameters[0]"},
        // A misspelt optional field would quietly keep its default.
        {R"({"states": [{"name": "Idle", "lenght": 2}], "transitions": []})",
         "ctl.json: states[0].lenght: unknown field"},
        {R"({"parameters": [{"name": "T", "type": "trigger", "default": true}], "transitions": []})",
         "ctl.json: parameters[0].default: unknown field"},
    };
    for (const Case& c : cases) {
        nlohmann::json j = SoldierJson();
        j.merge_patch(nlohmann::json::parse(c.patch));
        // gtest allows one capture of stderr at a time, so each pass must end its capture before
        // the next begins. Nothing between the two calls may leave the loop early.
        testing::internal::CaptureStderr();
        auto result = AnimatorController::FromJson(j, "ctl.json");
        const std::string log = testing::internal::GetCapturedStderr();
        // EXPECT rather than ASSERT, so that one bad row does not hide the rows after it.
        EXPECT_FALSE(result.has_value()) << c.patch;
        EXPECT_NE(log.find(c.field), std::string::npos) << c.patch << "\nlog: " << log;
    }
}

}  // namespace
