#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/store/PreferenceStore.h"
#include "game/flight/FollowTargetCamera.h"

namespace {

using engine::QuatFromEuler;
using engine::Vec3;
using game::FollowTargetCamera;
using game::FollowTargetCamera_;

/// A rig of either kind chasing a bare target object.
template <class Rig>
struct ChaseFixture : ::testing::Test {
    engine::Engine eng;
    engine::GameObject* target = nullptr;
    engine::GameObject* rig = nullptr;

    void SetUp() override {
        eng.SetPrefs(engine::PreferenceStore::InMemory());
        target = &eng.CreateObject("Heli");
        rig = &eng.CreateObject("Camera Rig");
        rig->transform().SetEulerAngles({0, 120, 0});
        rig->AddComponent<Rig>().Target = target;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) eng.RunFrame(0.02);  // one physics step a frame
    }
    Vec3 RigForward() const { return rig->transform().forward(); }
};

using RigKinds = ::testing::Types<FollowTargetCamera, FollowTargetCamera_>;
TYPED_TEST_SUITE(ChaseFixture, RigKinds);

TYPED_TEST(ChaseFixture, FollowsPositionAndHeadingButNeverPitchOrRoll) {
    this->target->transform().SetPositionAndRotation({10, 5, -3}, QuatFromEuler({30, 60, 45}));
    this->Steps(1);
    const Vec3 p = this->rig->transform().position();
    EXPECT_NEAR(p.x, 1, 1e-5);  // a tenth of the way: 0.02 s at rate 5
    EXPECT_NEAR(p.y, 0.5, 1e-5);
    for (int i = 0; i < 150; ++i) {
        this->Steps(1);
        ASSERT_LT(glm::length(this->rig->transform().up() - engine::kUp), 1e-5) << "step " << i;
    }
    EXPECT_LT(glm::length(this->rig->transform().position() - Vec3(10, 5, -3)), 1e-4);
    const float yaw = glm::radians(60.f);
    EXPECT_LT(glm::length(this->RigForward() - Vec3(std::sin(yaw), 0, std::cos(yaw))), 1e-4);
}

TYPED_TEST(ChaseFixture, TargetPointingStraightUpOrDownTurnsTheRigToWorldForward) {
    for (float pitch : {-90.f, 90.f}) {
        SCOPED_TRACE(testing::Message() << "pitch " << pitch);
        this->rig->transform().SetEulerAngles({0, 120, 0});
        this->target->transform().SetRotation(QuatFromEuler({pitch, 50, 0}));
        this->Steps(200);
        EXPECT_LT(glm::length(this->RigForward() - engine::kForward), 1e-4);
    }
    // Nearly vertical still has a heading, however short: the rig takes it.
    this->target->transform().SetRotation(QuatFromEuler({-89.9f, 50, 0}));
    this->Steps(200);
    const float yaw = glm::radians(50.f);
    EXPECT_LT(glm::length(this->RigForward() - Vec3(std::sin(yaw), 0, std::cos(yaw))), 1e-4);
}

}  // namespace
