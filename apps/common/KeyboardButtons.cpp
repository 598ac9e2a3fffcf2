#include "apps/common/KeyboardButtons.h"

#include "engine/ui/UISystem.h"

namespace app {

using engine::Key;

KeyboardButtons::KeyboardButtons()
    : map_{{Key::Space, "SpeedUp"},       {Key::C, "SpeedDown"},
           {Key::LeftShift, "SpeedDown"}, {Key::W, "Forward"},
           {Key::UpArrow, "Forward"},     {Key::S, "Backward"},
           {Key::DownArrow, "Backward"},  {Key::A, "Left"},
           {Key::LeftArrow, "Left"},      {Key::D, "Right"},
           {Key::RightArrow, "Right"}} {}

void KeyboardButtons::InputReady(engine::Engine& engine) {
    const engine::Input& in = engine.input();
    for (const Mapping& m : map_) {
        // Names are looked up only when a key changes, never on a quiet frame.
        const bool down = in.GetKeyDown(m.key);
        if (!down && !in.GetKeyUp(m.key)) continue;
        engine::GameObject* button = engine.Find(m.button);
        if (!button) continue;  // not in a mission, or the layout hides it
        if (down)
            engine.ui().Press(*button);
        else
            engine.ui().Release(*button);
    }
}

}  // namespace app
