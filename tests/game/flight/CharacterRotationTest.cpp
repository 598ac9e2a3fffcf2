/*
 * Turns a model for twenty frames with no finger, a resting finger or a swiping one, and compares
 * the yaw with the sum of the per-frame steps. The first frame is the same in every case, because
 * a touch that has just begun has not moved yet.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "game/flight/CharacterRotation.h"

namespace {

enum class Finger { None, Still, Swipe };

struct SwipeCase {
    Finger finger;
    float yawAfter20Frames;
};

class CharacterRotationSwipe : public ::testing::TestWithParam<SwipeCase> {};

TEST_P(CharacterRotationSwipe, TurnsWithAMovingFingerElseSpinsSlowly) {
    engine::Engine eng;
    engine::GameObject& model = eng.CreateObject("Soldier Model");
    model.AddComponent<game::CharacterRotation>();  // speed 2
    engine::Input& in = eng.input();
    engine::Vec2 p{400, 300};
    if (GetParam().finger != Finger::None) in.TouchDown(0, p);
    eng.RunFrame(0.02);  // the touch begins (no movement yet): idle spin
    for (int i = 0; i < 19; ++i) {
        // The position accumulates, so each frame sees a fresh movement of 10 pixels across; the 3
        // pixels along y must not affect the yaw.
        if (GetParam().finger == Finger::Swipe) in.TouchMove(0, p += engine::Vec2(10, 3));
        eng.RunFrame(0.02);
    }
    // DeltaAngle gives a signed angle, so a yaw stored as 359.92 compares as -0.08. The swipe ends
    // at -0.004 - 6.08 = -6.084.
    EXPECT_NEAR(engine::DeltaAngle(0, model.transform().eulerAngles().y), GetParam().yawAfter20Frames, 1e-3);
}

// Idle: 2 * -0.1 * 0.02 = -0.004 degrees a frame; swipe: 10 px * 2 * -0.8 * 0.02 = -0.32 a frame.
INSTANTIATE_TEST_SUITE_P(Cases, CharacterRotationSwipe,
                         ::testing::Values(SwipeCase{Finger::None, -0.08f}, SwipeCase{Finger::Still, -0.08f},
                                           SwipeCase{Finger::Swipe, -0.004f - 19 * 0.32f}));

}  // namespace
