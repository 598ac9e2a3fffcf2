/*
 * Drives an on-screen joystick with simulated touches and checks the offset it reports, where its
 * thumb sits, how often its release hook runs and which stick the shared instance pointer names.
 * The fixture builds a canvas, a stick and its thumb, and runs one frame before a test body
 * begins. Tests run a frame after a touch event and before reading the stick, so that the event
 * has been handled.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Joystick.h"

namespace {

using engine::Vec2;

/// Counts the release hook.
class CountingJoystick : public engine::Behaviour<CountingJoystick, engine::Joystick> {
    AIRLIFT_CLASS(CountingJoystick)
  public:
    int releases = 0;

  protected:
    void OnReleased() override { ++releases; }
};

/// A 200 x 200 joystick centred at (200, 200) on a canvas the size of the window.
struct JoystickFixture : ::testing::Test {
    engine::Engine eng;
    CountingJoystick* stick = nullptr;
    engine::RectTransform* thumb = nullptr;
    const Vec2 centre{200, 200};

    void SetUp() override {
        engine::GameObject& canvas = eng.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        stick = &MakeStick(canvas);
        Frame();
    }
    // Points the fixture's thumb at the newest stick's thumb, so after a second call thumb no
    // longer belongs to stick.
    CountingJoystick& MakeStick(engine::GameObject& canvas) {
        engine::GameObject& o = eng.CreateObject("Joystick", &canvas);
        auto& rt = o.AddComponent<engine::RectTransform>();
        // With both anchors on the canvas's zero corner, the anchored position and size are plain
        // canvas units.
        rt.anchorMin = rt.anchorMax = {0, 0};
        rt.anchoredPosition = centre;
        rt.sizeDelta = {200, 200};
        o.AddComponent<engine::Image>();
        engine::GameObject& t = eng.CreateObject("Thumb", &o);
        thumb = &t.AddComponent<engine::RectTransform>();
        auto& js = o.AddComponent<CountingJoystick>();
        js.thumb = &t;
        return js;
    }
    void Frame() { eng.RunFrame(1.0 / 60); }
};

TEST_F(JoystickFixture, ReportsTheThumbOffsetInWholeUnitsWithinTheRadius) {
    struct Case {
        Vec2 touch, offset;
    };
    // The radius is 100, half the stick's size. (230.4, 239.6) lies (30.4, 39.6) off centre and
    // rounds to (30, 40). (-60, -80) is exactly 100 long and stays. (-300, 400) is 500 long, so a
    // fifth of it is left: (-60, 80).
    const Case cases[] = {
        {{230.4f, 239.6f}, {30, 40}},
        {{500, 200}, {100, 0}},
        {{200 - 60, 200 - 80}, {-60, -80}},
        {{200 - 300, 200 + 400}, {-60, 80}},
    };
    eng.input().TouchDown(1, centre);
    Frame();
    for (const Case& c : cases) {
        eng.input().TouchMove(1, c.touch);
        Frame();
        EXPECT_EQ(stick->thumbOffset(), c.offset);
        EXPECT_EQ(thumb->anchoredPosition, c.offset);
    }
    // The finger lifts 300 units from the centre, outside the stick, and must still release it.
    eng.input().TouchUp(1, {500, 200});
    Frame();
    EXPECT_EQ(stick->thumbOffset(), Vec2(0));
    EXPECT_EQ(thumb->anchoredPosition, Vec2(0));
    EXPECT_EQ(stick->releases, 1);
}

TEST_F(JoystickFixture, ADisabledAxisStaysAtZero) {
    stick->vertical = false;
    // (20, 50) is about 54 units long, inside the radius, so only the disabled axis can change the
    // result.
    eng.input().TouchDown(1, centre + Vec2(20, 50));
    Frame();
    EXPECT_EQ(stick->thumbOffset(), Vec2(20, 0));
}

TEST_F(JoystickFixture, OnlyTheFirstPointerDrivesButEveryLiftRunsTheHook) {
    eng.input().TouchDown(1, centre + Vec2(10, 10));
    Frame();
    eng.input().TouchDown(2, centre + Vec2(-50, 0));
    Frame();
    EXPECT_EQ(stick->thumbOffset(), Vec2(10, 10));
    eng.input().TouchUp(2, centre + Vec2(-50, 0));
    Frame();
    EXPECT_EQ(stick->thumbOffset(), Vec2(10, 10)) << "the driving finger is still down";
    EXPECT_EQ(stick->releases, 1);
    eng.input().TouchUp(1, centre);
    Frame();
    EXPECT_EQ(stick->thumbOffset(), Vec2(0));
    EXPECT_EQ(stick->releases, 2);
}

TEST_F(JoystickFixture, TheFirstJoystickToStartIsTheInstanceUntilItIsDestroyed) {
    EXPECT_EQ(engine::Joystick::Instance, stick);
    CountingJoystick& second = MakeStick(*eng.Find("Canvas"));
    Frame();
    EXPECT_EQ(engine::Joystick::Instance, stick);
    // The second stick is alive but does not take over: the pointer becomes null.
    eng.Destroy(&stick->gameObject());
    Frame();
    EXPECT_EQ(engine::Joystick::Instance, nullptr);
    eng.Destroy(&second.gameObject());
    Frame();
}

}  // namespace
