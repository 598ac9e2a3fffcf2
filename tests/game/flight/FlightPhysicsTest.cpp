// The flight model's physics steps, and whole flights through the physics world.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/engine/store/StoreTestSupport.h"
#include "tests/game/flight/FlightRig.h"

namespace flight_test {
namespace {

using engine::Vec3;
// Length of one fixed step in seconds: an acceleration a changes the velocity by a * kH in a step.
constexpr float kH = 0.02f;

/// Weightless and without drag, so one step's velocity change is the applied force over mass.
RigOptions Weightless(Vec3 start = {0, 20, 0}) {
    return {.ground = false, .gravity = false, .drag = 0, .angularDrag = 0, .start = start};
}

// The lift share is 1 - height / ceiling, held between 0 and 1. At 10 m under a 40 m ceiling it is
// 0.75, so an engine force of 20 adds 20 * 0.75 * 0.02 = 0.3 m/s in one step. The rig's mass of 2
// does not enter the result: the force is per unit of mass.
TEST(LiftProcess, FallsLinearlyFromFullAtHeightZeroToNoneAtTheCeiling) {
    struct Case {
        float height, ceiling, liftShare;
    };
    const Case cases[] = {
        {0, 40, 1},  {-5, 40, 1},       {10, 40, 0.75f}, {20, 40, 0.5f},   {40, 40, 0},
        {55, 40, 0}, {18.5f, 37, 0.5f}, {50, 100, 0.5f}, {99, 100, 0.01f}, {150, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "height " << c.height << " ceiling " << c.ceiling);
        FlightRig rig(Weightless({0, c.height, 0}));
        rig.hc->EffectiveHeight = c.ceiling;
        rig.hc->SetEngineForce(20);
        rig.Steps(1);
        EXPECT_NEAR(rig.body->velocity().y, 20 * c.liftShare * kH, 1e-5f);
    }
}

TEST(LiftProcess, ACeilingAboveTheBoundIsLoggedOnceAndHeldAtTheBound) {
    storetest::LogCapture log;
    // At 50 m the two ceilings are easy to tell apart: 100 leaves half the lift, or 0.2 m/s, while
    // 400 would leave 0.875 of it, or 0.35 m/s.
    FlightRig rig(Weightless({0, 50, 0}));
    rig.hc->EffectiveHeight = 400;
    rig.hc->SetEngineForce(20);
    rig.Steps(1);
    EXPECT_TRUE(log.Contains("Height is Exceeding"));
    EXPECT_NEAR(rig.body->velocity().y, 20 * 0.5f * kH, 1e-5f) << "lifts as with a ceiling of 100";
}

TEST(MoveProcess, ThrustsOnlyForwardAndTurnsFullyUnlessFlyingForward) {
    struct Case {
        bool forward, backward;
        float turnShare;
        bool moves;
    };
    // Right held too in every case; full input after the ramp.
    for (const Case& c :
         {Case{false, false, 1, false}, Case{false, true, 1, false}, Case{true, false, 0.5f, true}}) {
        SCOPED_TRACE(testing::Message() << "forward " << c.forward << " backward " << c.backward);
        FlightRig rig(Weightless());
        // This rig has no ground, so no contact can change the flag; it is cleared by hand to put
        // the helicopter in flight.
        rig.hc->IsOnGround = false;
        rig.hc->Right_move_pointerdown();
        if (c.forward) rig.hc->Forward_move_pointerdown();
        if (c.backward) rig.hc->Backward_move_pointerdown();
        // Inputs ramp up over time. Six seconds are enough for the turn to settle at 10, or at 5
        // while flying forward.
        rig.Steps(300);
        EXPECT_NEAR(rig.hc->hTurn, 10 * c.turnShare, 1e-3f);
        const Vec3 v = rig.body->velocity();
        if (c.moves) {
            EXPECT_GT(glm::length(v), 1);
        } else {
            // Exact equality is right here: without gravity, drag, contact or engine force, even a
            // tiny thrust would show.
            EXPECT_EQ(v, Vec3(0)) << "no thrust without forward input";
        }
        EXPECT_GT(rig.body->angularVelocity().y, 0) << "turning right";
    }
}

TEST(MoveProcess, ForwardThrustIsForwardInputTimesForwardForcePerUnitMass) {
    FlightRig rig(Weightless());
    rig.hc->IsOnGround = false;
    rig.hc->Forward_move_pointerdown();
    // After 1.2 seconds the forward input has reached 1, so the next step alone shows the full
    // thrust: 1 * 10 * 0.02 = 0.2 m/s, again independent of the mass.
    rig.Steps(60);
    const float before = rig.body->velocity().z;
    rig.Steps(1);
    EXPECT_NEAR(rig.body->velocity().z - before, 1 * 10 * kH, 1e-4f);
}

TEST(TiltProcess, LeavesTheAttitudeAloneBelowPowerTen) {
    FlightRig rig(Weightless());
    rig.hc->IsOnGround = false;
    const engine::Quat start = engine::QuatFromEuler({5, 30, 3});
    rig.heli->transform().SetLocalRotation(start);
    // Just under the threshold of 10, so a comparison that is off by a little shows up here.
    rig.hc->SetEngineForce(9.9f);
    rig.hc->Forward_move_pointerdown();
    rig.Steps(300);
    // A quaternion and its negative are the same rotation, so the size of the dot product is
    // compared; 1 means the attitude did not change.
    EXPECT_GT(std::abs(glm::dot(rig.heli->transform().localRotation(), start)), 1 - 1e-6f);
    EXPECT_EQ(rig.hc->hTilt, engine::Vec2(0));
}

TEST(TiltProcess, FromPowerTenSetsPitchAndRollTowardTheInputKeepingTheYaw) {
    struct Case {
        bool right;
        float pitch, roll;
    };
    // A roll of 330 is -30 degrees: hTilt.x of 30 becomes a roll of the opposite sign, while
    // hTilt.y of 20 becomes the pitch directly.
    for (const Case& c : {Case{false, 20, 0}, Case{true, 20, 330}}) {
        SCOPED_TRACE(c.right ? "forward and right" : "forward");
        RigOptions o = Weightless();
        o.angularDrag = 50;  // keeps the yaw rate small, so one step of spin hardly tilts the body
        FlightRig rig(o);
        rig.hc->IsOnGround = false;
        rig.heli->transform().SetLocalRotation(engine::QuatFromEuler({5, 30, 3}));
        rig.hc->SetEngineForce(10);
        rig.hc->Forward_move_pointerdown();
        if (c.right) rig.hc->Right_move_pointerdown();
        rig.Steps(600);
        EXPECT_NEAR(rig.hc->hTilt.y, 20, 0.01f);
        EXPECT_NEAR(rig.hc->hTilt.x, c.right ? 30 : 0, 0.01f);
        const Vec3 e = rig.heli->transform().localEulerAngles();
        EXPECT_NEAR(e.x, c.pitch, 0.5f) << "nose down at full forward";
        // The difference is taken as an angle, so a roll of 359.9 still counts as close to 0.
        EXPECT_NEAR(engine::DeltaAngle(c.roll, e.z), 0, 0.5f) << "rolled right at full right";
        // Holding right also turns the helicopter, so the starting yaw of 30 can be expected only
        // in the forward case.
        if (!c.right) {
            EXPECT_NEAR(e.y, 30, 1e-3f) << "yaw stays with the physics";
        }
    }
}

/// On the ground with a 40 m ceiling, flown with the on-screen buttons at 50 frames a second.
struct Flight : ::testing::Test {
    FlightRig rig;
    void SetUp() override { rig.hc->EffectiveHeight = 40; }
    /// Holds throttle-up for n frames of the design frame time (0.1 of power each).
    void Throttle(int frames) {
        rig.hc->speedup_pointerdown();
        rig.Frames(frames);
        rig.hc->speedup_pointerup();
    }
};

TEST_F(Flight, AtConstantThrottleSettlesWhereLiftEqualsGravity) {
    Throttle(140);
    const float power = rig.hc->EngineForce();
    ASSERT_NEAR(power, 14, 1e-3f);
    rig.Steps(2500);
    // Hovering means power * (1 - height / 40) = 9.81. With a power of 14 that gives 40 * (1 -
    // 0.7007), about 11.97 m. The 50 seconds flown before this let the bobbing around that height
    // die away.
    const float hover = 40 * (1 - 9.81f / power);
    EXPECT_NEAR(rig.heli->transform().position().y, hover, 0.02f);
    EXPECT_NEAR(rig.body->velocity().y, 0, 1e-3f);
    EXPECT_FALSE(rig.hc->IsOnGround);
}

TEST_F(Flight, FliesForwardAndYawsWithTurnInput) {
    Throttle(140);
    // Ten seconds of climbing first, so the distances below are measured in the air and not on the
    // ground.
    rig.Steps(500);
    const Vec3 from = rig.heli->transform().position();
    rig.hc->Forward_move_pointerdown();
    rig.Steps(150);
    const Vec3 straight = rig.heli->transform().position();
    EXPECT_GT(straight.z - from.z, 5);
    EXPECT_NEAR(straight.x, from.x, 0.05f);
    rig.hc->Right_move_pointerdown();
    rig.Steps(100);
    const float yaw = rig.heli->transform().localEulerAngles().y;
    EXPECT_GT(yaw, 10);
    // Euler angles run from 0 to 360, so a turn to the left would read as more than 180 and fail
    // here.
    EXPECT_LT(yaw, 180);
    rig.Steps(100);
    EXPECT_GT(rig.heli->transform().position().x, straight.x + 2) << "curving to the right";
}

TEST_F(Flight, TakingOffAndLandingFlipsIsOnGround) {
    rig.Steps(10);
    EXPECT_TRUE(rig.hc->IsOnGround);
    // 120 frames give a power of 12, more than the 9.81 needed to leave the ground at height 0.
    Throttle(120);
    rig.Steps(50);
    EXPECT_FALSE(rig.hc->IsOnGround);
    rig.hc->speeddown_pointerdown();
    rig.Steps(400);
    EXPECT_EQ(rig.hc->EngineForce(), 0);
    EXPECT_TRUE(rig.hc->IsOnGround);
    // The body's box is 1 m high and the ground's top is at 0, so a landed helicopter has its
    // centre at 0.5.
    EXPECT_NEAR(rig.heli->transform().position().y, 0.5f, 0.02f);
}

/// Flies a scripted sequence and hashes the body's state after every step.
uint64_t FlyAndHash(int turnFrames, Vec3* end = nullptr) {
    FlightRig rig;
    rig.hc->EffectiveHeight = 40;
    uint64_t hash = 1469598103934665603ull;
    auto mix = [&](const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        // Each byte is mixed in and then multiplied with wrapping 64-bit arithmetic, so the order
        // of the bytes matters as well as their values.
        for (size_t i = 0; i < n; ++i) hash = (hash ^ p[i]) * 1099511628211ull;
    };
    auto step = [&](int n) {
        for (int i = 0; i < n; ++i) {
            rig.Steps(1);
            const Vec3 pos = rig.heli->transform().position();
            const engine::Quat rot = rig.heli->transform().rotation();
            const Vec3 v = rig.body->velocity(), w = rig.body->angularVelocity();
            // The raw bytes are hashed, not rounded numbers, so a difference in the last bit of
            // one float at one step changes the result.
            mix(&pos, sizeof pos);
            mix(&rot, sizeof rot);
            mix(&v, sizeof v);
            mix(&w, sizeof w);
        }
    };
    rig.hc->speedup_pointerdown();
    step(150);
    rig.hc->speedup_pointerup();
    step(100);
    rig.hc->Forward_move_pointerdown();
    rig.hc->Right_move_pointerdown();
    step(turnFrames);
    // Right is released before left is pressed, so the two turn inputs are never held together.
    // The order of these calls is part of the script being compared.
    rig.hc->Right_move_pointerdoUp();
    rig.hc->Left_move_pointerdown();
    step(80);
    rig.hc->Left_move_pointerdoUp();
    rig.hc->Forward_move_pointerdoUp();
    rig.hc->speeddown_pointerdown();
    step(300);
    if (end) *end = rig.heli->transform().position();
    return hash;
}

// Equal hashes alone would also come from a helicopter that never moved or a hash that ignored its
// input. The distance flown rules out the first, and the run with 61 turning frames rules out the
// second.
TEST(Determinism, TheSameInputGivesTheSameTrajectoryBitForBit) {
    Vec3 end;
    const uint64_t first = FlyAndHash(60, &end);
    EXPECT_EQ(FlyAndHash(60), first);
    EXPECT_GT(glm::length(end - Vec3(0, 0.5f, 0)), 5) << "the flight went somewhere";
    EXPECT_NE(FlyAndHash(61), first) << "one frame more of turning changes the trajectory";
}

}  // namespace
}  // namespace flight_test
