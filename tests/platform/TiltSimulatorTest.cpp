#include <gtest/gtest.h>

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

    for (int i = 0; i < 10; ++i) t.Step(0.1f, {-1, -1});  // back and left
    EXPECT_NEAR(engine::EulerFromQuat(t.attitude()).y, t.restAngle + t.maxTilt, 1e-2f);
    EXPECT_LT(t.acceleration().x, -0.4f);

    for (int i = 0; i < 10; ++i) t.Step(0.1f, {0, 0});  // let go: level again
    EXPECT_EQ(t.lean(), engine::Vec2(0));
}

}  // namespace
