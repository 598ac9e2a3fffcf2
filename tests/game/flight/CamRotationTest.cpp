/*
 * Runs the circling component in a real scene at 50 frames a second and compares the mover's
 * offset from the centre with the angle and radius expected after a given time. Build has to come
 * first in each test, since it fills the pointers that Run's checks and Offset use.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/flight/CamRotation.h"

namespace {

using engine::Vec3;
using game::CamRotation;

struct CircleFixture : ::testing::Test {
    engine::Engine eng;
    engine::GameObject* centre = nullptr;
    engine::GameObject* mover = nullptr;
    CamRotation* circle = nullptr;

    /// A centre at (1, 0, 1) and an object starting at `start`, wired in a scene like a designer would.
    void Build(Vec3 start) {
        // The builder captures `start` by reference, so the scene must be loaded before Build
        // returns.
        eng.RegisterScene("orbit", [&](engine::Scene& s) {
            centre = &s.CreateObject("Centre");
            centre->transform().SetPosition({1, 0, 1});
            mover = &s.CreateObject("Cube Camera");
            mover->transform().SetPosition(start);
            circle = &mover->AddComponent<CamRotation>();
            circle->center = centre;
        });
        eng.LoadSceneNow("orbit");
    }
    void Run(float seconds) {
        // Adding a half rounds to the nearest frame, so a product just under a whole number does
        // not lose one.
        for (int i = 0; i < static_cast<int>(seconds * 50 + 0.5f); ++i) eng.RunFrame(0.02);
    }
    Vec3 Offset() const { return mover->transform().position() - centre->transform().position(); }
};

TEST_F(CircleFixture, SnapsToTheRadiusThenCirclesAtRotationSpeedFacingRoundWithIt) {
    Build({6, 0, 1});
    Run(1);  // 80 degrees about +Y
    // Only center was assigned in Build; cube has to be filled in by the component itself.
    EXPECT_EQ(circle->cube, centre);
    const Vec3 o = Offset();
    EXPECT_NEAR(glm::length(o), 2, 1e-4);
    const float a = glm::radians(80.f);
    // The offset starts along +X, and a turn about +Y carries it toward -Z: at 80 degrees it is
    // about (0.35, 0, -1.97).
    EXPECT_NEAR(o.x, 2 * std::cos(a), 1e-3);
    EXPECT_NEAR(o.z, -2 * std::sin(a), 1e-3);
    EXPECT_NEAR(engine::DeltaAngle(0, mover->transform().eulerAngles().y), 80, 1e-2);
}

TEST_F(CircleFixture, ANewRadiusIsReachedAtRadiusSpeed) {
    Build({6, 0, 1});
    Run(0.2f);
    circle->radius = 3;
    Run(1);
    // The radius grows by 0.5 a second: 2 to 2.5 after one second, then it stops at 3 instead of
    // passing it.
    EXPECT_NEAR(glm::length(Offset()), 2.5, 1e-3);
    Run(1.5f);
    EXPECT_NEAR(glm::length(Offset()), 3, 1e-4);
}

TEST_F(CircleFixture, StartedOnTheCentreStaysThere) {
    Build({1, 0, 1});
    Run(1);
    // A zero offset has no direction to push along. A NaN position would fail this comparison too.
    EXPECT_LT(glm::length(Offset()), 1e-6);
}

}  // namespace
