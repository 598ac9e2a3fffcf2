/*
 * Steps bodies a known number of times and compares velocity and pose with values worked out from
 * force, mass and step length. It also covers how bodies enter and leave the world: switching
 * objects on and off, colliders joining a parent's body, and a world that starts after its objects
 * or ends before them. Free-flight tests use a 2 kg floating box so that no contact or gravity
 * blurs the arithmetic. Changes made through a transform or a body are read back after the next
 * step, while object counts must be right at once when an object is switched off or gains a body.
 */
#include <gtest/gtest.h>

#include "engine/physics/StaticColliders.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::QuatFromEuler;
using engine::Vec3;

// Has to equal the engine's fixed step, which is what the fixture actually advances by; the
// expected values below are computed from this constant.
constexpr float kDt = 0.02f;

/// A unit box floating at (0, 10, 0) with gravity off.
struct Floating : PhysicsFixture {
    // Relies on obj being declared before rb: members initialise in declaration order, and Body
    // needs the finished object.
    Floating() : obj(Box("Box", {0, 10, 0}, {1, 1, 1})), rb(Body(obj, 2)) { rb.useGravity = false; }
    engine::GameObject& obj;
    engine::Rigidbody& rb;
};

TEST(Rigidbody, FallsAndRestsOnTheGround) {
    PhysicsFixture f;
    f.Ground();
    engine::GameObject& box = f.Box("Crate", {0, 5, 0}, {1, 1, 1});
    f.Body(box);
    // 4 s, while the 4.5 m drop takes about 1 s, so the rest is time to settle.
    f.Step(200);
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(glm::length(f.engine.FindObjectOfType<engine::Rigidbody>()->velocity()), 0, 1e-3f);
}

TEST(Rigidbody, RelativeForceAndTorqueActInBodyAxesWorldOnesInWorldAxes) {
    struct Case {
        bool relative;
        Vec3 expectedVelocityDir, expectedSpinDir;
    };
    // Yawed 90 degrees to the right, the body's forward is world +x and its right is world -z.
    for (const Case& c : {Case{true, {1, 0, 0}, {0, 0, -1}}, Case{false, {0, 0, 1}, {1, 0, 0}}}) {
        SCOPED_TRACE(c.relative ? "relative" : "world");
        Floating f;
        f.obj.transform().SetLocalRotation(QuatFromEuler({0, 90, 0}));
        if (c.relative) {
            f.rb.AddRelativeForce({0, 0, 4});
            f.rb.AddRelativeTorque({1, 0, 0});
        } else {
            f.rb.AddForce({0, 0, 4});
            f.rb.AddTorque({1, 0, 0});
        }
        f.Step();
        // One step of 4 N on 2 kg: 4 / 2 * 0.02 = 0.04 m/s.
        EXPECT_NEAR(glm::distance(f.rb.velocity(), c.expectedVelocityDir * (4 / 2.f * kDt)), 0, 1e-5f);
        // Only the direction is compared, so the box's moment of inertia need not be known. A cube
        // has equal inertia about its axes, so the spin lines up with the torque.
        EXPECT_NEAR(glm::dot(glm::normalize(f.rb.angularVelocity()), c.expectedSpinDir), 1, 1e-4f);
    }
}

TEST(Rigidbody, ForcesLastOneStepAndConstantForcesEveryStep) {
    Floating f;
    f.rb.AddForce({2, 0, 0});
    f.Step(3);
    // 0.02 m/s is the gain of a single step. Had the force lasted all three, this would read 0.06.
    EXPECT_NEAR(f.rb.velocity().x, 2 / 2.f * kDt, 1e-6f);
    // The box has not turned, so its own y axis is still the world's and the two constant forces
    // can be checked separately.
    f.rb.constantRelativeForce = {0, 2, 0};
    f.rb.constantForce = {0, 0, -2};
    f.Step(3);
    EXPECT_NEAR(f.rb.velocity().y, 3 * kDt, 1e-5f);
    EXPECT_NEAR(f.rb.velocity().z, -3 * kDt, 1e-5f);
}

TEST(Rigidbody, DragDividesTheVelocityEachStep) {
    Floating f;
    f.rb.drag = 5;
    f.rb.angularDrag = 5;
    f.rb.SetVelocity({0, 0, 3});
    f.rb.SetAngularVelocity({0, 1, 0});
    f.Step();
    // Drag acts as a division, not a subtraction: 3 / (1 + 5 * 0.02) = 2.727. For one step this
    // differs clearly from 3 * (1 - 0.1) = 2.7.
    EXPECT_NEAR(f.rb.velocity().z, 3 / (1 + 5 * kDt), 1e-5f);
    EXPECT_NEAR(f.rb.angularVelocity().y, 1 / (1 + 5 * kDt), 1e-5f);
}

TEST(Rigidbody, GravityCanBeSwitchedAndChanged) {
    Floating f;
    f.Step(10);
    // Exact on purpose: with gravity off, not even a rounding error's worth of velocity may
    // appear.
    EXPECT_EQ(f.rb.velocity(), Vec3(0));
    f.rb.useGravity = true;
    f.Step(25);
    EXPECT_NEAR(f.rb.velocity().y, -9.81f * 0.5f, 1e-3f);
    f.physics.SetGravity({0, -1, 0});
    // Clears the 4.9 m/s already gained, so the 50 steps (1 s) under the new gravity give exactly
    // its own share.
    f.rb.SetVelocity(Vec3(0));
    f.Step(50);
    EXPECT_NEAR(f.rb.velocity().y, -1, 1e-4f);
}

TEST(Rigidbody, KinematicFollowsItsTransformAndPushesDynamicBodies) {
    PhysicsFixture f;
    f.Ground();
    engine::GameObject& crate = f.Box("Crate", {2, 0.5f, 0}, {1, 1, 1});
    f.Body(crate);
    // Its underside hangs 0.1 m above the ground, which leaves it something to fall through once
    // it turns dynamic.
    engine::GameObject& pusher = f.Box("Pusher", {0, 0.6f, 0}, {1, 1, 1});
    engine::Rigidbody& rb = f.Body(pusher, 5);
    rb.isKinematic = true;
    f.Step(10);
    EXPECT_NEAR(pusher.transform().position().y, 0.6f, 1e-6f) << "kinematic bodies ignore gravity";
    for (int i = 1; i <= 50; ++i) {
        // 0.1 m per step is 5 m/s. The pusher ends at x = 5, and as both boxes are 1 m wide, the
        // crate should be near 6 or beyond.
        pusher.transform().SetLocalPosition({0.1f * i, 0.6f, 0});
        f.Step();
    }
    EXPECT_GT(crate.transform().position().x, 5.4f);
    EXPECT_GT(rb.velocity().x, 4.9f) << "Bullet derives the velocity from the motion";

    rb.isKinematic = false;
    f.Step(10);
    // The pusher had 0.1 m to fall and 0.2 s to do it, enough to land at about 0.5.
    EXPECT_LT(pusher.transform().position().y, 0.58f) << "dynamic again, it drops";
}

TEST(Rigidbody, KinematicTurnRateFollowsEachStepsTurn) {
    // Driving straight, turning, straight again at the new heading and then back: the turn rate
    // is worked out again whenever the turn differs from the step before, and reused otherwise.
    PhysicsFixture f;
    engine::GameObject& car = f.Box("Car", {0, 0.6f, 0}, {1, 1, 2});
    engine::Rigidbody& rb = f.Body(car, 5);
    rb.isKinematic = true;
    struct Leg {
        float yawPerStep;
        int steps;
    };
    float yaw = 0;
    // A lone turning step between straight ones would expose a rate that lags or lingers, the run
    // of equal turns covers the reused value, and the reversal covers a change of sign. The
    // heading adds up over the legs: 9, then 36, then back to 27.
    for (const Leg& leg : {Leg{0, 4}, Leg{9, 1}, Leg{0, 3}, Leg{9, 3}, Leg{-4.5f, 2}, Leg{0, 2}}) {
        for (int i = 0; i < leg.steps; ++i) {
            SCOPED_TRACE(testing::Message() << "yaw " << yaw << " turning " << leg.yawPerStep);
            yaw += leg.yawPerStep;
            car.transform().SetLocalRotation(QuatFromEuler({0, yaw, 0}));
            f.Step();
            // 9 degrees in 0.02 s is 7.85 rad/s, and -4.5 is -3.93. Straight legs must read zero
            // from their first step.
            EXPECT_NEAR(rb.angularVelocity().y, glm::radians(leg.yawPerStep) / kDt, 1e-2f);
            EXPECT_NEAR(rb.angularVelocity().x, 0, 1e-3f);
        }
    }
}

TEST(Rigidbody, MovingTheTransformCarriesTheBodyAndSetLocalRotationKeepsVelocity) {
    Floating f;
    f.rb.SetVelocity({1, 0, 0});
    f.obj.transform().SetLocalPosition({5, 10, 5});
    f.Step();
    // The body starts from the new position with its old velocity: 5 + 1 * 0.02.
    EXPECT_NEAR(f.obj.transform().position().x, 5 + kDt, 1e-5f);
    f.rb.SetLocalRotation(QuatFromEuler({0, 45, 0}));
    f.Step();
    EXPECT_NEAR(f.obj.transform().localEulerAngles().y, 45, 1e-3f);
    EXPECT_NEAR(f.rb.velocity().x, 1, 1e-6f);
}

TEST(Rigidbody, SwitchingTheObjectOffTakesItsBodyOutAndOnPutsItBack) {
    PhysicsFixture f;
    f.Ground();
    engine::GameObject& box = f.Box("Crate", {0, 5, 0}, {1, 1, 1});
    auto& rb = f.Body(box);
    f.Step();
    EXPECT_EQ(f.physics.objectCount(), 2);
    box.SetActive(false);
    // Checked before any step: the body leaves the world inside SetActive, with only the ground
    // remaining.
    EXPECT_EQ(f.physics.objectCount(), 1);
    EXPECT_FALSE(rb.inWorld());
    const float held = box.transform().position().y;
    f.Step(20);
    EXPECT_EQ(box.transform().position().y, held);
    box.SetActive(true);
    f.Step(20);
    EXPECT_EQ(f.physics.objectCount(), 2);
    // 20 steps are 0.4 s, about 0.8 m of fall even from rest, so 0.5 m shows that gravity acts on
    // it again.
    EXPECT_LT(box.transform().position().y, held - 0.5f);
}

TEST(Rigidbody, ChildCollidersJoinTheBodyAndLeaveWhenItGoes) {
    PhysicsFixture f;
    f.Ground();
    engine::GameObject& root = f.engine.CreateObject("Heli");
    root.transform().SetLocalPosition({0, 3, 0});
    engine::GameObject& skid = f.Box("Skid", {0, -1, 0}, {2, 0.2f, 2});
    // Passing false keeps the local offset, so the skid hangs 1 m below the root, at y = 2,
    // instead of staying at y = -1.
    skid.transform().SetParent(&root.transform(), false);
    f.Step();
    EXPECT_EQ(f.physics.objectCount(), 2) << "static before a body exists";
    auto& rb = f.Body(root);
    // No step has run since the body was added: the skid's static object has already been replaced
    // by the body, which keeps the count at 2.
    EXPECT_EQ(f.physics.objectCount(), 2) << "the skid became part of the body";
    EXPECT_EQ(skid.GetComponent<engine::Collider>()->attachedRigidbody(), &rb);
    f.Step(150);
    // The skid is 0.2 m thick with its centre 1 m below the root, so the root rests at 0.1 + 1.
    EXPECT_NEAR(root.transform().position().y, 1.1f, 0.03f) << "resting on the skid";
    // Destroys the component only; the object and its skid live on, and the skid has to become a
    // static collider again.
    f.engine.Destroy(&rb);
    f.Step(2);
    EXPECT_EQ(skid.GetComponent<engine::Collider>()->attachedRigidbody(), nullptr);
    EXPECT_EQ(f.physics.objectCount(), 2) << "the skid stands alone again";
}

TEST(Rigidbody, RestsOnStaticMeshAndHeightfieldGround) {
    for (bool heightfield : {false, true}) {
        SCOPED_TRACE(heightfield ? "heightfield" : "mesh");
        PhysicsFixture f;
        engine::GameObject& ground = f.engine.CreateObject("Terrain");
        ground.transform().SetLocalPosition({-10, 2, -10});
        if (heightfield) {
            auto& h = ground.AddComponent<engine::HeightfieldCollider>();
            h.width = h.depth = 3;
            h.cellSize = 10;
            // A 3 by 3 grid, flat but for the middle sample. With 10 m cells that peak lies at
            // local (10, 10), which the terrain's offset puts at x = z = 0, right under the ball.
            h.heights = {0, 0, 0, 0, 1, 0, 0, 0, 0};
        } else {
            auto& m = ground.AddComponent<engine::MeshCollider>();
            m.vertices = {{0, 1, 0}, {20, 1, 0}, {20, 1, 20}, {0, 1, 20}};
            // Both triangles are wound so that their normals point up, towards the falling ball.
            m.triangles = {0, 2, 1, 0, 3, 2};
        }
        engine::GameObject& ball = f.engine.CreateObject("Ball");
        ball.transform().SetLocalPosition({0, 6, 0});
        ball.AddComponent<engine::SphereCollider>().radius = 0.5f;
        f.Body(ball);
        f.Step(150);
        // Either ground is 1 m high under the ball and the terrain sits at y = 2, so the centre
        // rests at 2 + 1 + 0.5.
        EXPECT_NEAR(ball.transform().position().y, 3.5f, 0.05f);
    }
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

TEST(PhysicsWorld, TakesInBodiesSwitchedOnBeforeItAndReleasesThemWhenItGoes) {
    engine::Engine eng;
    engine::GameObject& box = eng.CreateObject("Crate");
    box.transform().SetLocalPosition({0, 5, 0});
    box.AddComponent<engine::BoxCollider>();
    auto& rb = box.AddComponent<engine::Rigidbody>();
    engine::GameObject& wall = eng.CreateObject("Wall");
    wall.AddComponent<engine::BoxCollider>();
    {
        // Created after the objects and scoped to end before the engine, so both ends of the
        // world's life happen while the bodies exist.
        engine::PhysicsWorld world(eng);
        eng.RunFrame(0.02);
        EXPECT_TRUE(rb.inWorld());
        EXPECT_EQ(world.objectCount(), 2);
        EXPECT_LT(box.transform().position().y, 5);
        eng.CreateObject("Late").AddComponent<engine::SphereCollider>();  // waits for a step that never comes
    }
    EXPECT_FALSE(rb.inWorld());
    const float y = box.transform().position().y;
    eng.RunFrame(0.02);
    // With the world gone, a further frame leaves the crate where it was, although its body
    // component is still attached.
    EXPECT_EQ(box.transform().position().y, y);
    box.SetActive(false);  // leaving a world that is gone must not reach it
    eng.Destroy(eng.Find("Late"));
    eng.RunFrame(0.02);
}

}  // namespace
}  // namespace physics_test
