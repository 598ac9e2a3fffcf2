#include "platform/web/DeviceMotion.h"

#include <gtest/gtest.h>

#include "platform/sdl/TiltSimulator.h"

namespace {

using engine::Vec3;
using platform::web::AccelerationFromGravity;
using platform::web::AttitudeFromGravity;
using platform::web::ScreenGravity;

constexpr float kG = 9.81f;

// The reaction to gravity a browser reports for a screen tilted `tilt` degrees toward the player
// from lying flat and rolled `roll` degrees to the right, in the screen's own frame.
Vec3 Held(float tilt, float roll) {
    const float t = glm::radians(tilt), r = glm::radians(roll);
    return kG * Vec3(-std::sin(r), std::sin(t) * std::cos(r), std::cos(t) * std::cos(r));
}

TEST(DeviceMotion, ARealDeviceReadsAsTheTiltSimulatorWouldHoldIt) {
    platform::sdl::TiltSimulator sim;
    const struct {
        const char* what;
        engine::Vec2 wanted;
    } cases[] = {{"at rest", {0, 0}},
                 {"full right", {1, 0}},
                 {"full left", {-1, 0}},
                 {"forward", {0, 1}},
                 {"back and right", {0.5f, -1}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sim = platform::sdl::TiltSimulator();
        for (int i = 0; i < 120; ++i) sim.Step(1.f / 60, c.wanted);
        const Vec3 g = Held(sim.restAngle - sim.lean().y, sim.lean().x);
        const Vec3 want = engine::EulerFromQuat(sim.attitude());
        const Vec3 got = engine::EulerFromQuat(AttitudeFromGravity(g));
        EXPECT_NEAR(got.y, want.y, 0.01f);
        EXPECT_NEAR(AccelerationFromGravity(g).x, sim.acceleration().x, 1e-4f);
    }
}

TEST(DeviceMotion, LyingFlatIsMinusOneGAndLandscapeTurnsTheAxes) {
    const Vec3 flat = AccelerationFromGravity(ScreenGravity({0, 0, kG}, 0));
    EXPECT_NEAR(flat.x, 0, 1e-6f);
    EXPECT_NEAR(flat.y, 0, 1e-6f);
    EXPECT_NEAR(flat.z, -1, 1e-6f);
    // Landscape with the top to the left: the screen's right is the device's top, so a device
    // whose top edge dips reads as leaning right.
    const Vec3 dipTop = ScreenGravity({0, -kG * 0.5f, kG * 0.866f}, 90);
    EXPECT_GT(AccelerationFromGravity(dipTop).x, 0.45f);
    const Vec3 otherWay = ScreenGravity({0, -kG * 0.5f, kG * 0.866f}, 270);
    EXPECT_LT(AccelerationFromGravity(otherWay).x, -0.45f);
}

}  // namespace
