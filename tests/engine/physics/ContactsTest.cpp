/*
 * Sends a body through or into a box, one fixed step per frame, and compares the contact callbacks
 * that each side logged with the expected list. Flyby tests let a dynamic ball coast into the
 * ring, while the car tests write a kinematic body's position before each step. Several tests act
 * from inside the dispatch through the recorder's hook, so they also pin down what a callback may
 * do to the objects taking part in it. Distances and step counts are chosen together, so changing
 * a size, speed or start position means working out the counts again.
 */
#include <gtest/gtest.h>

#include "tests/engine/physics/ContactRecorder.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::Vec3;
using Log = std::vector<std::string>;

/// A ball flying along +x at 10 m/s, gravity off, through whatever stands at x = 0.
struct Flyby : PhysicsFixture {
    // The ball is still at x = -3 when the velocity is set, so positions follow from the step
    // count alone. At 0.2 m per step it touches the ring at x = -0.75 (0.5 + 0.25 m of half
    // widths) during the 12th step and clears x = 0.75 during the 19th.
    Flyby() {
        ball = &Box("Ball", {-3, 1, 0}, {0.5f, 0.5f, 0.5f});
        ball->tag = "Player";
        body = &Body(*ball);
        body->useGravity = false;
        ballLog = &ball->AddComponent<ContactRecorder>();
        Step();
        body->SetVelocity({10, 0, 0});
    }
    // Call it before stepping on, while the ball is still short of x = -0.75. The returned
    // recorder is the ring's own, separate from ballLog.
    ContactRecorder& Gate(bool trigger) {
        engine::GameObject& g = Box("Ring", {0, 1, 0}, {1, 3, 3}, trigger);
        g.tag = "RingTag";
        return g.AddComponent<ContactRecorder>();
    }
    engine::GameObject* ball;
    engine::Rigidbody* body;
    ContactRecorder* ballLog;
};

TEST(Contacts, TriggerReportsEnterStayExitToBothSidesWithTheOthersNameAndTag) {
    Flyby f;
    ContactRecorder& ring = f.Gate(true);
    // 60 steps cover 12 m, from -3 to about 9, so both the enter and the exit fall inside the run.
    f.Step(60);
    EXPECT_EQ(f.ballLog->Changes(), (Log{"TriggerEnter Ring/RingTag", "TriggerExit Ring/RingTag"}));
    EXPECT_EQ(ring.Changes(), (Log{"TriggerEnter Ball/Player", "TriggerExit Ball/Player"}));
    // 1.5 m of overlap (ring 1 m deep, ball 0.5 m) at 0.2 m per step.
    EXPECT_GE(ring.Count("TriggerStay Ball/Player"), 5);
    EXPECT_LE(ring.Count("TriggerStay Ball/Player"), 9);
    EXPECT_GT(f.ball->transform().position().x, 5) << "a trigger must not stop the ball";
}

TEST(Contacts, SolidColliderReportsCollisionsAndStopsTheBall) {
    Flyby f;
    ContactRecorder& wall = f.Gate(false);
    f.Step(30);
    // Fatal on failure, because front() on an empty vector is undefined.
    ASSERT_FALSE(wall.log.empty());
    EXPECT_EQ(wall.log.front(), "CollisionEnter Ball/Player");
    EXPECT_EQ(f.ballLog->log.front(), "CollisionEnter Ring/RingTag");
    // Unhindered, the ball would be at x = 3 by now. Its centre belongs near -0.75 when it touches
    // the wall, and the bound leaves room for some penetration.
    EXPECT_LT(f.ball->transform().position().x, -0.4f);
}

TEST(Contacts, KinematicBodyMeetsTriggersButNotStaticSolids) {
    PhysicsFixture f;
    engine::GameObject& car = f.Box("Car", {-3, 1, 0}, {1, 1, 1});
    f.Body(car).isKinematic = true;
    auto& carLog = car.AddComponent<ContactRecorder>();
    f.Box("Zone", {0, 1, 0}, {1, 1, 1}, true);
    f.Box("Wall", {0, 1, 3}, {1, 1, 1});
    for (int i = 0; i < 60; ++i) {
        // The pose is written before the step so that this step tests it. The sweep runs from x =
        // -3 to 2.9 and overlaps the zone while |x| < 1.
        car.transform().SetLocalPosition({-3 + 0.1f * i, 1, 0});
        f.Step();
    }
    EXPECT_EQ(carLog.Changes(), (Log{"TriggerEnter Zone/Untagged", "TriggerExit Zone/Untagged"}));
    for (int i = 0; i < 60; ++i) {
        car.transform().SetLocalPosition({3 - 0.1f * i, 1, 3});
        f.Step();
    }
    // The log still holds the two entries of the first pass, so a size of 2 means that the way
    // back through the wall at z = 3 added none.
    EXPECT_EQ(carLog.Changes().size(), 2u) << "kinematic against static solid is no collision";
}

// The broadphase keeps a roomier box for a moving kinematic body; contacts still begin and end where
// the bodies themselves meet and part, not where those boxes do.
TEST(Contacts, AMovingKinematicBodyEntersAndLeavesWhereItsBoxMeetsTheZone) {
    PhysicsFixture f;
    engine::GameObject& car = f.Box("Car", {-3, 1, 0}, {1, 1, 1});
    f.Body(car).isKinematic = true;
    auto& carLog = car.AddComponent<ContactRecorder>();
    f.Box("Zone", {0, 1, 0}, {1, 1, 1}, true);
    std::vector<float> at;  // the car's x at each change
    // The hook runs after the entry has been logged, so log.back() is the callback being
    // delivered.
    carLog.then = [&](const engine::Contact&) {
        if (carLog.log.back().find("Stay") == std::string::npos) at.push_back(car.transform().position().x);
    };
    for (int i = 0; i <= 30; ++i) {
        car.transform().SetLocalPosition({-3 + 0.2f * static_cast<float>(i), 1, 0});
        f.Step();
    }
    // Must be fatal: the lines below index at[0] and at[1], which exist only if both changes
    // arrived.
    ASSERT_EQ(carLog.Changes(), (Log{"TriggerEnter Zone/Untagged", "TriggerExit Zone/Untagged"}));
    // The boxes touch at |x| = 1; a step is 0.2 m, and Bullet's margins are a few centimetres.
    EXPECT_GT(at[0], -1.15f);
    EXPECT_LT(at[0], -0.75f);
    // The car stands at multiples of 0.2 m, so this window accepts an exit at 1.0 or 1.2 and
    // rejects 0.8 and 1.4.
    EXPECT_GT(at[1], 0.95f);
    EXPECT_LT(at[1], 1.35f) << "the exit waited for the broadphase box to leave";
}

TEST(Contacts, SwitchingKinematicInsideATriggerKeepsTheContact) {
    Flyby f;
    ContactRecorder& ring = f.Gate(true);
    // Nothing moves the ball's transform, so turning kinematic at the enter parks it inside the
    // ring. Of the 40 steps about 28 remain after that, hence at least 25 stays.
    f.ballLog->then = [&](const engine::Contact&) { f.body->isKinematic = true; };
    f.Step(40);
    EXPECT_EQ(ring.Changes(), (Log{"TriggerEnter Ball/Player"}));
    EXPECT_GE(ring.Count("TriggerStay Ball/Player"), 25);
    const float held = f.ball->transform().position().x;
    // Cleared first, since the next stay would otherwise make the body kinematic again.
    f.ballLog->then = nullptr;
    f.body->isKinematic = false;
    f.Step(5);
    EXPECT_EQ(f.ball->transform().position().x, held) << "a body switched back to dynamic starts at rest";
}

TEST(Contacts, ObjectsSwitchedOffOrDestroyedInsideGetNoFurtherCallbacksAndNoExit) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "switched off");
        Flyby f;
        ContactRecorder& ring = f.Gate(true);
        ring.then = [&](const engine::Contact&) {
            if (destroy)
                f.engine.Destroy(&ring.gameObject());
            else
                ring.gameObject().SetActive(false);
        };
        f.Step(60);
        // Compares the full log, so a stray stay fails the test as much as an exit would.
        EXPECT_EQ(f.ballLog->log, (Log{"TriggerEnter Ring/RingTag"}));
    }
}

TEST(Contacts, ACallbackThatSwitchesItsOwnObjectOffStopsDeliveryToItsOtherComponents) {
    Flyby f;
    f.Gate(true);
    // Added after ballLog on the same object; its empty log shows that even the current enter is
    // withheld once the first recorder's hook has run.
    auto& second = f.ball->AddComponent<ContactRecorder>();
    f.ballLog->then = [&](const engine::Contact&) { f.ball->SetActive(false); };
    f.Step(30);
    EXPECT_EQ(f.ballLog->log.size(), 1u);
    EXPECT_TRUE(second.log.empty());
}

TEST(Contacts, SwitchingBackOnInsideATriggerBeginsAgain) {
    Flyby f;
    ContactRecorder& ring = f.Gate(true);
    // 16 steps bring the ball to x = 0.2, inside the ring, where it is then stopped.
    f.Step(16);
    f.body->SetVelocity({0, 0, 0});
    f.Step();
    ring.gameObject().SetActive(false);
    f.Step(2);
    ring.gameObject().SetActive(true);
    f.Step(2);
    EXPECT_EQ(f.ballLog->Changes(), (Log{"TriggerEnter Ring/RingTag", "TriggerEnter Ring/RingTag"}));
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

TEST(Contacts, ASlowLiftOffEndsTheGroundContactOnceWithoutFlicker) {
    PhysicsFixture f;
    f.Ground();
    engine::GameObject& crate = f.Box("Crate", {0, 0.5f, 0}, {2, 1, 4});
    engine::Rigidbody& rb = f.Body(crate);
    auto& log = crate.AddComponent<ContactRecorder>();
    f.Step(20);
    // For 1 kg this leaves 2% of gravity as net lift, about 0.2 m/s². The crate creeps through the
    // contact margin and rises some 0.39 m in 2 s, to about 0.89.
    rb.constantForce = {0, 9.81f * 1.02f, 0};
    f.Step(100);
    EXPECT_GT(crate.transform().position().y, 0.8f);
    EXPECT_EQ(log.Changes(), (Log{"CollisionEnter Ground/Untagged", "CollisionExit Ground/Untagged"}));
}

}  // namespace
}  // namespace physics_test
