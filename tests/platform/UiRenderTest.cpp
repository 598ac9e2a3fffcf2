// The UI as a player sees and touches it: canvases drawn over the view, hit by the real mouse path.
#include <SDL.h>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "tests/platform/RenderFixture.h"

namespace airlift_test {
namespace {

using engine::Vec2;

/// Counts the clicks a button is bound to.
class ClickCount : public engine::Behaviour<ClickCount> {
    AIRLIFT_CLASS(ClickCount)
  public:
    int clicks = 0;
    void Click() { ++clicks; }
    // The name given here is what the button test's onClick entry refers to, together with the
    // class name "ClickCount"; renaming either breaks that binding.
    static void Describe(engine::ClassBuilder<ClickCount>& c) { c.Op("Click", &ClickCount::Click); }
};
AIRLIFT_REGISTER(ClickCount);

class UiRenderTest : public RenderFixture {
  protected:
    // The window is a quarter of the 1280x720 reference canvas: one pixel per four reference units.
    static constexpr float kScale = 0.25f;

    void SetUp() override {
        RenderFixture::SetUp();
        if (!desktop) return;
        canvas = &engine.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }
    /// A widget of the given size, centred on `centre` (reference pixels from the bottom-left).
    engine::GameObject& Widget(const char* name, Vec2 centre, Vec2 size) {
        auto& obj = engine.CreateObject(name, canvas);
        auto& rt = obj.AddComponent<engine::RectTransform>();
        // With both anchors on the parent's bottom-left corner, anchoredPosition counts from that
        // corner and sizeDelta is the full size instead of an addition to a stretched one.
        rt.anchorMin = rt.anchorMax = {0, 0};
        rt.anchoredPosition = centre;
        rt.sizeDelta = size;
        return obj;
    }
    engine::Image& Panel(const char* name, Vec2 centre, Vec2 size, engine::Color color) {
        auto& img = Widget(name, centre, size).AddComponent<engine::Image>();
        img.color = color;
        return img;
    }
    /// Window pixel (y from the top) of a reference point.
    static glm::ivec2 Pixel(Vec2 ref) {
        // The y axis flips: reference (640, 360) scales to (160, 90) and, with a window 180 pixels
        // high, lands on pixel (160, 89).
        return {static_cast<int>(ref.x * kScale), kHeight - 1 - static_cast<int>(ref.y * kScale)};
    }
    // Queues a left press or release at a reference point, carrying the window id and position a
    // real one would have. It takes effect once a following Frame call works through the queue.
    void MouseButton(Vec2 ref, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = desktop->window().id();
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        const glm::ivec2 p = Pixel(ref);
        e.button.x = p.x;
        e.button.y = p.y;
        SDL_PushEvent(&e);
    }
    // Press and release get a frame each, so the UI sees the button held before it is let go.
    void Click(Vec2 ref) {
        MouseButton(ref, true);
        Frame();
        MouseButton(ref, false);
        Frame();
    }

    engine::GameObject* canvas = nullptr;
};

bool Reddish(const uint8_t* p) {
    return p[0] > 128 && p[1] < 64 && p[2] < 64;
}

TEST_F(UiRenderTest, FilledImageCoversItsFillOfTheRectangle) {
    struct Case {
        engine::FillMethod method;
        float fill;
        Vec2 covered0, covered1;  // the covered part of the unit rectangle
    };
    const Case cases[] = {
        {engine::FillMethod::Horizontal, 0.5f, {0, 0}, {0.5f, 1}},
        {engine::FillMethod::Vertical, 0.5f, {0, 0}, {1, 0.5f}},
        {engine::FillMethod::Radial360, 0.5f, {0.5f, 0}, {1, 1}},      // clockwise from twelve o'clock
        {engine::FillMethod::Radial360, 0.25f, {0.5f, 0.5f}, {1, 1}},  // the top-right quarter
    };
    const Vec2 lo(240, 160), size(800, 400);  // 200 x 100 window pixels
    engine::Image& img = Panel("Fill", lo + size * 0.5f, size, {1, 0, 0, 1});
    img.type = engine::ImageType::Filled;
    for (const Case& c : cases) {
        img.fillMethod = c.method;
        img.fillAmount = c.fill;
        const PixelBox box = FindPixels(Frame(), Reddish);
        const float area = size.x * size.y * kScale * kScale;
        // The whole rectangle is 20000 pixels, so the quarter turn should paint 5000, give or take
        // 400. The count catches a wrong shape that happens to have the right bounding box.
        EXPECT_NEAR(box.count, area * (c.covered1 - c.covered0).x * (c.covered1 - c.covered0).y, area * 0.02f)
            << "method " << int(c.method) << " fill " << c.fill;
        // For the horizontal half, a is (60, 139) and b is (160, 39). b lies one past the covered
        // area on both axes, hence the checks against 159 for maxX and 40 for minY.
        const glm::ivec2 a = Pixel(lo + size * c.covered0), b = Pixel(lo + size * c.covered1);
        EXPECT_NEAR(box.minX, a.x, 1.5);
        EXPECT_NEAR(box.maxX, b.x - 1, 1.5);
        EXPECT_NEAR(box.minY, b.y + 1, 1.5);
        EXPECT_NEAR(box.maxY, a.y, 1.5);
    }
}

TEST_F(UiRenderTest, TextDrawsItsGlyphsInsideItsRectangle) {
    auto& obj = Widget("Label", {640, 360}, {800, 200});
    auto& text = obj.AddComponent<engine::Text>();
    text.text = "HI HI";
    text.fontSize = 120;
    text.color = {1, 1, 1, 1};
    const auto frame = Frame();
    auto ink = [](const uint8_t* p) { return p[0] > 128 && p[1] > 128 && p[2] > 128; };
    const PixelBox box = FindPixels(frame, ink);
    ASSERT_FALSE(box.empty()) << "no text drawn";
    // The corners are given as top-left and bottom-right because Pixel flips y: rectMin is (60,
    // 64) and rectMax is (260, 114).
    const glm::ivec2 rectMin = Pixel({240, 460}), rectMax = Pixel({1040, 260});
    EXPECT_GE(box.minX, rectMin.x);
    EXPECT_LE(box.maxX, rectMax.x);
    EXPECT_GE(box.minY, rectMin.y);
    EXPECT_LE(box.maxY, rectMax.y);
    EXPECT_NEAR((box.minX + box.maxX) / 2.0, kWidth / 2.0, 2) << "centred by default";
    EXPECT_NEAR(box.maxY - box.minY, 120 * kScale * 0.73, 2)
        << "capital height of DejaVu Sans at 120 px to the em";

    // Legible: four separate glyphs (H, I, H, I) with clear gaps, the space wider than a glyph gap.
    std::vector<int> starts, ends;
    // Splits the ink into runs of columns: starts holds the first inked column of a glyph, ends
    // the first blank one after it. The loop goes one column past maxX, which the inner condition
    // leaves blank, so the last glyph is closed too. H counts as one run because its crossbar
    // joins the stems.
    for (int x = box.minX, prev = 0; x <= box.maxX + 1; ++x) {
        int inked = 0;
        for (int y = box.minY; y <= box.maxY && x <= box.maxX; ++y) inked = inked || ink(frame.At(x, y));
        if (inked && !prev) starts.push_back(x);
        if (!inked && prev) ends.push_back(x);
        prev = inked;
    }
    ASSERT_EQ(starts.size(), 4u);
    EXPECT_GT(starts[2] - ends[1], starts[1] - ends[0]) << "the space opens the widest gap";

    // A line too long for the rectangle wraps onto more lines, still inside it.
    text.text = "HI HI HI HI HI HI HI HI";
    text.fontSize = 90;  // about 1000 reference pixels of text for an 800 wide rectangle
    const PixelBox wrapped = FindPixels(Frame(), ink);
    EXPECT_GE(wrapped.minX, rectMin.x);
    EXPECT_LE(wrapped.maxX, rectMax.x);
    // One line of capitals would be about 16 pixels high (90 * 0.25 * 0.73); the bound is 33.75,
    // so a single line can't pass it.
    EXPECT_GT(wrapped.maxY - wrapped.minY, 90 * kScale * 1.5) << "more than one line";
}

TEST_F(UiRenderTest, WhatIsDrawnOnTopTakesTheClick) {
    auto& counter = engine.CreateObject("Logic").AddComponent<ClickCount>();
    auto& buttonObj = Widget("Play", {640, 360}, {320, 160});
    buttonObj.AddComponent<engine::Image>().color = {0.2f, 0.9f, 0.2f, 1};
    buttonObj.AddComponent<engine::Button>().onClick.push_back(
        {&counter.gameObject(), "ClickCount", "Click"});
    // Created after the button under the same canvas, so it is drawn later; at 640 x 400 it hides
    // the 320 x 160 button entirely.
    engine::Image& panel = Panel("Panel", {640, 360}, {640, 400}, {0.1f, 0.1f, 0.8f, 1});
    const glm::ivec2 centre = Pixel({640, 360});

    Click({640, 360});
    EXPECT_EQ(counter.clicks, 0) << "the panel drawn over the button takes the click";
    EXPECT_GT(Frame().At(centre.x, centre.y)[2], 150) << "and it is the panel that shows there";

    panel.gameObject().SetActive(false);
    Click({640, 360});
    EXPECT_EQ(counter.clicks, 1);
    EXPECT_GT(Frame().At(centre.x, centre.y)[1], 200);
}

TEST_F(UiRenderTest, ButtonsLookPressedAndDisabled) {
    auto& obj = Widget("Button", {640, 360}, {320, 160});
    obj.AddComponent<engine::Image>().color = {1, 1, 1, 1};
    auto& button = obj.AddComponent<engine::Button>();
    const glm::ivec2 c = Pixel({640, 360});
    // Each call draws a new frame, so it also processes a mouse event queued just before it.
    auto grey = [&] { return static_cast<int>(Frame().At(c.x, c.y)[0]); };
    const int background = Frame().At(0, 0)[0];

    const int normal = grey();
    MouseButton({640, 360}, true);
    const int pressed = grey();
    MouseButton({640, 360}, false);
    // Lets the release take effect before the button is disabled, so the pressed look can't carry
    // over into the next reading.
    Frame();
    button.interactable = false;
    const int disabled = grey();
    EXPECT_EQ(normal, 255);
    EXPECT_NEAR(pressed, 0.78 * 255, 3);
    EXPECT_NEAR(disabled, 0.5 * 0.6 * 255 + 0.4 * background, 3) << "half grey at 60 % over the view";
}

TEST_F(UiRenderTest, NineSlicePanelKeepsItsCornersAtAnySize) {
    for (Vec2 size : {Vec2(400, 200), Vec2(1200, 600)}) {
        engine::Image& img = Panel("Sliced", {640, 360}, size, {1, 1, 1, 1});
        img.sprite = "UISprite";
        img.type = engine::ImageType::Sliced;
        const auto frame = Frame();
        const glm::ivec2 corner = Pixel(Vec2(640, 360) - size * 0.5f);  // bottom-left corner pixel
        // 12 reference units are 3 window pixels at either size, so the probes 4 pixels along each
        // edge must be near white while the corner pixel itself is cut away.
        const int r = static_cast<int>(12 * kScale);  // the sprite's corner radius on screen
        EXPECT_LT(frame.At(corner.x, corner.y)[0], 60) << "rounded off at size " << size.x;
        EXPECT_GT(frame.At(corner.x + r + 1, corner.y)[0], 200) << "straight edge past the corner";
        EXPECT_GT(frame.At(corner.x, corner.y - r - 1)[0], 200);
        EXPECT_GT(frame.At(kWidth / 2, kHeight / 2)[0], 200);
        img.gameObject().SetActive(false);
    }
}

TEST_F(UiRenderTest, ADimLeavesOutWhatAnOpaqueCardOverItHidesAndLooksTheSame) {
    Panel("Ground", {640, 360}, {1280, 720}, {0.9f, 0.1f, 0.1f, 1});
    engine::Image& dim = Panel("Dim", {640, 360}, {1280, 720}, {0, 0, 0, 0.5f});
    engine::Image& card = Panel("Card", {600, 380}, {640, 320}, {0.2f, 0.3f, 0.8f, 1});
    card.sprite = "UISprite";
    card.type = engine::ImageType::Sliced;
    card.border = engine::Vec4(12);
    const auto whole = Frame();
    const size_t wholeVertices = desktop->renderer().ui().vertexCount();
    dim.coveredBy = &card;
    const auto holed = Frame();
    // Four quads in place of one add three, at six vertices each. The card lies off-centre but
    // wholly inside the dim, so no band is empty.
    EXPECT_EQ(desktop->renderer().ui().vertexCount(), wholeVertices + 18) << "the dim as four bands";
    // An exact match rules out seams: bands that overlapped would halve the ground's red twice,
    // from 0.9 to 0.225, and a gap would leave it at 0.9.
    EXPECT_EQ(holed.rgba, whole.rgba);
    // A see-through card hides nothing: the dim is drawn whole again.
    card.color.a = 0.8f;
    Frame();
    EXPECT_EQ(desktop->renderer().ui().vertexCount(), wholeVertices);
}

}  // namespace
}  // namespace airlift_test
