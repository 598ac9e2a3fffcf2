/*
 * Checks which animator flags and style ids a person shows when calm, after an alert and after
 * being calmed again. Person() sets the fields before the first frame, because that frame starts
 * the component and applies the calm activity; _Alerted() or the A key then begins a timed script,
 * and the N key ends the alert. Posture() squeezes the four flag and id pairs into one string, so
 * that a flag left over from an earlier posture fails a comparison too.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "game/mission/CharacterBehaviour.h"
#include "tests/NodeSkip.h"
#include "tests/game/mission/PeopleController.h"

namespace {

using namespace engine;
using game::CharacterBehaviour;
using CB = CharacterBehaviour;

struct PeopleFixture : ::testing::Test {
    Engine eng;

    CharacterBehaviour& Person(const std::function<void(CharacterBehaviour&)>& setUp,
                               bool ownAnimator = true) {
        GameObject& o = eng.CreateObject("Person");
        if (ownAnimator) o.AddComponent<Animator>().SetController(mission_test::PeopleController());
        auto& cb = o.AddComponent<CharacterBehaviour>();
        setUp(cb);
        return cb;
    }
    void Run(double seconds) {
        // Adding 0.5 rounds to the nearest frame: (1 - 0.9) * 10 is slightly under 1 in floating
        // point and would be cut to no frame at all.
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) eng.RunFrame(0.1);
    }
    void Press(Key k) {
        // The key is down for exactly one frame, so a press also costs 0.1 s of game time.
        eng.input().SetKey(k, true);
        eng.RunFrame(0.1);
        eng.input().SetKey(k, false);
    }
};

/// "flag:id" of one family, to compare whole postures at once.
std::string Family(const Animator& a, const std::string& flag, const std::string& id) {
    return (a.GetBool(flag) ? "1:" : "0:") + std::to_string(static_cast<int>(a.GetFloat(id)));
}
std::string Posture(const CharacterBehaviour& cb) {
    const Animator& a = *cb.Anim;
    // For example "S1:2 W0:0 R0:0 D0:0" is CanStand true with Stand_ID 2 and the other three
    // families off.
    return "S" + Family(a, "CanStand", "Stand_ID") + " W" + Family(a, "CanWalk", "Walk_ID") + " R" +
           Family(a, "CanRun", "Run_ID") + " D" + Family(a, "CanDead", "Death_ID");
}

TEST_F(PeopleFixture, CalmActivitySendsTheTableIdNotTheEnumerationValue) {
    struct Case {
        std::function<void(CB&)> setUp;
        const char* posture;
    };
    // HandsUp, for one, must arrive as Stand_ID 2. RunNormal has no entry in the table, so no
    // running flag is raised, and Discussion starts nothing.
    const Case cases[] = {
        {[](CB& c) { c.Stand = CB::standing::HandsUp; }, "S1:2 W0:0 R0:0 D0:0"},
        {[](CB& c) { c.Stand = CB::standing::Talking_1; }, "S1:8 W0:0 R0:0 D0:0"},
        {[](CB& c) { c.Stand = CB::standing::Cheering; }, "S1:10 W0:0 R0:0 D0:0"},
        {[](CB& c) { c.Initial_Activity = CB::InitialActivity::Walking, c.Walk = CB::walking::WalkPhone; },
         "S0:0 W1:3 R0:0 D0:0"},
        {[](CB& c) { c.Initial_Activity = CB::InitialActivity::Running, c.Run = CB::running::RunNormal; },
         "S0:0 W0:0 R0:0 D0:0"},
        {[](CB& c) { c.Initial_Activity = CB::InitialActivity::Running, c.Run = CB::running::RunHandBack; },
         "S0:0 W0:0 R1:2 D0:0"},
        {[](CB& c) { c.Initial_Activity = CB::InitialActivity::Discussion; }, "S0:0 W0:0 R0:0 D0:0"},
    };
    std::vector<CharacterBehaviour*> people;
    for (const Case& c : cases) people.push_back(&Person(c.setUp));
    eng.RunFrame(0.1);
    for (size_t i = 0; i < people.size(); ++i)
        EXPECT_EQ(Posture(*people[i]), cases[i].posture) << "case " << i;

    const auto& table = people[0]->MovementOfCharacter;
    EXPECT_EQ(table.size(), 29u);
    EXPECT_EQ(table.count("RunNormal") + table.count("Hide"), 0u);
    EXPECT_EQ(table.at("HitFront"), 0);
    EXPECT_EQ(table.at("ShootGrenade"), 4);
}

TEST_F(PeopleFixture, AlertScriptsStepThroughTheirPosturesOnGameTime) {
    struct Step {
        double at;  // seconds after the alert
        const char* posture;
    };
    struct Case {
        CB::OnAlertActivity activity;
        // Steps must be in rising order, as the loop runs just the time between one and the next.
        std::vector<Step> steps;
    };
    // Calm standing style Thinking (9); delays: stand 1 s, run 2 s; run style RunWithGun (1), death DeadRight
    // (1).
    const Case cases[] = {
        {CB::OnAlertActivity::Run_Away, {{0, "S0:0 W0:0 R1:1 D0:0"}}},
        {CB::OnAlertActivity::Alert_Run_Away,
         {{0, "S1:1 W0:0 R0:0 D0:0"}, {0.9, "S1:1 W0:0 R0:0 D0:0"}, {1, "S0:0 W0:0 R1:1 D0:0"}}},
        {CB::OnAlertActivity::Alert_Handsup, {{0, "S1:1 W0:0 R0:0 D0:0"}, {1, "S1:2 W0:0 R0:0 D0:0"}}},
        {CB::OnAlertActivity::Alert_Handsup_Down,
         {{0, "S1:1 W0:0 R0:0 D0:0"}, {1, "S1:2 W0:0 R0:0 D0:0"}, {2, "S1:3 W0:0 R0:0 D0:0"}}},
        {CB::OnAlertActivity::Alert_HandsUp_Dead,
         {{1, "S1:2 W0:0 R0:0 D0:0"}, {1.9, "S1:2 W0:0 R0:0 D0:0"}, {2, "S0:0 W0:0 R0:0 D1:1"}}},
        {CB::OnAlertActivity::Alert_Run_Hitting_Dead,
         {{1, "S0:0 W0:0 R1:1 D0:0"}, {3, "S0:0 W0:0 R1:1 D0:0"}, {4, "S0:0 W0:0 R0:0 D1:1"}}},
        {CB::OnAlertActivity::Alert_Run_Hide_Run, {{0, "S1:9 W0:0 R0:0 D0:0"}, {5, "S1:9 W0:0 R0:0 D0:0"}}},
        {CB::OnAlertActivity::None, {{0, "S1:9 W0:0 R0:0 D0:0"}}},
    };
    // In the hitting script the 1 s stand and 2 s run end at 3 s with the hit, which leaves the
    // posture running; death follows 1 s later, at 4. Alert_Run_Hide_Run and None leave the calm
    // id 9 in place.
    for (const Case& c : cases) {
        auto& cb = Person([&](CB& p) {
            p.Stand = CB::standing::Thinking;
            p.Run = CB::running::RunWithGun;
            p.Death = CB::death::DeadRight;
            p.OA_standDelay = 1;
            p.OA_runDelay = 2;
            p.OnAlert_Activity = c.activity;
        });
        eng.RunFrame(0.1);
        cb._Alerted();
        EXPECT_TRUE(cb.Alert);
        double now = 0;
        for (const Step& s : c.steps) {
            // For a step at time 0 this runs no frame, so that posture has to be set inside
            // _Alerted() itself.
            Run(s.at - now);
            now = s.at;
            EXPECT_EQ(Posture(cb), s.posture)
                << "activity " << static_cast<int>(c.activity) << " at " << s.at;
        }
        cb.gameObject().SetActive(false);  // ends its routines
    }
}

TEST_F(PeopleFixture, HitTriggerCarriesTheHitStyleIdWithoutAReset) {
    auto& cb = Person([](CB& p) {
        p.OnAlert_Activity = CB::OnAlertActivity::Alert_Run_Hitting_Dead;
        p.Trigger = CB::hit::HitRight;
        p.Run = CB::running::RunCarryBox;
        p.OA_standDelay = 0.5f;
        p.OA_runDelay = 0.5f;
    });
    eng.RunFrame(0.1);
    cb._Alerted();
    // The hit is due after both delays, 0.5 + 0.5 = 1 s, so it is absent at 0.9 s and set one
    // frame later.
    Run(0.9);
    EXPECT_FALSE(cb.Anim->IsTriggerSet("Trigger"));
    Run(0.1);
    EXPECT_TRUE(cb.Anim->IsTriggerSet("Trigger"));
    EXPECT_EQ(cb.Anim->GetFloat("Trigger_ID"), 2.f);
    EXPECT_TRUE(cb.Anim->GetBool("CanRun")) << "the hit does not reset the running posture";
}

TEST_F(PeopleFixture, CalmingStopsTheDeadlyScriptOnlyForCalmActivitiesThatStartSomething) {
    struct Case {
        CB::InitialActivity calm;
        bool dies;
    };
    const Case cases[] = {{CB::InitialActivity::Standing, false},
                          {CB::InitialActivity::Walking, false},
                          {CB::InitialActivity::Running, false},
                          {CB::InitialActivity::Discussion, true},
                          {CB::InitialActivity::Walk_Discus_Walk, true}};
    std::vector<CharacterBehaviour*> people;
    for (const Case& c : cases)
        people.push_back(&Person([&](CB& p) {
            p.Initial_Activity = c.calm;
            p.OnAlert_Activity = CB::OnAlertActivity::Alert_HandsUp_Dead;
            p.OA_standDelay = 1;
        }));
    eng.RunFrame(0.1);
    Press(Key::A);  // every character reacts
    for (auto* p : people) EXPECT_TRUE(p->Alert);
    // The script puts the hands up after 1 s and kills after 2 s, so calming at about 1.6 s falls
    // between the two; the 2 s run afterwards goes well past the time of death.
    Run(1.5);
    Press(Key::N);
    for (auto* p : people) EXPECT_FALSE(p->Alert);
    Run(2);
    // Standing, walking and running stop the pending script. With the other two calm activities it
    // runs on to death although Alert is already false.
    for (size_t i = 0; i < people.size(); ++i)
        EXPECT_EQ(people[i]->Anim->GetBool("CanDead"), cases[i].dies) << "case " << i;
}

TEST_F(PeopleFixture, ResetAllClearsOnlyTheFirstFlagSetAndAlwaysTheTriggerId) {
    // Discussion raises no flag at the start, so the reset meets just the values set below.
    auto& cb = Person([](CB& p) { p.Initial_Activity = CB::InitialActivity::Discussion; });
    eng.RunFrame(0.1);
    Animator& a = *cb.Anim;
    a.SetBool("CanStand", true);
    a.SetFloat("Stand_ID", 4);
    a.SetBool("CanWalk", true);
    a.SetFloat("Walk_ID", 2);
    a.SetFloat("Trigger_ID", 1);
    Value ignored;
    ASSERT_TRUE(cb.classInfo().FindOp("resetAll")->call(&cb, {}, ignored));
    // Standing is cleared, flag and id; walking, also set, keeps both.
    EXPECT_EQ(Posture(cb), "S0:0 W1:2 R0:0 D0:0");
    EXPECT_EQ(a.GetFloat("Trigger_ID"), 0.f);
}

TEST_F(PeopleFixture, WithoutAnOwnAnimatorTheTableStaysEmptyAndFlagsGoFalse) {
    AIRLIFT_SKIP_UNDER_NODE("gtest cannot capture stderr there");
    GameObject& elsewhere = eng.CreateObject("Elsewhere");
    auto& shared = elsewhere.AddComponent<Animator>();
    shared.SetController(mission_test::PeopleController());
    // A flag left true shows that the start clears it even though no style id can be looked up.
    shared.SetBool("CanStand", true);
    auto& cb = Person(
        [&](CB& p) {
            p.Anim = &shared;
            p.Stand = CB::standing::HandsUp;
        },
        false);
    // The message comes when the component starts, so the capture spans just that first frame.
    testing::internal::CaptureStderr();
    eng.RunFrame(0.1);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("no animator of its own"), std::string::npos);
    EXPECT_TRUE(cb.MovementOfCharacter.empty());
    EXPECT_EQ(Posture(cb), "S0:0 W0:0 R0:0 D0:0");
}

}  // namespace
