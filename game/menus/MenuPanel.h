#pragma once
// A menu panel that the scene's buttons open and close by handler name: the menu's screens (mode
// choice, level screen, hangar, options, prompts) are switched this way, as the designer wires them.
#include "engine/core/Engine.h"

namespace game {

class MenuPanel : public engine::Behaviour<MenuPanel> {
    AIRLIFT_CLASS(MenuPanel)

  public:
    void Show() { gameObject().SetActive(true); }
    void Hide() { gameObject().SetActive(false); }

    static void Describe(engine::ClassBuilder<MenuPanel>& c) {
        c.Op("Show", &MenuPanel::Show).Op("Hide", &MenuPanel::Hide);
    }
};

}  // namespace game
