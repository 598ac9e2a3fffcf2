#pragma once
// Building blocks of the menu scenes on top of the UI kit: screens that buttons open and close by
// handler name, buttons wired in one line, modal message panels.
#include <string>
#include <vector>

#include "game/scenes/UiKit.h"

namespace game::menu {

/// The middle of the parent's right side.
inline constexpr ui::Anchor kRight{{1, 0.5f}, {1, 0.5f}};

/// A full-screen screen that dims the showroom behind it, with a title in the display face, opened
/// and closed through its MenuPanel.
engine::GameObject& Screen(engine::Scene& scene, engine::GameObject& parent, const char* name,
                           const char* title, bool shown);
/// A centred message card with a title and a text over a dim that takes the pointer, hidden, opened
/// and closed through its MenuPanel; it grows in when it opens. `text` receives the message label
/// when asked.
engine::GameObject& Modal(engine::Scene& scene, engine::GameObject& parent, const char* name,
                          const char* title, const char* message, engine::Text** text = nullptr);
/// A button at a box with a caption (and an icon, when named).
engine::Button& Btn(engine::Scene& scene, engine::GameObject& parent, const char* name, const ui::Box& box,
                    const char* caption, const engine::Color& face = palette::ButtonSecondary,
                    const char* icon = nullptr);
/// The main action of a screen: the accent face.
engine::Button& MainBtn(engine::Scene& scene, engine::GameObject& parent, const char* name,
                        const ui::Box& box, const char* caption, const char* icon = nullptr);
/// A round icon button (back, close, settings) on a solid face.
engine::Button& RoundBtn(engine::Scene& scene, engine::GameObject& parent, const char* name,
                         const ui::Box& box, const char* icon, float turn = 0);
/// Clicking calls op of component on target.
void Click(engine::Button& button, engine::GameObject& target, const char* component, const char* op,
           std::vector<engine::Value> args = {});
/// Clicking opens (true) or closes (false) the screen.
void Toggle(engine::Button& button, engine::GameObject& screen, bool open);

}  // namespace game::menu
