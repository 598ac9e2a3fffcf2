// Input latching: what one frame sees of keys, buttons and touches injected before it.
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Input;
using engine::Key;
using engine::TouchPhase;
using engine::Vec2;

// One frame of a key's story: the presses (+) and releases (-) injected before it, and what it reads.
struct KeyFrame {
    // Events are applied from left to right, so "+-" is a tap and "-+" a release followed by a new
    // press. The three flags are what the frame must report after taking them in.
    std::string events;
    bool held, down, up;
};

// A named story of consecutive frames. State carries over from one frame to the next, so the
// frames cannot be read or reordered on their own.
struct KeyCase {
    const char* name;
    std::vector<KeyFrame> frames;
};

class KeyLatch : public ::testing::TestWithParam<KeyCase> {};

// Plays each story twice, on the left-hand queries for mouse button 0 and on the Space key, with a
// new Input each time. Both kinds of button thus have to follow the same latching rules.
TEST_P(KeyLatch, EveryPressAndReleaseShowsForOneFrame) {
    const KeyCase& c = GetParam();
    for (bool mouse : {false, true}) {
        Input in;
        for (size_t f = 0; f < c.frames.size(); ++f) {
            const KeyFrame& kf = c.frames[f];
            for (char e : kf.events) {
                if (mouse)
                    in.SetMouseButton(0, e == '+');
                else
                    in.SetKey(Key::Space, e == '+');
            }
            // Injected events become visible only here. The queries must come after it, and events
            // sent later belong to the next frame.
            in.BeginFrame();
            const bool held = mouse ? in.GetMouseButton(0) : in.GetKey(Key::Space);
            const bool down = mouse ? in.GetMouseButtonDown(0) : in.GetKeyDown(Key::Space);
            const bool up = mouse ? in.GetMouseButtonUp(0) : in.GetKeyUp(Key::Space);
            // Names the story, the device and the frame, since one test covers many combinations
            // and the values alone would not tell which failed.
            const std::string where =
                std::string(c.name) + (mouse ? " (mouse)" : " (key)") + ", frame " + std::to_string(f);
            EXPECT_EQ(held, kf.held) << where;
            EXPECT_EQ(down, kf.down) << where;
            EXPECT_EQ(up, kf.up) << where;
        }
    }
}

// A frame shows at most one change. In a tap, "+-", the press is seen at once and the release
// waits for the next frame; in "-+" the release comes first and the press a frame later. "+-+-"
// reads as a single tap, so the second one is not queued. A repeated press gives no second down,
// and a release without a press gives nothing.
INSTANTIATE_TEST_SUITE_P(
    Sequences, KeyLatch,
    ::testing::Values(
        KeyCase{"hold",
                {{"+", true, true, false},
                 {"", true, false, false},
                 {"-", false, false, true},
                 {"", false, false, false}}},
        KeyCase{"tap inside one frame",
                {{"+-", true, true, false}, {"", false, false, true}, {"", false, false, false}}},
        KeyCase{"release and press again inside one frame",
                {{"+", true, true, false},
                 {"-+", false, false, true},
                 {"", true, true, false},
                 {"", true, false, false}}},
        KeyCase{"tap twice inside one frame", {{"+-+-", true, true, false}, {"", false, false, true}}},
        KeyCase{"repeated downs count once", {{"++", true, true, false}, {"+", true, false, false}}},
        KeyCase{"release without press", {{"-", false, false, false}}}));

TEST(Keys, NamesMapBothWays) {
    const std::pair<const char*, Key> cases[] = {{"W", Key::W},         {"UpArrow", Key::UpArrow},
                                                 {"Space", Key::Space}, {"Alpha1", Key::Alpha1},
                                                 {"F12", Key::F12},     {"Escape", Key::Escape}};
    for (auto [name, key] : cases) {
        EXPECT_EQ(engine::KeyFromName(name), key) << name;
        EXPECT_EQ(engine::KeyName(key), name);
    }
    // Lookup is case-sensitive, and names it does not know give Key::None instead of an error.
    EXPECT_EQ(engine::KeyFromName("space"), Key::None);
    EXPECT_EQ(engine::KeyFromName(""), Key::None);
    EXPECT_EQ(engine::KeyFromName("None"), Key::None);
}

TEST(Keys, ReleaseAllLetsGoOfEverything) {
    Input in;
    in.SetKey(Key::A, true);
    in.SetMouseButton(1, true);
    in.TouchDown(3, {1, 1});
    in.BeginFrame();
    // The releases go through the usual latching, so they show after the next BeginFrame. Code
    // waiting for an up event or an ended touch still gets one, rather than seeing the input
    // vanish.
    in.ReleaseAll();
    in.BeginFrame();
    EXPECT_TRUE(in.GetKeyUp(Key::A));
    EXPECT_TRUE(in.GetMouseButtonUp(1));
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
}

struct TouchSeen {
    TouchPhase phase;
    Vec2 position, delta;
};

// For frames in which exactly one finger is expected. The result is a copy, so it keeps this
// frame's values when the input moves on.
TouchSeen Only(const Input& in) {
    EXPECT_EQ(in.touchCount(), 1);
    const auto& t = in.GetTouch(0);
    return {t.phase, t.position, t.deltaPosition};
}

TEST(Touches, GoThroughTheirPhasesWithDeltas) {
    Input in;
    in.TouchDown(7, {10, 10});
    in.BeginFrame();
    TouchSeen s = Only(in);
    EXPECT_EQ(s.phase, TouchPhase::Began);
    EXPECT_EQ(s.delta, Vec2(0));
    EXPECT_EQ(in.GetTouch(0).fingerId, 7);

    in.TouchMove(7, {14, 7});
    in.BeginFrame();
    s = Only(in);
    EXPECT_EQ(s.phase, TouchPhase::Moved);
    EXPECT_EQ(s.position, Vec2(14, 7));
    // The delta is measured from the position in the previous frame: (14, 7) minus (10, 10).
    EXPECT_EQ(s.delta, Vec2(4, -3));

    in.BeginFrame();
    s = Only(in);
    EXPECT_EQ(s.phase, TouchPhase::Stationary);
    EXPECT_EQ(s.delta, Vec2(0));

    // Both events fall in one frame, so the release decides the phase and the position. The delta
    // runs from the last position a frame has seen, (14, 7), to (20, 9); the stop at (15, 7) is
    // never reported.
    in.TouchMove(7, {15, 7});
    in.TouchUp(7, {20, 9});
    in.BeginFrame();
    s = Only(in);
    EXPECT_EQ(s.phase, TouchPhase::Ended);
    EXPECT_EQ(s.position, Vec2(20, 9));
    EXPECT_EQ(s.delta, Vec2(6, 2));

    // An ended touch is listed for one frame and then dropped.
    in.BeginFrame();
    EXPECT_EQ(in.touchCount(), 0);
}

// The touch version of a key tap: the end is held back for a frame so that code polling once per
// frame sees both phases.
TEST(Touches, TapInsideOneFrameStillBeginsThenEnds) {
    Input in;
    in.TouchDown(1, {5, 5});
    in.TouchUp(1, {5, 5});
    in.BeginFrame();
    EXPECT_EQ(Only(in).phase, TouchPhase::Began);
    in.BeginFrame();
    EXPECT_EQ(Only(in).phase, TouchPhase::Ended);
    in.BeginFrame();
    EXPECT_EQ(in.touchCount(), 0);
}

TEST(Touches, FingersAreTrackedApart) {
    Input in;
    in.TouchDown(1, {0, 0});
    in.TouchDown(2, {100, 100});
    in.TouchDown(1, {50, 50});  // already down: ignored
    in.BeginFrame();
    ASSERT_EQ(in.touchCount(), 2);
    in.TouchMove(2, {110, 100});
    in.TouchUp(1, {0, 0});
    in.BeginFrame();
    ASSERT_EQ(in.touchCount(), 2);
    // The ended finger keeps its place for this frame. When it is gone, finger 2 moves from index
    // 1 to index 0, so a finger has to be followed by its fingerId and not by its index.
    EXPECT_EQ(in.GetTouch(0).fingerId, 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(in.GetTouch(1).phase, TouchPhase::Moved);
    EXPECT_EQ(in.GetTouch(1).deltaPosition, Vec2(10, 0));
    in.BeginFrame();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).fingerId, 2);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);
}

TEST(Mouse, AxesReportMovementAndScrollOfTheFrame) {
    Input in;
    // The first known position must not count as movement, or the view would jump when the pointer
    // first appears.
    in.SetMousePosition({100, 100});
    in.BeginFrame();
    EXPECT_EQ(in.GetAxis("Mouse X"), 0.f);
    in.SetMousePosition({130, 80});
    in.AddScroll(1);
    in.AddScroll(2);
    in.BeginFrame();
    // Pointer movement is scaled by a tenth: 30 units across give 3, and 20 down from 100 to 80
    // give -2. Scroll steps are added up without that factor, so 1 and 2 make 3.
    EXPECT_FLOAT_EQ(in.GetAxis("Mouse X"), 3.f);
    EXPECT_FLOAT_EQ(in.GetAxis("Mouse Y"), -2.f);
    EXPECT_FLOAT_EQ(in.GetAxis("Mouse ScrollWheel"), 3.f);
    EXPECT_EQ(in.mousePosition(), Vec2(130, 80));
    // Movement and scroll belong to a single frame and fall back to zero when nothing new was
    // injected.
    in.BeginFrame();
    EXPECT_EQ(in.GetAxis("Mouse X"), 0.f);
    EXPECT_EQ(in.GetAxis("Mouse ScrollWheel"), 0.f);
    EXPECT_EQ(in.GetAxis("Horizontal"), 0.f);
}

}  // namespace
