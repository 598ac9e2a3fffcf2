// Joystick mode: a finger on the on-screen joystick, through the engine's touch input.
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "game/flight/FlightJoystick.h"
#include "tests/game/flight/FlightRig.h"

namespace flight_test {
namespace {

using engine::Vec2;
constexpr double kFrame = 1.0 / 60;

/// The helicopter in the air with a joystick centred at (200, 200) on a window-sized canvas.
struct JoystickMode : ::testing::Test {
    FlightRig rig{
        {.ground = false, .gravity = false, .start = {0, 20, 0}, .mode = game::ControlMode::joystick}};
    game::FlightJoystick* stick = nullptr;
    const Vec2 centre{200, 200};

    void SetUp() override {
        engine::GameObject& canvas = rig.engine.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        engine::GameObject& o = rig.engine.CreateObject("Joystick", &canvas);
        auto& rt = o.AddComponent<engine::RectTransform>();
        // Anchored to the canvas corner, so the anchored position is in the same pixels as the
        // touches sent by Touch.
        rt.anchorMin = rt.anchorMax = {0, 0};
        rt.anchoredPosition = centre;
        rt.sizeDelta = {200, 200};
        o.AddComponent<engine::Image>();
        stick = &o.AddComponent<game::FlightJoystick>();
        // Lets the joystick start and find the flight model before any finger lands.
        rig.Frames(1);
    }
    // Places or moves one finger relative to the joystick centre, then runs a frame so the input
    // is handled. The first call for a finger must pass down.
    void Touch(int id, Vec2 offset, bool down = false) {
        if (down)
            rig.engine.input().TouchDown(id, centre + offset);
        else
            rig.engine.input().TouchMove(id, centre + offset);
        rig.Frames(1, kFrame);
    }
};

TEST_F(JoystickMode, ControlValuesMoveOnlyWhileTheThumbMoves) {
    EXPECT_EQ(stick->mycontroller, rig.hc);
    EXPECT_EQ(engine::Joystick::Instance, stick);
    Touch(1, {30, 12}, true);
    // A move adds the offset in pixels times the frame time: 30 / 60 = 0.5 across and 12 / 60 =
    // 0.2 up.
    EXPECT_NEAR(rig.hc->hMove.x, 30 * kFrame, 1e-5f);
    EXPECT_NEAR(rig.hc->hMove.y, 12 * kFrame, 1e-5f);
    rig.Frames(10, kFrame);
    EXPECT_NEAR(rig.hc->hMove.x, 30 * kFrame, 1e-5f) << "a thumb held still changes nothing";
    Touch(1, {30, 48});
    // Only y changed, so x gains nothing although the thumb is still 30 pixels out.
    EXPECT_NEAR(rig.hc->hMove.x, 30 * kFrame, 1e-5f);
    // The new offset adds to the old value: 0.2 + 48 / 60 = 1.
    EXPECT_NEAR(rig.hc->hMove.y, 60 * kFrame, 1e-5f);
    Touch(1, {30, 100});
    EXPECT_EQ(rig.hc->hMove.y, 1) << "kept within [-1, 1]";
    Touch(1, {0, 0});
    // Adding a zero offset would have left x at 0.5, so the centre must reset both axes outright.
    EXPECT_EQ(rig.hc->hMove, Vec2(0)) << "back at the centre";
}

TEST_F(JoystickMode, LiftingAnyFingerFromTheJoystickZeroesTheControls) {
    Touch(1, {40, 40}, true);
    // Planted by hand so the checks below show that the release clears them too.
    rig.hc->tempX = 0.3f;
    rig.hc->tempY = -0.2f;
    Touch(2, {-20, 0}, true);
    rig.engine.input().TouchUp(2, centre);
    rig.Frames(1, kFrame);
    EXPECT_EQ(rig.hc->hMove, Vec2(0));
    EXPECT_EQ(rig.hc->tempX, 0);
    EXPECT_EQ(rig.hc->tempY, 0);
    rig.Frames(5, kFrame);
    EXPECT_EQ(rig.hc->hMove, Vec2(0)) << "the thumb still sits where it was, so nothing moves";
    Touch(1, {40, 50});
    // Counts up from zero again, 50 / 60, because y moved from 40 to 50; x stayed at 40 and is not
    // checked.
    EXPECT_NEAR(rig.hc->hMove.y, 50 * kFrame, 1e-5f);
    rig.engine.input().TouchUp(1, centre + Vec2(40, 50));
    rig.Frames(1, kFrame);
    EXPECT_EQ(rig.hc->hMove, Vec2(0));
}

}  // namespace
}  // namespace flight_test
