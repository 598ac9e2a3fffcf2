/*
 * Sends touches and scripted clicks to buttons and counts the presses, releases and clicks that
 * come out. The fixture loads a scene with a canvas and a counter object, and MakeButton adds
 * buttons whose bindings call that counter by class and method name. The counts tell which touches
 * reach a button, and a refused scripted click also gives its reason as text.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"

namespace {

using namespace engine;

/// Counts the calls the buttons are bound to.
class Counter : public Behaviour<Counter> {
    AIRLIFT_CLASS(Counter)
  public:
    int presses = 0, releases = 0, clicks = 0;
    void Pressed() { ++presses; }
    void Released() { ++releases; }
    void Clicked() { ++clicks; }
    static void Describe(ClassBuilder<Counter>& c) {
        // These names are the ones the bindings in MakeButton use; renaming one side alone breaks
        // the link.
        c.Op("Pressed", &Counter::Pressed)
            .Op("Released", &Counter::Released)
            .Op("Clicked", &Counter::Clicked);
    }
};
AIRLIFT_REGISTER(Counter);

struct UIFixture : ::testing::Test {
    Engine eng;
    GameObject* canvas = nullptr;
    Counter* counter = nullptr;

    void SetUp() override {
        // The callback fills canvas and counter when the scene loads, so both are null until
        // LoadSceneNow has run, and MakeButton needs them.
        eng.RegisterScene("ui", [this](Scene& s) {
            canvas = &s.CreateObject("Canvas");
            canvas->AddComponent<Canvas>();
            counter = &s.CreateObject("Logic").AddComponent<Counter>();
        });
        eng.LoadSceneNow("ui");
    }

    /// A button at centre (x, y) of size 200x100 in reference pixels.
    GameObject& MakeButton(const char* name, Vec2 centre) {
        GameObject& b = eng.CreateObject(name, canvas);
        auto& rt = b.AddComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = {0, 0};
        rt.anchoredPosition = centre;
        rt.sizeDelta = {200, 100};
        b.AddComponent<Image>();
        auto& btn = b.AddComponent<Button>();
        btn.onPress.push_back({&counter->gameObject(), "Counter", "Pressed", {}});
        btn.onRelease.push_back({&counter->gameObject(), "Counter", "Released", {}});
        btn.onClick.push_back({&counter->gameObject(), "Counter", "Clicked", {}});
        return b;
    }

    // Presses and lifts one pointer at the same point. The frame in between lets the press be
    // handled before the lift arrives.
    void Tap(Vec2 px) {
        eng.input().TouchDown(1, px);
        eng.RunFrame(1.0 / 60);
        eng.input().TouchUp(1, px);
        eng.RunFrame(1.0 / 60);
        eng.RunFrame(1.0 / 60);
    }
};

TEST_F(UIFixture, TouchOnButtonPressesReleasesAndClicks) {
    // The button spans x 200 to 400 and y 150 to 250, so the later tap at (700, 600) misses it.
    MakeButton("Play", {300, 200});
    Tap({300, 200});
    EXPECT_EQ(counter->presses, 1);
    EXPECT_EQ(counter->releases, 1);
    EXPECT_EQ(counter->clicks, 1);
    Tap({700, 600});  // nothing there
    EXPECT_EQ(counter->clicks, 1);
}

TEST_F(UIFixture, ReleasingOffTheButtonIsNoClick) {
    MakeButton("Play", {300, 200});
    eng.input().TouchDown(1, {300, 200});
    eng.RunFrame(1.0 / 60);
    eng.input().TouchMove(1, {900, 600});
    eng.RunFrame(1.0 / 60);
    // The release goes to the button that was pressed although the pointer is elsewhere by now;
    // the click also needs the lift to be on the button.
    eng.input().TouchUp(1, {900, 600});
    eng.RunFrame(1.0 / 60);
    EXPECT_EQ(counter->presses, 1);
    EXPECT_EQ(counter->releases, 1);
    EXPECT_EQ(counter->clicks, 0);
}

TEST_F(UIFixture, PanelDrawnOnTopShieldsTheButton) {
    GameObject& button = MakeButton("Play", {300, 200});
    GameObject& panel = eng.CreateObject("Panel", canvas);  // later sibling: drawn on top
    panel.AddComponent<RectTransform>().Stretch();
    // The panel has no bindings, but its image is enough to catch the touch, which does not fall
    // through to the button below.
    panel.AddComponent<Image>();
    Tap({300, 200});
    EXPECT_EQ(counter->presses, 0);
    std::string why;
    EXPECT_FALSE(eng.ui().Click(button, &why));
    EXPECT_NE(why.find("covered by 'Panel'"), std::string::npos) << why;

    panel.SetActive(false);
    EXPECT_TRUE(eng.ui().Click(button, &why)) << why;
    EXPECT_EQ(counter->clicks, 1);
}

TEST_F(UIFixture, ScriptedClickRefusesHiddenAndDisabledButtons) {
    GameObject& button = MakeButton("Play", {300, 200});
    std::string why;
    button.GetComponent<Button>()->interactable = false;
    EXPECT_FALSE(eng.ui().Click(button, &why));
    EXPECT_NE(why.find("not interactable"), std::string::npos);
    Tap({300, 200});  // a disabled button still blocks the touch and fires nothing
    EXPECT_EQ(counter->presses, 0);

    // Switched back on so that being hidden is the only reason left for a refusal.
    button.GetComponent<Button>()->interactable = true;
    button.SetActive(false);
    EXPECT_FALSE(eng.ui().Click(button, &why));
    EXPECT_NE(why.find("hidden"), std::string::npos);
}

TEST_F(UIFixture, CanvasScalesByHeightSoAnchorsStretchOnWideWindows) {
    eng.SetScreenSize({2560, 1080});  // scale 1.5; canvas is 1706.7 x 720 units
    GameObject& b = MakeButton("Right", {0, 0});
    auto* rt = b.GetComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {1, 0};
    // The centre lies 100 units left of the canvas's right edge and the button is 200 wide, so its
    // right side meets the edge at 2560 / 1.5 = 1706.7.
    rt->anchoredPosition = {-100, 50};
    const Rect r = rt->WorldRect();
    EXPECT_NEAR(r.max.x, 2560.f / 1.5f, 1e-3);
    // At scale 1.5 the offset of 100 and 50 units becomes 150 and 75 pixels, which puts the tap at
    // (2410, 75).
    Tap({2560 - 150, 75});  // centre of the button in window pixels
    EXPECT_EQ(counter->clicks, 1);
}

}  // namespace
