#include "game/scenes/UiKit.h"

#include "game/scenes/Palette.h"

namespace game::ui {

engine::GameObject& Group(engine::Scene& scene, engine::GameObject& parent, std::string name,
                          const Box& box) {
    engine::GameObject& obj = scene.CreateObject(std::move(name), &parent);
    auto& rect = obj.AddComponent<engine::RectTransform>();
    rect.anchorMin = box.anchor.min;
    rect.anchorMax = box.anchor.max;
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

engine::Text& Label(engine::Scene& scene, engine::GameObject& parent, std::string name, const Box& box,
                    std::string text, int fontSize, const engine::Color& color) {
    auto& label = Group(scene, parent, std::move(name), box).AddComponent<engine::Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.color = color;
    return label;
}

engine::Button& Button(engine::Scene& scene, engine::GameObject& parent, std::string name, const Box& box,
                       std::string caption, const engine::Color& face) {
    engine::Image& image = Panel(scene, parent, std::move(name), box, face);
    engine::GameObject& obj = image.gameObject();
    auto& button = obj.AddComponent<engine::Button>();
    const int fontSize = static_cast<int>(std::min(box.size.y * 0.45f, 30.f));
    Label(scene, obj, "Caption", Box{kFill}, std::move(caption), fontSize, palette::Black);
    return button;
}

FillBar Bar(engine::Scene& scene, engine::GameObject& parent, std::string name, const Box& box,
            const engine::Color& fill) {
    engine::Image& track = Panel(scene, parent, std::move(name), box, palette::Panel);
    engine::Image& bar = Panel(scene, track.gameObject(), "Fill", Box{kFill}, fill);
    bar.type = engine::ImageType::Filled;
    bar.fillMethod = engine::FillMethod::Horizontal;
    bar.fillAmount = 0;
    bar.raycastTarget = false;
    return {&track.gameObject(), &bar};
}

void OnClick(engine::Button& button, engine::GameObject& target, std::string component, std::string op,
             std::vector<engine::Value> args) {
    button.onClick.emplace_back(&target, std::move(component), std::move(op), std::move(args));
}

void OnHold(engine::Button& button, engine::GameObject& target, const std::string& component,
            std::string down, std::string up) {
    button.onPress.emplace_back(&target, component, std::move(down));
    button.onRelease.emplace_back(&target, component, std::move(up));
}

}  // namespace game::ui
