/*
 * Composes the UI kit's panels, labels and buttons into full menu screens and pop-up cards, and
 * wires clicks to named operations. Both kinds of container get a MenuPanel component, to which
 * Toggle addresses its Show and Hide calls, so a button can open or close either kind. Creation
 * order matters inside a container, since later children are drawn over earlier ones. The button
 * helpers forward to the kit, two of them with a fixed face colour.
 */
#include "game/scenes/MenuKit.h"

#include "game/menus/MenuPanel.h"
#include "game/scenes/Palette.h"
#include "game/scenes/UiMotion.h"

namespace game::menu {

using ui::Box;

namespace {

/// Wide enough to cover the widest screen around a centred card (reference pixels).
constexpr engine::Vec2 kDimReach{4000, 2000};

}  // namespace

engine::GameObject& Screen(engine::Scene& scene, engine::GameObject& parent, const char* name,
                           const char* title, bool shown) {
    engine::GameObject& screen =
        ui::Panel(scene, parent, name, Box{ui::kFill}, palette::ScreenDim).gameObject();
    engine::Text& heading =
        ui::Title(scene, screen, "Title", Box{ui::kTop, {0, -136}, {900, 70}}, title, 50, palette::Accent);
    engine::Image& rule = ui::Panel(scene, screen, "TitleRule", Box{ui::kTop, {0, -176}, {120, 5}},
                                    palette::Accent, "UISprite");
    // Under a top banner the balances bar slides into the title's place: the title steps aside and
    // the rest moves into the band left free.
    auto& safe = screen.AddComponent<BannerSafeArea>();
    // The rule is listed with the heading, or it would stay behind alone where the balances bar
    // lands.
    safe.aside = {&heading, &rule};
    screen.AddComponent<MenuPanel>();
    screen.SetActive(shown);
    return screen;
}

engine::GameObject& Modal(engine::Scene& scene, engine::GameObject& parent, const char* name,
                          const char* title, const char* message, engine::Text** text) {
    engine::GameObject& panel = ui::Group(scene, parent, name, Box{ui::kCentre, {0, 0}, {640, 360}});
    // Drawn first, so the card and everything added to the panel lie over it.
    engine::Image& dim = ui::Panel(scene, panel, "Dim", Box{ui::kCentre, {0, 0}, kDimReach}, palette::Scrim);
    // The face fills just the 640 by 360 group, while the dim reaches far past it; the dim is told
    // which card covers its middle.
    dim.coveredBy = &ui::Card(scene, panel, "Face", Box{ui::kFill}, palette::Card);
    ui::Panel(scene, panel, "Band", Box{ui::kTop, {0, -6}, {560, 5}}, palette::Accent, "UISprite");
    ui::Title(scene, panel, "Title", Box{ui::kTop, {0, -50}, {560, 56}}, title, 40, palette::Accent);
    engine::Text& label = ui::Label(scene, panel, "Message", Box{ui::kCentre, {0, 20}, {580, 140}}, message,
                                    24, palette::TextMuted);
    // A caller that passes no pointer can still reach the label as the child named Message.
    if (text) *text = &label;
    panel.AddComponent<MenuPanel>();
    ui::PopIn(panel);
    // The modal is hidden only once it is complete, and children the caller adds later stay hidden
    // with it.
    panel.SetActive(false);
    return panel;
}

engine::Button& Btn(engine::Scene& scene, engine::GameObject& parent, const char* name, const ui::Box& box,
                    const char* caption, const engine::Color& face, const char* icon) {
    return ui::Button(scene, parent, name, box, caption, face, icon);
}

engine::Button& MainBtn(engine::Scene& scene, engine::GameObject& parent, const char* name,
                        const ui::Box& box, const char* caption, const char* icon) {
    return ui::Button(scene, parent, name, box, caption, palette::ButtonPrimary, icon);
}

engine::Button& RoundBtn(engine::Scene& scene, engine::GameObject& parent, const char* name,
                         const ui::Box& box, const char* icon, float turn) {
    return ui::IconButton(scene, parent, name, box, icon, turn, palette::ButtonSecondary);
}

void Click(engine::Button& button, engine::GameObject& target, const char* component, const char* op,
           std::vector<engine::Value> args) {
    ui::OnClick(button, target, component, op, std::move(args));
}

void Toggle(engine::Button& button, engine::GameObject& screen, bool open) {
    // The screen needs a MenuPanel, as those from Screen and Modal have. The operation is fixed at
    // wiring time, so the button does not alternate between opening and closing.
    ui::OnClick(button, screen, "MenuPanel", open ? "Show" : "Hide");
}

}  // namespace game::menu
