/*
 * Checks a hook that ties cargo to itself with a CharacterJoint on contact. A test places crates
 * overlapping the hook, steps the physics world, then looks at the joints on the hook and at how
 * far the crates fell. Which objects are tied depends on their names.
 */
#include <gtest/gtest.h>

#include "engine/physics/CharacterJoint.h"
#include "game/mission/joint.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using engine::CharacterJoint;
using engine::GameObject;
using engine::Vec3;

struct Hook : physics_test::PhysicsFixture {
    GameObject* hook;
    Hook() {
        hook = &Box("Hook", {0, 10, 0}, {1, 1, 1}, true);
        // The hook must hang still in the air, so that a tied crate has something to hang from.
        Body(*hook).isKinematic = true;
        hook->AddComponent<game::joint>();
    }
    GameObject& Crate(const char* name, Vec3 at) {
        GameObject& c = Box(name, at, {0.8f, 0.8f, 0.8f});
        Body(c);
        return c;
    }
    std::vector<CharacterJoint*> Joints() const {
        std::vector<CharacterJoint*> out;
        // Keeps the order of the hook's component list, on which the indices 0 and 1 in the tests
        // rely.
        for (auto& c : hook->components())
            if (auto* j = dynamic_cast<CharacterJoint*>(c.get())) out.push_back(j);
        return out;
    }
};

TEST(CargoHook, TouchingCargoTiesItToTheHook) {
    Hook f;
    GameObject& cargo = f.Crate("cargo", {0, 9.5f, 0});
    f.Step(100);  // 2 s: an untied crate would have fallen about 20 m
    ASSERT_EQ(f.Joints().size(), 1u);
    EXPECT_EQ(f.Joints()[0]->connectedBody, cargo.GetComponent<engine::Rigidbody>());
    EXPECT_TRUE(f.Joints()[0]->connected());
    EXPECT_GT(cargo.transform().position().y, 7.f);
}

TEST(CargoHook, OtherNamesAreIgnored) {
    Hook f;
    // The name match is case-sensitive, so "Cargo" is not taken for "cargo".
    f.Crate("Cargo", {0, 9.5f, 0});
    f.Crate("crate", {0, 10.5f, 0});
    f.Step(5);
    EXPECT_TRUE(f.Joints().empty());
}

TEST(CargoHook, ASecondContactAddsAnUntiedJointAndTakesTheFirstJointOver) {
    Hook f;
    GameObject& cargo = f.Crate("cargo", {0, 9.5f, 0});
    f.Step(5);
    GameObject& second = f.Crate("GameObject", {0, 10.5f, 0});  // the editor's default name
    f.Step(100);
    const auto joints = f.Joints();
    ASSERT_EQ(joints.size(), 2u);
    // The second contact adds a joint but connects the first one to the new crate. The new joint
    // stays without a body, and nothing holds the first crate any more.
    EXPECT_EQ(joints[0]->connectedBody, second.GetComponent<engine::Rigidbody>());
    EXPECT_EQ(joints[1]->connectedBody, nullptr);
    EXPECT_LT(cargo.transform().position().y, 0.f) << "the first crate was let go and fell";
}

}  // namespace
