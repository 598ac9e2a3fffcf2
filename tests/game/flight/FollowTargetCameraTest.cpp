#include <gtest/gtest.h>

#include "tests/game/flight/FollowTargetCameraScene.h"

namespace {

using flighttest::FollowTargetCameraScene;
using game::ControlMode;
using game::HelicopterController;

struct LayoutCase {
    const char* stored;  // null: never stored
    ControlMode mode;
    bool directionButtons;
    bool joystick;
};

struct Layout : ::testing::TestWithParam<LayoutCase> {
    FollowTargetCameraScene scene;
};

TEST_P(Layout, FollowsTheStoredSchemeComparedExactly) {
    const LayoutCase& c = GetParam();
    if (c.stored) scene.eng.prefs().SetString("VehicleControl", c.stored);
    scene.Load();
    auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        for (const char* b : {"Forward", "Backward", "Left", "Right"})
            EXPECT_EQ(scene.Named(b).activeSelf(), c.directionButtons) << b;
        EXPECT_EQ(scene.Named("Joystick").activeSelf(), c.joystick);
        EXPECT_TRUE(scene.Named("SpeedUp").activeSelf());  // every scheme throttles with the buttons
        EXPECT_TRUE(scene.Named("SpeedDown").activeSelf());
    };
    // Enabled but not started: the layout is switched, the flight model not yet known.
    check("enabled");
    EXPECT_EQ(scene.camera->helicontrol, nullptr);
    EXPECT_EQ(scene.flight->controlMode, ControlMode::tilt);

    scene.Frame();
    check("started");
    EXPECT_EQ(scene.camera->helicontrol, scene.flight);
    EXPECT_EQ(scene.flight->controlMode, c.mode);
}

INSTANTIATE_TEST_SUITE_P(Schemes, Layout,
                         ::testing::Values(LayoutCase{nullptr, ControlMode::tilt, false, false},
                                           LayoutCase{"tilt", ControlMode::tilt, false, false},
                                           LayoutCase{"joystick", ControlMode::joystick, false, true},
                                           LayoutCase{"buttons", ControlMode::buttons, true, false},
                                           LayoutCase{"Tilt", ControlMode::buttons, true, false},
                                           LayoutCase{"JOYSTICK", ControlMode::buttons, true, false},
                                           LayoutCase{"gyro", ControlMode::buttons, true, false}));

TEST(FollowTargetCamera, OnScreenButtonsDriveTheFlightModelFlags) {
    FollowTargetCameraScene scene;
    scene.eng.prefs().SetString("VehicleControl", "buttons");
    scene.Load();
    scene.Frame();
    scene.flight->IsOnGround = false;  // airborne: the flight model keeps a forward press
    const struct {
        const char* button;
        bool HelicopterController::*flag;
    } cases[] = {
        {"SpeedUp", &HelicopterController::Move_up},      {"SpeedDown", &HelicopterController::Move_Down},
        {"Forward", &HelicopterController::Forward_move}, {"Backward", &HelicopterController::Backward_move},
        {"Right", &HelicopterController::Right_move},     {"Left", &HelicopterController::Left_move},
    };
    for (const auto& c : cases) {
        scene.Press(scene.Named(c.button));
        EXPECT_TRUE(scene.flight->*c.flag) << c.button << " pressed";
        scene.Release(scene.Named(c.button));
        EXPECT_FALSE(scene.flight->*c.flag) << c.button << " released";
    }
    // Two fingers: throttle held while steering.
    scene.Press(scene.Named("SpeedUp"), 1);
    scene.Press(scene.Named("Left"), 2);
    EXPECT_TRUE(scene.flight->Move_up);
    EXPECT_TRUE(scene.flight->Left_move);
}

/// Samples what the tutorial shows at a moment of real time.
struct TutorialView {
    bool manager, one, two;
    bool operator==(const TutorialView&) const = default;
};

std::ostream& operator<<(std::ostream& os, const TutorialView& v) {
    return os << "manager " << v.manager << " one " << v.one << " two " << v.two;
}

TEST(FollowTargetCamera, TutorialRunsOnRealTimeThroughAPauseAndOverlappingPresses) {
    FollowTargetCameraScene scene;
    scene.Load();
    scene.eng.time().timeScale = 0;  // paused from the start: the tutorial must not wait for it
    auto view = [&] {
        return TutorialView{scene.camera->toturialManager->activeSelf(), scene.camera->stepOne->activeSelf(),
                            scene.camera->stepTwo->activeSelf()};
    };
    double now = 0;
    auto until = [&](double t) {
        scene.Run(t - now);
        now = t;
    };
    until(0.9);
    EXPECT_EQ(view(), (TutorialView{true, false, false}));
    until(1.1);
    EXPECT_EQ(view(), (TutorialView{true, true, false}));
    until(4);  // step one stays up until the first throttle press
    EXPECT_EQ(view(), (TutorialView{true, true, false}));

    // Three presses at 4, 5 and 6 s (each press and release takes two frames).
    for (double at : {4.0, 5.0, 6.0}) {
        until(at);
        scene.Tap(scene.Named("SpeedUp"));
        now += 0.04;
        EXPECT_FALSE(scene.camera->stepOne->activeSelf());
    }
    until(10.9);
    EXPECT_EQ(view(), (TutorialView{true, false, false}));
    until(11.1);  // 7 s after the first press
    EXPECT_EQ(view(), (TutorialView{true, false, true}));
    until(14.9);
    EXPECT_EQ(view(), (TutorialView{true, false, true}));
    until(15.1);  // the first run hides it; the later runs showed it earlier, so it stays hidden
    EXPECT_EQ(view(), (TutorialView{true, false, false}));
    until(16.9);
    EXPECT_TRUE(view().manager);
    until(17.1);  // 13 s after the first press
    EXPECT_EQ(view(), (TutorialView{false, false, false}));
    until(20);
    EXPECT_EQ(view(), (TutorialView{false, false, false}));
}

}  // namespace
