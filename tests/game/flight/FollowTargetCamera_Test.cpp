/*
 * Checks how a camera rig chases its target and how it passes the stored control scheme and button
 * presses to the flight model. The chase tests are typed, so the same steps and numbers must hold
 * for both rig classes, while the remaining tests cover FollowTargetCamera_ alone. Results come
 * from running frames of 0.02 s and then comparing transforms or flight model fields. A stored
 * scheme has to be in the preferences before the first frame, because the rig reads it when it
 * starts.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/store/PreferenceStore.h"
#include "game/flight/FollowTargetCamera.h"

namespace {

using engine::QuatFromEuler;
using engine::Vec3;
using game::ControlMode;
using game::FollowTargetCamera;
using game::FollowTargetCamera_;
using game::HelicopterController;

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
        // The start heading differs from every heading expected below, so a passing check means
        // the rig really turned.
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

// The target is pitched 30 and rolled 45 degrees on top of its 60 degree heading, and only the
// heading may reach the rig. The fixture is a dependent base class, so its members are found only
// through this->.
TYPED_TEST(ChaseFixture, FollowsPositionAndHeadingButNeverPitchOrRoll) {
    this->target->transform().SetPositionAndRotation({10, 5, -3}, QuatFromEuler({30, 60, 45}));
    this->Steps(1);
    const Vec3 p = this->rig->transform().position();
    EXPECT_NEAR(p.x, 1, 1e-5);  // a tenth of the way: 0.02 s at rate 5
    EXPECT_NEAR(p.y, 0.5, 1e-5);
    for (int i = 0; i < 150; ++i) {
        this->Steps(1);
        // Checked on every step, since a rig that tilted on the way and settled upright would pass
        // a single check at the end.
        ASSERT_LT(glm::length(this->rig->transform().up() - engine::kUp), 1e-5) << "step " << i;
    }
    // Each step leaves nine tenths of the gap, so 151 steps shrink a distance of about 11.6 to the
    // order of a millionth.
    EXPECT_LT(glm::length(this->rig->transform().position() - Vec3(10, 5, -3)), 1e-4);
    const float yaw = glm::radians(60.f);
    EXPECT_LT(glm::length(this->RigForward() - Vec3(std::sin(yaw), 0, std::cos(yaw))), 1e-4);
}

TYPED_TEST(ChaseFixture, TargetPointingStraightUpOrDownTurnsTheRigToWorldForward) {
    for (float pitch : {-90.f, 90.f}) {
        SCOPED_TRACE(testing::Message() << "pitch " << pitch);
        // Turned away again for each pitch; otherwise the second pass would begin already facing
        // world forward and prove nothing.
        this->rig->transform().SetEulerAngles({0, 120, 0});
        this->target->transform().SetRotation(QuatFromEuler({pitch, 50, 0}));
        this->Steps(200);
        EXPECT_LT(glm::length(this->RigForward() - engine::kForward), 1e-4);
    }
    // Nearly vertical still has a heading, however short: the rig takes it.
    this->target->transform().SetRotation(QuatFromEuler({-89.9f, 50, 0}));
    // At 89.9 degrees the level part of the target's forward is only about 0.0017 long but still
    // points along yaw 50, so a vertical cutoff that is too wide fails here.
    this->Steps(200);
    const float yaw = glm::radians(50.f);
    EXPECT_LT(glm::length(this->RigForward() - Vec3(std::sin(yaw), 0, std::cos(yaw))), 1e-4);
}

TEST(FollowTargetCamera_, AtItsStartSetsTheSchemeComparedExactlyOnTheFlightModel) {
    const struct {
        const char* stored;  // null: never stored
        ControlMode mode;
    } cases[] = {{nullptr, ControlMode::tilt},        {"tilt", ControlMode::tilt},
                 {"joystick", ControlMode::joystick}, {"buttons", ControlMode::buttons},
                 {"Joystick", ControlMode::buttons},  {"TILT", ControlMode::buttons}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(none)");
        engine::Engine eng;
        eng.SetPrefs(engine::PreferenceStore::InMemory());
        if (c.stored) eng.prefs().SetString("VehicleControl", c.stored);
        auto& flight = eng.CreateObject("Heli").AddComponent<HelicopterController>();
        // Starts from a mode other than the expected one, so a rig that never writes the mode
        // cannot pass.
        flight.controlMode = c.mode == ControlMode::tilt ? ControlMode::buttons : ControlMode::tilt;
        auto& rig = eng.CreateObject("Camera Rig").AddComponent<FollowTargetCamera_>();
        eng.RunFrame(0.02);
        EXPECT_EQ(rig.helicontrol, &flight);
        EXPECT_EQ(flight.controlMode, c.mode);
    }
}

TEST(FollowTargetCamera_, HandlersBoundByNameWriteTheFlightModelFlags) {
    engine::Engine eng;
    eng.SetPrefs(engine::PreferenceStore::InMemory());
    auto& flight = eng.CreateObject("Heli").AddComponent<HelicopterController>();
    auto& rig = eng.CreateObject("Camera Rig").AddComponent<FollowTargetCamera_>();
    eng.RunFrame(0.02);
    const struct {
        const char* down;
        const char* up;
        bool HelicopterController::*flag;
    } cases[] = {
        {"speedup_pointerdown", "speedup_pointerup", &HelicopterController::Move_up},
        {"speeddown_pointerdown", "speeddown_pointerup", &HelicopterController::Move_Down},
        {"Forward_move_pointerdown", "Forward_move_pointerdoUp", &HelicopterController::Forward_move},
        {"Backward_move_pointerdown", "Backward_move_pointerdoUp", &HelicopterController::Backward_move},
        {"Right_move_pointerdown", "Right_move_pointerdoUp", &HelicopterController::Right_move},
        {"Left_move_pointerdown", "Left_move_pointerdoUp", &HelicopterController::Left_move},
    };
    engine::Value ignored;
    auto call = [&](const char* name) {
        // Looks the handler up by its exact name, as a button binding does. An unknown name yields
        // null and so false, which fails the assertion instead of crashing.
        const engine::Operation* op = rig.classInfo().FindOp(name);
        return op && op->call(&rig, {}, ignored);
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(call(c.down)) << c.down;
        EXPECT_TRUE(flight.*c.flag) << c.down;
        ASSERT_TRUE(call(c.up)) << c.up;
        EXPECT_FALSE(flight.*c.flag) << c.up;
    }
}

}  // namespace
