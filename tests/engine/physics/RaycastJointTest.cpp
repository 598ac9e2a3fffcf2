#include <gtest/gtest.h>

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
    ASSERT_TRUE(f.physics.Raycast({0, 10, 0}, {0, -1, 0}, 100, hit));
    EXPECT_EQ(hit.gameObject()->name, "Near");
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-4f);

    ASSERT_TRUE(f.physics.Raycast({0, 10, 0}, {0, -1, 0}, 100, hit, engine::kAllLayers & ~(1u << 3)));
    EXPECT_EQ(hit.gameObject()->name, "Ground");
    ASSERT_TRUE(f.physics.Raycast({0, 10, 0}, {0, -1, 0}, 100, hit, engine::kAllLayers, true));
    EXPECT_EQ(hit.gameObject()->name, "Zone");
    EXPECT_FALSE(f.physics.Raycast({0, 10, 0}, {0, -1, 0}, 5, hit)) << "out of reach";

    ASSERT_TRUE(f.physics.Raycast({5, 10, 0}, {0, -1, 0}, 100, hit));
    EXPECT_EQ(hit.gameObject()->name, "Part");
    EXPECT_EQ(hit.rigidbody, body.GetComponent<engine::Rigidbody>());
}

TEST(CharacterJoint, HoldsALoadOnItsRopeWithinTheSwingLimit) {
    PhysicsFixture f;
    engine::GameObject& hook = f.engine.CreateObject("Hook");
    hook.transform().SetLocalPosition({0, 10, 0});
    auto& hookBody = f.Body(hook);
    hookBody.isKinematic = true;
    engine::GameObject& cargo = f.Box("cargo", {0, 7, 0}, {1, 1, 1});
    auto& cargoBody = f.Body(cargo, 2);
    auto& joint = hook.AddComponent<engine::CharacterJoint>();
    joint.axis = {0, -1, 0};
    joint.swing1Limit = joint.swing2Limit = 30;
    f.Step();
    EXPECT_TRUE(joint.connected()) << "with no connected body it ties the hook to the world";
    joint.connectedBody = &cargoBody;
    f.Step();
    ASSERT_TRUE(joint.connected());
    cargoBody.SetVelocity({1, 0, 0});
    float maxSwing = 0;
    for (int i = 0; i < 200; ++i) {
        f.Step();
        const Vec3 rope = cargo.transform().position() - hook.transform().position();
        EXPECT_NEAR(glm::length(rope), 3, 0.05f);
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
