/*
 * Checks how held keys become a lean direction, and how stepping with a direction moves the lean
 * and, through it, both sensor readings. The first test takes one simulator through rest,
 * forward-right, back-left and release, so each stage starts from the lean the previous one left.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"
#include "platform/sdl/TiltSimulator.h"

namespace {

using platform::sdl::TiltSimulator;

TEST(TiltSimulator, LeansTowardTheKeysAndFeedsBothSensors) {
    TiltSimulator t;
    EXPECT_NEAR(engine::EulerFromQuat(t.attitude()).y, t.restAngle, 1e-3f);
    EXPECT_NEAR(t.acceleration().z, -1, 1e-6f);

    t.Step(0.1f, {0, 1});  // forward, partway
    EXPECT_NEAR(t.lean().y, t.speed * 0.1f, 1e-3f);
    for (int i = 0; i < 10; ++i) t.Step(0.1f, {1, 1});  // forward and right, held
    EXPECT_NEAR(engine::EulerFromQuat(t.attitude()).y, t.restAngle - t.maxTilt, 1e-2f);
    EXPECT_NEAR(t.acceleration().x, std::sin(glm::radians(t.maxTilt)), 1e-4f);

    // Starts from the full opposite lean, so these ten steps, one second in all, have to cover
    // twice maxTilt.
    for (int i = 0; i < 10; ++i) t.Step(0.1f, {-1, -1});  // back and left
    EXPECT_NEAR(engine::EulerFromQuat(t.attitude()).y, t.restAngle + t.maxTilt, 1e-2f);
    EXPECT_LT(t.acceleration().x, -0.4f);

    for (int i = 0; i < 10; ++i) t.Step(0.1f, {0, 0});  // let go: level again
    EXPECT_EQ(t.lean(), engine::Vec2(0));
}

struct LeanCase {
    std::vector<engine::Key> held;
    engine::Vec2 lean;
};

TEST(TiltSimulator, TheDirectionKeysLeanThePhoneAsIJKLDo) {
    using engine::Key;
    // Two keys for one direction still give 1, opposite keys cancel to 0, and a diagonal is {1,
    // 1}, not normalised.
    for (const LeanCase& c : {LeanCase{{}, {0, 0}}, LeanCase{{Key::I}, {0, 1}}, LeanCase{{Key::W}, {0, 1}},
                              LeanCase{{Key::UpArrow}, {0, 1}}, LeanCase{{Key::S}, {0, -1}},
                              LeanCase{{Key::DownArrow, Key::K}, {0, -1}}, LeanCase{{Key::A}, {-1, 0}},
                              LeanCase{{Key::RightArrow}, {1, 0}}, LeanCase{{Key::W, Key::D}, {1, 1}},
                              LeanCase{{Key::W, Key::S}, {0, 0}}}) {
        engine::Input in;
        for (const Key k : c.held) in.SetKey(k, true);
        in.BeginFrame();
        EXPECT_EQ(platform::sdl::LeanFromKeys(in), c.lean) << c.held.size() << " keys";
    }
}

}  // namespace
