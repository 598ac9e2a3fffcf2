#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "game/flight/CameraRotate.h"

namespace {

using engine::Vec3;
using game::CameraRotate;

struct OrbitFixture : ::testing::Test {
    engine::Engine eng;
    engine::GameObject* cam = nullptr;
    CameraRotate* orbit = nullptr;

    void SetUp() override {
        cam = &eng.CreateObject("Showcase Camera");
        cam->transform().SetPosition({1, 2, 3});
        cam->transform().SetEulerAngles({0, 90, 0});
        orbit = &cam->AddComponent<CameraRotate>();
        eng.input().SetMousePosition({640, 360});
        Frame();
    }
    void Frame() { eng.RunFrame(0.02); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    /// Holds the primary button and moves the mouse by (dx, dy) pixels every frame.
    void Drag(engine::Vec2 perFramePixels, int frames) {
        engine::Input& in = eng.input();
        in.SetMouseButton(0, true);
        Frame();
        for (int i = 0; i < frames; ++i) {
            in.SetMousePosition(in.mousePosition() + perFramePixels);
            Frame();
        }
    }
    int CamTargets() const {
        int n = 0;
        eng.ForEachObject([&](engine::GameObject& o) { n += o.name == "Cam Target" ? 1 : 0; });
        return n;
    }
    float Distance() const {
        return glm::length(cam->transform().position() - orbit->targetObject->transform().position());
    }
};

TEST_F(OrbitFixture, WithoutTargetMakesOneCamTargetAheadAndOrbitsIt) {
    ASSERT_NE(orbit->targetObject, nullptr);
    EXPECT_EQ(orbit->targetObject->name, "Cam Target");
    const Vec3 t = orbit->targetObject->transform().position();
    EXPECT_NEAR(t.x, 6, 1e-4);
    EXPECT_NEAR(t.y, 2, 1e-4);
    EXPECT_NEAR(t.z, 3, 1e-4);
    EXPECT_NEAR(orbit->xDeg, 90, 1e-3);  // own right is world back: a quarter turn from world right
    EXPECT_NEAR(orbit->yDeg, 0, 1e-3);

    cam->SetActive(false);
    cam->SetActive(true);
    Frames(300);
    EXPECT_EQ(CamTargets(), 1);
    EXPECT_NEAR(Distance(), 5, 1e-3);
    const Vec3 toTarget =
        glm::normalize(orbit->targetObject->transform().position() - cam->transform().position());
    EXPECT_GT(glm::dot(toTarget, cam->transform().forward()), 0.999f);
}

struct DragCase {
    int yMin, yMax;
    engine::Vec2 pixels;  // per frame, screen y up
    int frames;
    float xDeg, yDeg;
};

struct OrbitDrag : OrbitFixture, ::testing::WithParamInterface<DragCase> {};

TEST_P(OrbitDrag, TurnsByTheMouseAxesAndElevationStopsAtTheLimits) {
    const DragCase& c = GetParam();
    orbit->yMinLimit = c.yMin;
    orbit->yMaxLimit = c.yMax;
    Drag(c.pixels, c.frames);
    EXPECT_NEAR(orbit->xDeg, c.xDeg, 1e-3);
    EXPECT_NEAR(orbit->yDeg, c.yDeg, 1e-3);
    EXPECT_EQ(orbit->idleTimer, 0);

    Drag({0, 0}, 200);  // held still: the camera eases onto the new angles around the target
    const Vec3 f = cam->transform().forward();
    EXPECT_NEAR(glm::degrees(std::asin(-f.y)), c.yDeg, 0.05);
    EXPECT_NEAR(Distance(), 5, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OrbitDrag,
    ::testing::Values(DragCase{-80, 80, {5, -5}, 10, 90 + 20, 20},  // 0.4 degrees a pixel
                      DragCase{-80, 80, {0, -10}, 30, 90, 80},      // held at the top
                      DragCase{-80, 80, {0, 10}, 30, 90, -80},      // and at the bottom
                      DragCase{10, -10, {0, -10}, 5, 90, 10}));     // crossed: lower wins

TEST_F(OrbitFixture, IdleDriftWaitsForTheThresholdEasesInAndATouchStopsIt) {
    Frames(44);  // under a second of idle frames: no drift yet
    EXPECT_NEAR(orbit->xDeg, 90, 1e-4);
    Frames(20);
    EXPECT_GT(orbit->xDeg, 90);
    EXPECT_LT(orbit->xDeg, 90.1);  // eases in

    Frames(1000);
    EXPECT_FLOAT_EQ(orbit->idleSmooth, 1);
    const float before = orbit->xDeg;
    Frame();
    EXPECT_NEAR(orbit->xDeg - before, 0.2, 1e-4);  // xSpeed * 0.001 per frame at full drift

    Drag({0, 0}, 3);
    eng.input().SetMouseButton(0, false);
    EXPECT_EQ(orbit->idleSmooth, 0);
    const float held = orbit->xDeg;
    Frames(30);
    EXPECT_FLOAT_EQ(orbit->xDeg, held);
}

TEST_F(OrbitFixture, NoDriftWhenSwitchedOff) {
    orbit->rotateOnOff = 0;
    Frames(2000);
    EXPECT_NEAR(orbit->xDeg, 90, 1e-4);
}

TEST_F(OrbitFixture, WheelAndDesktopZoomStayWithinTheDistanceLimits) {
    engine::Input& in = eng.input();
    in.AddScroll(1);
    Frame();
    EXPECT_NEAR(orbit->desiredDistance, 5 * 0.2f, 1e-4);  // one wheel step takes 80 percent off
    for (int i = 0; i < 5; ++i) in.AddScroll(1), Frame();
    EXPECT_FLOAT_EQ(orbit->desiredDistance, 0.6f);
    Frames(300);
    EXPECT_NEAR(Distance(), 0.6, 1e-3);

    for (int i = 0; i < 10; ++i) in.AddScroll(-1), Frame();
    EXPECT_FLOAT_EQ(orbit->desiredDistance, 20);

    // Middle button with Alt and Ctrl: dragging up pulls in by a tenth per 10 pixels.
    in.SetKey(engine::Key::LeftAlt, true);
    in.SetKey(engine::Key::LeftControl, true);
    in.SetMouseButton(2, true);
    in.SetMousePosition({100, 100});
    Frame();
    in.SetMousePosition({100, 110});
    Frame();
    EXPECT_NEAR(orbit->desiredDistance, 18, 1e-3);

    orbit->minDistance = 3;
    orbit->maxDistance = 1;
    Frame();
    EXPECT_FLOAT_EQ(orbit->desiredDistance, 3);
}

}  // namespace
