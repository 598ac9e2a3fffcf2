/*
 * Builds the menu widgets by layering: Group makes a placed object, Panel adds an image, Card
 * rounds it, and the button builders add press feedback, icons and captions on top. Most builders
 * return a reference to the part that callers may still change. Clicks and holds are bound to a
 * target object by component and method name, and bindings are appended, so several can sit on one
 * button.
 */
#include "game/scenes/UiKit.h"

#include <algorithm>

#include "game/scenes/UiMotion.h"

namespace game::ui {

namespace {

constexpr const char* kRounded = "UISprite";
constexpr const char* kDisc = "Knob";
/// Corner radius of cards and buttons (reference pixels).
constexpr float kRadius = 16;
/// An icon fills this share of its round button.
constexpr float kIconShare = 0.52f;

// Reads the size set by Group; a stretched box yields zero here, and an object without a
// RectTransform counts as 100 by 100.
engine::Vec2 RectSizeOf(const engine::GameObject& obj) {
    const auto* rect = obj.GetComponent<engine::RectTransform>();
    return rect ? rect->sizeDelta : engine::Vec2(100);
}

void Turn(engine::GameObject& obj, float degrees) {
    if (degrees != 0) obj.transform().SetLocalEulerAngles(engine::Vec3(0, 0, degrees));
}

}  // namespace

engine::GameObject& Group(engine::Scene& scene, engine::GameObject& parent, std::string name,
                          const Box& box) {
    engine::GameObject& obj = scene.CreateObject(std::move(name), &parent);
    auto& rect = obj.AddComponent<engine::RectTransform>();
    rect.anchorMin = box.anchor.min;
    rect.anchorMax = box.anchor.max;
    // Differing anchors mean the box stretches with its parent, so its own offset and size are
    // dropped; a zero sizeDelta then means exactly the area between the anchors.
    const bool fill = box.anchor.min != box.anchor.max;
    rect.anchoredPosition = fill ? engine::Vec2(0) : box.offset;
    rect.sizeDelta = fill ? engine::Vec2(0) : box.size;
    return obj;
}

engine::Image& Panel(engine::Scene& scene, engine::GameObject& parent, std::string name, const Box& box,
                     const engine::Color& color, std::string sprite) {
    auto& image = Group(scene, parent, std::move(name), box).AddComponent<engine::Image>();
    image.color = color;
    image.sprite = std::move(sprite);
    return image;
}

engine::Image& Card(engine::Scene& scene, engine::GameObject& parent, std::string name, const Box& box,
                    const engine::Color& color) {
    engine::Image& card = Panel(scene, parent, std::move(name), box, color, kRounded);
    card.type = engine::ImageType::Sliced;
    card.border = engine::Vec4(kRadius);
    card.shadow = kCardShadow;
    return card;
}

engine::Image& Dim(engine::Scene& scene, engine::GameObject& parent, std::string name) {
    return Panel(scene, parent, std::move(name), Box{kFill}, palette::Scrim);
}

/// Every button sinks under the finger; it clicks unless it is a held control (see OnHold).
void Feel(engine::Button& button) {
    engine::GameObject& obj = button.gameObject();
    obj.AddComponent<PressFeedback>();
    // The handlers find PressFeedback by name on the button's own object, so it has to be added
    // there.
    button.onPress.emplace_back(&obj, "PressFeedback", "Down");
    button.onRelease.emplace_back(&obj, "PressFeedback", "Up");
    button.onClick.emplace_back(&obj, "PressFeedback", "Clicked");
}

engine::Image& Inset(engine::Scene& scene, engine::GameObject& host, std::string name) {
    engine::Image& dim = Dim(scene, host, std::move(name));
    dim.raycastTarget = false;
    return dim;
}

void PopIn(engine::GameObject& obj) {
    // Qualified, because a bare PopIn would name this function instead of the component.
    obj.AddComponent<game::PopIn>();
}

engine::Text& Label(engine::Scene& scene, engine::GameObject& parent, std::string name, const Box& box,
                    std::string text, int fontSize, const engine::Color& color) {
    auto& label = Group(scene, parent, std::move(name), box).AddComponent<engine::Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.color = color;
    return label;
}

engine::Text& Title(engine::Scene& scene, engine::GameObject& parent, std::string name, const Box& box,
                    std::string text, int fontSize, const engine::Color& color) {
    engine::Text& title = Label(scene, parent, std::move(name), box, std::move(text), fontSize, color);
    title.display = true;
    return title;
}

engine::Button& Button(engine::Scene& scene, engine::GameObject& parent, std::string name, const Box& box,
                       std::string caption, const engine::Color& face, const char* icon) {
    engine::Image& image = Card(scene, parent, std::move(name), box, face);
    // Low buttons get smaller corners so that top and bottom do not meet: 40 high gives 12, 70
    // high stays at 16.
    image.border = engine::Vec4(std::min(kRadius, box.size.y * 0.3f));
    image.shadow = kButtonShadow;
    engine::GameObject& obj = image.gameObject();
    auto& button = obj.AddComponent<engine::Button>();
    // A pressed button darkens and shrinks a little under the finger.
    button.pressedColor = engine::Color(0.75f, 0.75f, 0.75f, 1);
    Feel(button);
    // 42 percent of the height, at most 30: 60 high gives 25, 70 high gives 29.
    const int fontSize = static_cast<int>(std::min(box.size.y * 0.42f, 30.f));
    // Light faces take dark captions; dark and coloured ones light captions.
    const float light = 0.3f * face.r + 0.55f * face.g + 0.15f * face.b;
    // Weighted brightness decides: a white face scores 1 and gets black ink, pure green scores
    // 0.55 and gets light ink.
    const engine::Color ink = light > 0.72f ? palette::Black : palette::TextLight;
    Box inner{kCentre, {0, 0}, {box.size.x - 20, box.size.y - 8}};
    if (icon) {
        const float side = std::min(box.size.y * 0.5f, 34.f);
        if (caption.empty()) {
            Icon(scene, obj, "Icon", Box{kCentre, {0, 0}, {side, side}}, icon, ink);
        } else {
            // The icon leads and the caption takes the rest, the pair centred together.
            const float gap = 10;
            // For a 260 by 70 button the side is 34: the caption shrinks from 240 to 196 and moves
            // right by 22, spanning -76 to 120.
            inner.size.x -= side + gap;
            inner.offset.x = (side + gap) * 0.5f;
            // Continuing that example, the icon's centre lands at -98 + 22 - 10 - 17 = -103, so it
            // spans -120 to -86 and the pair fills -120 to 120.
            Icon(scene, obj, "Icon",
                 Box{kCentre, {-inner.size.x * 0.5f + inner.offset.x - gap - side * 0.5f, 0}, {side, side}},
                 icon, ink);
        }
    }
    // Made even for an empty caption, so a Caption child exists on icon-only buttons too.
    Title(scene, obj, "Caption", inner, std::move(caption), fontSize, ink);
    return button;
}

engine::Image& Icon(engine::Scene& scene, engine::GameObject& parent, std::string name, const Box& box,
                    const char* icon, const engine::Color& color, float turn) {
    engine::Image& image = Panel(scene, parent, std::move(name), box, color, icon);
    // Touches pass through to the button under the icon.
    image.raycastTarget = false;
    Turn(image.gameObject(), turn);
    return image;
}

engine::Button& IconButton(engine::Scene& scene, engine::GameObject& parent, std::string name, const Box& box,
                           const char* icon, float turn, const engine::Color& face) {
    engine::Image& disc = Panel(scene, parent, std::move(name), box, face, kDisc);
    engine::GameObject& obj = disc.gameObject();
    auto& button = obj.AddComponent<engine::Button>();
    button.pressedColor = engine::Color(2.2f, 2.2f, 2.2f, 1.6f);  // brightens under the finger
    Feel(button);
    Icon(scene, obj, "Icon", Box{kCentre, {0, 0}, box.size * kIconShare}, icon, palette::ControlIcon, turn);
    return button;
}

engine::GameObject& PickFrame(engine::Scene& scene, engine::GameObject& parent) {
    // Twelve larger than the parent, so the frame stands 6 outside on each side; its border grows
    // by 4 over kRadius to follow.
    engine::Image& frame =
        Panel(scene, parent, "PickedFrame", Box{kCentre, {0, 0}, RectSizeOf(parent) + engine::Vec2(12)},
              palette::Accent, "UIOutline");
    frame.type = engine::ImageType::Sliced;
    frame.border = engine::Vec4(kRadius + 4);
    frame.raycastTarget = false;
    // Starts hidden; whoever marks the pick switches the returned object on.
    frame.gameObject().SetActive(false);
    return frame.gameObject();
}

engine::Text& CoinAmount(engine::Scene& scene, engine::GameObject& parent, std::string name, const Box& box,
                         std::string amount, int fontSize, const engine::Color& color) {
    engine::GameObject& row = Group(scene, parent, name + "Row", box);
    // Limited by both row height and text: 40 high with font size 30 gives 33.
    const float side = std::min(box.size.y, static_cast<float>(fontSize) * 1.1f);
    Icon(scene, row, "Coin", Box{kLeft, {side * 0.5f, 0}, {side, side}}, "IconCoin", palette::StarGold);
    // In a 200 by 40 row with that 33 coin, the text begins at 39, is 161 wide and has its centre
    // at 119.5.
    engine::Text& text =
        Label(scene, row, std::move(name),
              Box{kLeft, {side + 6 + (box.size.x - side - 6) * 0.5f, 0}, {box.size.x - side - 6, box.size.y}},
              std::move(amount), fontSize, color);
    text.alignment = engine::TextAnchor::MiddleLeft;
    text.display = true;
    return text;
}

FillBar Bar(engine::Scene& scene, engine::GameObject& parent, std::string name, const Box& box,
            const engine::Color& fill) {
    engine::Image& track = Panel(scene, parent, std::move(name), box, palette::Panel, kRounded);
    track.type = engine::ImageType::Sliced;
    // Half the height rounds the ends fully.
    track.border = engine::Vec4(box.size.y * 0.5f);
    engine::Image& bar = Panel(scene, track.gameObject(), "Fill", Box{kFill}, fill);
    bar.type = engine::ImageType::Filled;
    bar.fillMethod = engine::FillMethod::Horizontal;
    // Starts empty; callers raise the returned image's fillAmount as progress grows, with 1 as
    // full.
    bar.fillAmount = 0;
    bar.raycastTarget = false;
    return {&track.gameObject(), &bar};
}

void OnClick(engine::Button& button, engine::GameObject& target, std::string component, std::string op,
             std::vector<engine::Value> args) {
    // Added behind the feedback handler from Feel, which stays in place.
    button.onClick.emplace_back(&target, std::move(component), std::move(op), std::move(args));
}

void OnHold(engine::Button& button, engine::GameObject& target, const std::string& component,
            std::string down, std::string up) {
    button.onPress.emplace_back(&target, component, std::move(down));
    button.onRelease.emplace_back(&target, component, std::move(up));
    // A held control should not click; the check covers buttons that never went through Feel.
    if (auto* feel = button.gameObject().GetComponent<PressFeedback>()) feel->sound = false;
}

}  // namespace game::ui
