/*
 * Checks two queries on the physics world against hand-computed geometry: what a ray hits first,
 * and how a joint holds a hanging load. The ray tests cast straight after building the scene,
 * without stepping, so colliders must be visible to a ray as soon as they exist. The joint test
 * does step, because the joint is expected to follow a changed connected body or a switched-off
 * one by the end of the next step.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/CharacterJoint.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::Vec3;

TEST(Raycast, HitsTheClosestColliderOnTheMaskedLayersAndSkipsTriggers) {
    PhysicsFixture f;
    f.Ground();
    engine::GameObject& near = f.Box("Near", {0, 2, 0}, {1, 1, 1});
    near.layer = 3;
    f.Box("Zone", {0, 4, 0}, {1, 1, 1}, true);
    engine::GameObject& body = f.engine.CreateObject("Body");
    body.transform().SetLocalPosition({5, 1, 0});
    f.Body(body).useGravity = false;
    f.Box("Part", {5, 2, 0}, {1, 1, 1}).transform().SetParent(&body.transform());

    engine::RaycastHit hit;
    // The ray starts at y = 10 and the box's top is at 2.5, hence 7.5. The trigger above it, with
    // its top at 4.5, is nearer but is left out by default.
    ASSERT_TRUE(f.physics.Raycast({0, 10, 0}, {0, -1, 0}, 100, hit));
    EXPECT_EQ(hit.gameObject()->name, "Near");
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-4f);

    // Clearing bit 3 of the mask hides the box on layer 3, so the ray carries on to the ground.
    ASSERT_TRUE(f.physics.Raycast({0, 10, 0}, {0, -1, 0}, 100, hit, engine::kAllLayers & ~(1u << 3)));
    EXPECT_EQ(hit.gameObject()->name, "Ground");
    ASSERT_TRUE(f.physics.Raycast({0, 10, 0}, {0, -1, 0}, 100, hit, engine::kAllLayers, true));
    EXPECT_EQ(hit.gameObject()->name, "Zone");
    // A reach of 5 ends at y = 5, short of everything in the column, the trigger included.
    EXPECT_FALSE(f.physics.Raycast({0, 10, 0}, {0, -1, 0}, 5, hit)) << "out of reach";

    ASSERT_TRUE(f.physics.Raycast({5, 10, 0}, {0, -1, 0}, 100, hit));
    EXPECT_EQ(hit.gameObject()->name, "Part");
    // The hit names the child that owns the collider, while the rigidbody is the one on its
    // parent.
    EXPECT_EQ(hit.rigidbody, body.GetComponent<engine::Rigidbody>());
}

TEST(Raycast, MeetsATurnedBoxOnItsFaceAndPassesOutOfOneItStartsIn) {
    PhysicsFixture f;
    f.Ground();
    // 2 m cube at height 2, tilted 30 degrees about Z: its top faces (-0.5, 0.87, 0).
    engine::GameObject& box = f.Box("Tilted", {0, 2, 0}, {2, 2, 2});
    box.transform().SetLocalRotation(engine::QuatFromEuler({0, 0, 30}));
    // Along an axis through the centre, a face 1 m away and tilted 30 degrees is met at 1 / cos 30
    // = 1.155 m. The downward ray thus hits at y = 3.155 after 6.845 m, and the sideways one after
    // 8.845 m.
    const struct {
        const char* what;
        Vec3 from, direction;
        const char* hits;
        float distance;
        Vec3 normal;
    } cases[] = {
        {"down onto the top face",
         {0, 10, 0},
         {0, -1, 0},
         "Tilted",
         10 - (2 + 1 / std::cos(glm::radians(30.f))),
         {-0.5f, 0.8660254f, 0}},
        {"sideways into the left face",
         {-10, 2, 0},
         {1, 0, 0},
         "Tilted",
         10 - 1 / std::cos(glm::radians(30.f)),
         {-0.8660254f, -0.5f, 0}},
        {"from inside, out to the ground", {0, 2, 0}, {0, -1, 0}, "Ground", 2, {0, 1, 0}},
        {"past it", {3, 10, 0}, {0, -1, 0}, "Ground", 10, {0, 1, 0}},
    };
    for (const auto& c : cases) {
        engine::RaycastHit hit;
        ASSERT_TRUE(f.physics.Raycast(c.from, c.direction, 100, hit)) << c.what;
        EXPECT_EQ(hit.gameObject()->name, c.hits) << c.what;
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.what;
        EXPECT_NEAR(glm::distance(hit.normal, c.normal), 0, 1e-3f) << c.what;
        EXPECT_NEAR(glm::distance(hit.point, c.from + c.direction * c.distance), 0, 1e-3f) << c.what;
    }
}

TEST(CharacterJoint, HoldsALoadOnItsRopeWithinTheSwingLimit) {
    PhysicsFixture f;
    engine::GameObject& hook = f.engine.CreateObject("Hook");
    hook.transform().SetLocalPosition({0, 10, 0});
    auto& hookBody = f.Body(hook);
    // Kinematic, so the hook stays at y = 10 and carries the load without falling itself.
    hookBody.isKinematic = true;
    engine::GameObject& cargo = f.Box("cargo", {0, 7, 0}, {1, 1, 1});
    auto& cargoBody = f.Body(cargo, 2);
    auto& joint = hook.AddComponent<engine::CharacterJoint>();
    // Points from the hook down to the cargo, so the swing limits are measured around the hanging
    // rope.
    joint.axis = {0, -1, 0};
    joint.swing1Limit = joint.swing2Limit = 30;
    f.Step();
    EXPECT_TRUE(joint.connected()) << "with no connected body it ties the hook to the world";
    joint.connectedBody = &cargoBody;
    f.Step();
    ASSERT_TRUE(joint.connected());
    // A free 3 m pendulum kicked at 1 m/s swings to about 10.6 degrees, which clears the lower
    // bound and stays well inside the 30 degree limit.
    cargoBody.SetVelocity({1, 0, 0});
    float maxSwing = 0;
    for (int i = 0; i < 200; ++i) {
        f.Step();
        const Vec3 rope = cargo.transform().position() - hook.transform().position();
        EXPECT_NEAR(glm::length(rope), 3, 0.05f);
        // Angle from straight down: a rope of (0, -3, 0) gives acos(1) = 0.
        maxSwing = std::max(maxSwing, glm::degrees(std::acos(-rope.y / glm::length(rope))));
    }
    EXPECT_GT(maxSwing, 5);
    EXPECT_LT(maxSwing, 33);
    cargo.SetActive(false);
    f.Step();
    EXPECT_FALSE(joint.connected());
}

}  // namespace
}  // namespace physics_test
