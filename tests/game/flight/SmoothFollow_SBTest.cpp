/*
 * Checks a chasing camera by running engine frames on a helicopter and camera pair, and checks its
 * angle damping by calling the function directly with the velocity carried from step to step. The
 * angle tests demand an approach that never crosses the goal. The distance test lets the camera
 * settle, then puts a wall on the line back from the helicopter to see when the reach is
 * shortened.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/flight/SmoothFollow_SB.h"

namespace {

using engine::DeltaAngle;
using engine::Vec3;
using game::SmoothFollow_SB;

struct TrailFixture : ::testing::Test {
    engine::Engine eng;
    engine::PhysicsWorld physics{eng};
    engine::GameObject* heli = nullptr;
    engine::GameObject* cam = nullptr;
    SmoothFollow_SB* follow = nullptr;

    // Each call adds a new pair to the same engine and moves the three pointers to it, so a test
    // may call this once per case.
    void Build(float camYaw, float heliYaw) {
        heli = &eng.CreateObject("Heli");
        heli->transform().SetPositionAndRotation({3, 1, -2}, engine::QuatFromEuler({0, heliYaw, 0}));
        cam = &eng.CreateObject("Follow Camera");
        cam->transform().SetEulerAngles({0, camYaw, 0});
        follow = &cam->AddComponent<SmoothFollow_SB>();
        follow->target = heli;
    }
};

TEST_F(TrailFixture, TurnsTheShorterWayRoundAndSettlesWithoutOvershoot) {
    const struct { float camYaw, heliYaw; } cases[] = {{10, 350}, {350, 10}, {170, -170}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "camera " << c.camYaw << " heli " << c.heliYaw);
        Build(c.camYaw, c.heliYaw);
        // Signed, target minus current: from 10 to 350 the short way is -20, not +340, and from
        // 170 to -170 it is +20.
        float yawLeft = DeltaAngle(c.camYaw, c.heliYaw);  // 20 degrees one way or the other
        // The camera is built level, so the full 20 degrees of downward pitch remain at the start
        // whatever the yaw.
        float pitchLeft = 20;
        ASSERT_NEAR(std::abs(yawLeft), 20, 1e-3);
        for (int i = 0; i < 150; ++i) {
            eng.RunFrame(0.02);
            const Vec3 e = cam->transform().eulerAngles();
            // What is left to turn keeps its sign, so its product with the last frame's value goes
            // negative if the camera crossed the heading in between.
            const float yaw = DeltaAngle(e.y, c.heliYaw);
            const float pitch = DeltaAngle(e.x, 20);
            // Each frame strictly closer or there, and never across to the other side.
            EXPECT_GE(yaw * yawLeft, 0) << "frame " << i;
            EXPECT_LE(std::abs(yaw), std::abs(yawLeft) + 1e-4) << "frame " << i;
            EXPECT_GE(pitch, -1e-4) << "frame " << i;
            EXPECT_LE(pitch, pitchLeft + 1e-4) << "frame " << i;
            yawLeft = yaw;
            pitchLeft = pitch;
        }
        EXPECT_NEAR(yawLeft, 0, 0.01);
        EXPECT_NEAR(pitchLeft, 0, 0.01);
    }
}

TEST(SmoothDampAngle, NeverPassesTheTargetEvenWhenMovingFastOrWithLongSteps) {
    for (float dt : {0.02f, 0.1f, 0.5f, 2.f}) {
        SCOPED_TRACE(testing::Message() << "step " << dt);
        // The result is not wrapped: going from 300 to a target of 40 the short way ends at 400,
        // which is why the bounds are 300 and 400.
        float angle = 300, velocity = 0;
        for (int i = 0; i < 200; ++i) {
            angle = game::SmoothDampAngle(angle, 40, velocity, 0.3f, dt);
            ASSERT_GE(angle, 300 - 1e-3);  // heads up through 360, the 100-degree way
            ASSERT_LE(angle, 400 + 1e-3);
        }
        EXPECT_NEAR(angle, 400, 1e-2);
    }
    // Swinging fast toward a far heading that then stops just ahead: it halts there, no swing past.
    float angle = 0, velocity = 0;
    // A fifth of a second of chasing a far target builds up speed. At over 100 degrees a second
    // one 0.02 s step could cover more than 2 degrees, and the new target is just 1 degree ahead.
    for (int i = 0; i < 10; ++i) angle = game::SmoothDampAngle(angle, 170, velocity, 0.3f, 0.02f);
    ASSERT_GT(velocity, 100);
    const float stop = angle + 1;
    for (int i = 0; i < 100; ++i) {
        angle = game::SmoothDampAngle(angle, stop, velocity, 0.3f, 0.02f);
        ASSERT_LE(angle, stop + 1e-4) << "step " << i;
    }
    EXPECT_NEAR(angle, stop, 1e-3);
}

TEST_F(TrailFixture, SitsBehindAndAboveAndPullsInOnlyForWallsOnTheMaskedLayers) {
    const struct {
        int wallLayer;
        int mask;
        float reach;
    } cases[] = {
        {8, 0, 5},               // empty mask: never shortened
        {8, 1 << 3, 5},          // the wall is on another layer
        {8, 1 << 8, 3 - 0.25f},  // a 0.5 m thick wall centred 3 m back
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mask " << c.mask);
        Build(90, 90);
        follow->lineOfSightMask = c.mask;
        // Yaw and pitch must have settled before the line of sight is measured, or the wall would
        // be placed off the camera's final line.
        for (int i = 0; i < 200; ++i) eng.RunFrame(0.02);
        const Vec3 pivot = heli->transform().position() + Vec3(0, follow->height, 0);
        const Vec3 back = -cam->transform().forward();

        engine::GameObject& wall = eng.CreateObject("Wall");
        // The wall stays inactive until its layer, pose and collider size are set, so it never
        // blocks anything while half built.
        wall.SetActive(false);
        wall.layer = c.wallLayer;
        wall.transform().SetPosition(pivot + back * 3.f);
        // Sharing the camera's rotation lays the 0.5 m side along the line of sight, so the near
        // face is 2.75 m from the pivot.
        wall.transform().SetRotation(cam->transform().rotation());
        wall.AddComponent<engine::BoxCollider>().size = {4, 4, 0.5f};
        wall.SetActive(true);
        eng.RunFrame(0.02);

        const Vec3 toCam = cam->transform().position() - pivot;
        EXPECT_NEAR(glm::length(toCam), c.reach, 1e-3);
        // Pulling in may change the distance but not the direction from the pivot.
        EXPECT_GT(glm::dot(glm::normalize(toCam), back), 0.9999f);
        // The extra frame after the removal lets the wall go before the next case builds its pair
        // at the same spot.
        eng.Destroy(&wall);
        eng.RunFrame(0.02);
    }
    EXPECT_NEAR(cam->transform().eulerAngles().x, 20, 1e-3);  // the extra downward pitch
}

}  // namespace
