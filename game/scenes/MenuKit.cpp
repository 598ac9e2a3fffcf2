#include "game/scenes/MenuKit.h"

#include "game/menus/MenuPanel.h"
#include "game/scenes/Palette.h"

namespace game::menu {

using ui::Box;

engine::GameObject& Screen(engine::Scene& scene, engine::GameObject& parent, const char* name,
                           const char* title, bool shown) {
    engine::GameObject& screen =
        ui::Panel(scene, parent, name, Box{ui::kFill}, palette::PanelSolid).gameObject();
    ui::Label(scene, screen, "Title", Box{ui::kTop, {0, -130}, {900, 70}}, title, 44, palette::Accent);
    screen.AddComponent<MenuPanel>();
    screen.SetActive(shown);
    return screen;
}

engine::GameObject& Modal(engine::Scene& scene, engine::GameObject& parent, const char* name,
                          const char* title, const char* message, engine::Text** text) {
    engine::GameObject& panel =
        ui::Panel(scene, parent, name, Box{ui::kCentre, {0, 0}, {640, 360}}, palette::PanelSolid)
            .gameObject();
    ui::Label(scene, panel, "Title", Box{ui::kTop, {0, -45}, {600, 60}}, title, 36, palette::Accent);
    engine::Text& label =
        ui::Label(scene, panel, "Message", Box{ui::kCentre, {0, 20}, {600, 140}}, message, 24);
    if (text) *text = &label;
    panel.AddComponent<MenuPanel>();
    panel.SetActive(false);
    return panel;
}

engine::Button& Btn(engine::Scene& scene, engine::GameObject& parent, const char* name, const ui::Box& box,
                    const char* caption) {
    return ui::Button(scene, parent, name, box, caption, palette::ButtonFace);
}

void Click(engine::Button& button, engine::GameObject& target, const char* component, const char* op,
           std::vector<engine::Value> args) {
    ui::OnClick(button, target, component, op, std::move(args));
}

void Toggle(engine::Button& button, engine::GameObject& screen, bool open) {
    ui::OnClick(button, screen, "MenuPanel", open ? "Show" : "Hide");
}

}  // namespace game::menu
