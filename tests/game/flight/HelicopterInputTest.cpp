// Per-frame input folding and engine power of the flight model, driven like a player's device.
#include <gtest/gtest.h>

#include "tests/game/flight/FlightRig.h"

namespace flight_test {
namespace {

using game::ControlMode;
using Hc = game::HelicopterController;
constexpr float kH = 0.02f;  // fixed step

TEST(EngineForce, DrivesRotorsAndEnginePitchWithoutBoundingThePower) {
    struct Case {
        float power, mainRotor, subRotor, pitch;
    };
    // The main rotor turns at 80 times the power and the sub rotor at 40 times, both held within
    // 10 to 500; pitch is power / 40 held within 0 to 1. At 6.25 the main rotor just reaches 500
    // while the sub rotor is at 250 and pitch at 0.15625.
    const Case cases[] = {
        {0, 10, 10, 0},
        {1, 80, 40, 0.025f},
        {6.25f, 500, 250, 0.15625f},
        {12.5f, 500, 500, 0.3125f},
        {40, 500, 500, 1},
        {250, 500, 500, 1},
        {-3, 10, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.power);
        FlightRig rig;
        rig.hc->SetEngineForce(c.power);
        // The power itself is kept as given, even at 250 or -3; only the values derived from it
        // are limited.
        EXPECT_EQ(rig.hc->EngineForce(), c.power);
        EXPECT_FLOAT_EQ(rig.mainRotor->RotarSpeed(), c.mainRotor);
        EXPECT_FLOAT_EQ(rig.subRotor->RotarSpeed(), c.subRotor);
        EXPECT_FLOAT_EQ(rig.sound->pitch, c.pitch);
    }
}

TEST(EngineForce, ThrottleStepsPerFrameAndTwiceInTiltMode) {
    struct Case {
        ControlMode mode;
        void (Hc::*press)();
        float from, after;
    };
    // One step adds 0.1 or takes 0.12, and tilt mode makes two steps a frame: 1 - 2 * 0.12 = 0.76.
    const Case cases[] = {
        {ControlMode::buttons, &Hc::speedup_pointerdown, 1, 1.1f},
        {ControlMode::joystick, &Hc::speedup_pointerdown, 1, 1.1f},
        {ControlMode::tilt, &Hc::speedup_pointerdown, 1, 1.2f},
        {ControlMode::buttons, &Hc::speeddown_pointerdown, 1, 0.88f},
        {ControlMode::joystick, &Hc::speeddown_pointerdown, 1, 0.88f},
        {ControlMode::tilt, &Hc::speeddown_pointerdown, 1, 0.76f},
        // The floor applies after each decrement: 0.1 -> 0 -> 0, never below.
        {ControlMode::tilt, &Hc::speeddown_pointerdown, 0.1f, 0},
        {ControlMode::buttons, &Hc::speeddown_pointerdown, 0.05f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        SCOPED_TRACE(c.from);
        FlightRig rig({.mode = c.mode});
        // Start-up work gets its own frame before the power is set, so the next frame measures the
        // held throttle alone.
        rig.Frames(1);
        rig.hc->SetEngineForce(c.from);
        (rig.hc->*c.press)();
        rig.Frames(1);
        EXPECT_NEAR(rig.hc->EngineForce(), c.after, 1e-6f);
        // The floor must be exactly zero, not merely close, and the rotors must have followed it
        // down to their idle speed of 10.
        if (c.after == 0) {
            EXPECT_EQ(rig.hc->EngineForce(), 0.f);
            EXPECT_EQ(rig.mainRotor->RotarSpeed(), 10);
            EXPECT_EQ(rig.subRotor->RotarSpeed(), 10);
            EXPECT_EQ(rig.sound->pitch, 0);
        }
    }
}

TEST(EngineForce, HeldThrottleUpHasNoCeilingAndReleaseStopsIt) {
    FlightRig rig;
    rig.hc->speedup_pointerdown();
    rig.Frames(500);
    // 500 frames of 0.1 make 50, beyond the 40 at which pitch stops rising, so a ceiling tied to
    // the sound would show here.
    EXPECT_NEAR(rig.hc->EngineForce(), 50, 1e-3f);
    EXPECT_EQ(rig.sound->pitch, 1);
    rig.hc->speedup_pointerup();
    rig.Frames(10);
    EXPECT_NEAR(rig.hc->EngineForce(), 50, 1e-3f);
}

// A slow machine draws fewer, longer frames: a held throttle or button must build up at the same
// pace in seconds, or take-off and turns crawl at a low frame rate.
TEST(FrameRate, HeldControlsBuildUpPerSecondNotPerFrame) {
    struct Case {
        double frameTime;
        int frames;  // together half a second
    };
    // The frame counts differ but the total time does not, so all three cases must end with the
    // same values.
    const Case cases[] = {{1.0 / 60, 30}, {1.0 / 30, 15}, {1.0 / 10, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frameTime);
        FlightRig rig({.ground = false, .gravity = false, .start = {0, 20, 0}});
        rig.hc->IsOnGround = false;
        rig.hc->speedup_pointerdown();
        rig.hc->Forward_move_pointerdown();
        rig.hc->Left_move_pointerdown();
        rig.Frames(c.frames, c.frameTime);
        // Half a second is worth 30 steps of 0.1 at any frame rate; with frames of a tenth of a
        // second each frame has to count for six.
        EXPECT_NEAR(rig.hc->EngineForce(), 3, 1e-4f);
        EXPECT_NEAR(rig.hc->hMove.y, 30 * kH, 1e-4f);
        EXPECT_NEAR(rig.hc->hMove.x, -30 * kH, 1e-4f);
    }
}

TEST(HeliRotorController, SpinsAboutItsAxisKeepingTheOtherAnglesAndTheSceneSpeedUntilPowerIsSet) {
    FlightRig rig;
    // Set before the first frame, because the rotor records its resting angles at the start and
    // keeps the two it does not spin.
    rig.mainRotor->transform().SetLocalEulerAngles({10, 0, 0});
    // Written straight to the field, like a value saved in a scene; it drives the spin until
    // SetEngineForce replaces it.
    rig.mainRotor->_rotarSpeed = 123;
    rig.Frames(1);
    EXPECT_NEAR(rig.mainRotor->OriginalRotate.x, 10, 1e-4f);
    rig.hc->SetEngineForce(20);  // main rotor 500 degrees per second
    const float before = rig.mainRotor->rotateDegree;
    // One frame of a sixtieth of a second at 123 degrees per second gives 2.05 degrees.
    EXPECT_NEAR(before, 123.f / 60, 1e-3f);
    rig.Frames(30);
    EXPECT_NEAR(rig.mainRotor->rotateDegree, before + 250, 1e-2f);
    rig.Frames(30);
    // 2.05 + 500 = 502.05, which wraps to 142.05.
    EXPECT_NEAR(rig.mainRotor->rotateDegree, std::fmod(before + 500, 360.f), 1e-2f) << "wraps at 360";
    const engine::Vec3 e = rig.mainRotor->transform().localEulerAngles();
    EXPECT_NEAR(e.x, 10, 1e-3f);
    EXPECT_NEAR(e.y, rig.mainRotor->rotateDegree, 1e-2f);
}

/// Buttons mode in the air (the body has taken off).
struct Airborne : ::testing::Test {
    FlightRig rig{{.ground = false, .gravity = false, .start = {0, 20, 0}}};
    // A forward press would be dropped while this flag is set, so the ramps below depend on
    // clearing it.
    void SetUp() override { rig.hc->IsOnGround = false; }
};

TEST_F(Airborne, AHeldButtonRampsByOneFixedStepPerFrameAndReleaseDropsToZero) {
    rig.hc->Forward_move_pointerdown();
    rig.hc->Right_move_pointerdown();
    rig.Frames(10);
    EXPECT_NEAR(rig.hc->hMove.y, 10 * kH, 1e-5f);
    EXPECT_NEAR(rig.hc->hMove.x, 10 * kH, 1e-5f);
    rig.Frames(60);
    // 70 frames of 0.02 would reach 1.4, so the exact 1 shows the limit.
    EXPECT_EQ(rig.hc->hMove.y, 1);
    EXPECT_EQ(rig.hc->hMove.x, 1);
    rig.hc->Forward_move_pointerdoUp();
    rig.Frames(1);
    EXPECT_EQ(rig.hc->hMove.y, 0) << "no decay on release";
    EXPECT_EQ(rig.hc->hMove.x, 1);
    rig.hc->Right_move_pointerdoUp();
    rig.Frames(1);
    EXPECT_EQ(rig.hc->hMove.x, 0);
}

TEST_F(Airborne, BackwardBeatsForwardAndLeftBeatsRight) {
    rig.hc->Forward_move_pointerdown();
    rig.hc->Backward_move_pointerdown();
    rig.hc->Right_move_pointerdown();
    rig.hc->Left_move_pointerdown();
    rig.Frames(5);
    // The losing button is ignored rather than subtracted: two cancelling presses would give 0,
    // not -0.1.
    EXPECT_NEAR(rig.hc->hMove.y, -5 * kH, 1e-5f);
    EXPECT_NEAR(rig.hc->hMove.x, -5 * kH, 1e-5f);
}

TEST(ButtonsMode, AForwardPressOnTheGroundIsDroppedAndMustBeRepeated) {
    FlightRig rig;
    rig.Steps(5);
    rig.hc->Forward_move_pointerdown();
    rig.Steps(1);
    // The flag itself is cleared, not just passed over, which is why a finger that stays down has
    // no effect after take-off.
    EXPECT_FALSE(rig.hc->Forward_move);
    EXPECT_EQ(rig.hc->hMove.y, 0);
    rig.hc->speedup_pointerdown();
    // The bound of 300 steps ends the loop if the helicopter never lifts, and the assertion below
    // then reports it.
    for (int i = 0; i < 300 && rig.hc->IsOnGround; ++i) rig.Steps(1);
    ASSERT_FALSE(rig.hc->IsOnGround) << "took off";
    EXPECT_EQ(rig.hc->hMove.y, 0) << "the dropped press does not come back after take-off";
    rig.hc->Forward_move_pointerdown();
    rig.Frames(3);
    EXPECT_NEAR(rig.hc->hMove.y, 3 * kH, 1e-5f);
}

/// Tilt mode with a dead band of (30, 60) degrees and a sideways threshold of 0.3 g.
struct Tilt : ::testing::Test {
    FlightRig rig{{.ground = false, .gravity = false, .start = {0, 20, 0}, .mode = ControlMode::tilt}};
    void SetUp() override {
        rig.hc->idleAngleMin = 30;
        rig.hc->idleAngleMax = 60;
        rig.hc->gyroX = 0.3f;
        Hold(45, 0);
    }
    // The angle about y is what the flight model reads as deviceAngle; sideways is the x
    // acceleration in g, compared with gyroX.
    void Hold(float deviceAngle, float sideways) {
        rig.engine.input().SetGyroAttitude(engine::QuatFromEuler({0, deviceAngle, 0}));
        rig.engine.input().SetAcceleration({sideways, 0, -1});
    }
};

TEST_F(Tilt, DeviceAngleBelowTheBandFliesForwardAboveItBackInsideItHolds) {
    rig.Frames(1);
    EXPECT_TRUE(rig.engine.input().gyroEnabled()) << "the flight model switches the gyroscope on";
    EXPECT_NEAR(rig.hc->deviceAngle, 45, 1e-3f);
    Hold(10, 0);
    rig.Frames(3);
    // Forward builds up by 0.2 a frame here, while backward below builds by 0.1, so four frames
    // give -0.4.
    EXPECT_NEAR(rig.hc->hMove.y, 0.6f, 1e-5f);
    rig.Frames(5);
    EXPECT_EQ(rig.hc->hMove.y, 1);
    Hold(45, 0);
    rig.Frames(1);
    // Back inside the band the value drops to zero in one frame instead of decaying.
    EXPECT_EQ(rig.hc->hMove.y, 0);
    EXPECT_EQ(rig.hc->tempY, 0);
    Hold(90, 0);
    rig.Frames(4);
    EXPECT_NEAR(rig.hc->hMove.y, -0.4f, 1e-5f);
    rig.Frames(20);
    EXPECT_EQ(rig.hc->hMove.y, -1);
}

TEST_F(Tilt, AnAngleExactlyOnABoundLetsTheValueDecay) {
    Hold(30, 0);
    rig.Frames(1);
    // Uses the measured angle as the bound, since rounding in the rotation could leave it slightly
    // off 30 and miss the equal case.
    rig.hc->idleAngleMin = rig.hc->deviceAngle;
    Hold(10, 0);
    rig.Frames(2);
    Hold(30, 0);
    rig.Frames(5);
    // Two forward frames gave 0.4, and five frames of decay at 0.02 bring it to 0.3.
    EXPECT_NEAR(rig.hc->hMove.y, 0.4f - 5 * kH, 1e-5f);
}

TEST_F(Tilt, SidewaysTiltPastTheThresholdTurnsAndInsideItDriftsBack) {
    Hold(45, 0.5f);
    rig.Frames(4);
    EXPECT_NEAR(rig.hc->hMove.x, 0.4f, 1e-5f);
    Hold(45, 0.2f);
    rig.Frames(5);
    // Unlike the device angle, which zeroes inside its band, the sideways value fades by 0.02 a
    // frame, here from 0.4 to 0.3.
    EXPECT_NEAR(rig.hc->hMove.x, 0.4f - 5 * kH, 1e-5f);
    Hold(45, -0.5f);
    rig.Frames(30);
    EXPECT_EQ(rig.hc->hMove.x, -1);
}

TEST(HelicopterController, MutesTheEngineSoundWhenMusicIsOff) {
    for (int music : {0, 1}) {
        FlightRig rig;
        // Stored before the first frame, so the flight model finds it on its first run; a stored 1
        // goes with a muted sound and 0 with an audible one.
        rig.engine.prefs().SetInt("music", music);
        rig.Frames(1);
        EXPECT_EQ(rig.sound->mute, music == 1);
    }
}

}  // namespace
}  // namespace flight_test
