#pragma once
// Desk play: keys fly the mission in every control scheme through the controls a finger would use.
// W/S/A/D or the arrows hold the on-screen direction buttons when they are shown (buttons scheme),
// or push the joystick's thumb that way when it is shown (joystick scheme); Space and C or Shift hold
// the throttle buttons. In the tilt scheme the same keys lean the simulated phone (the desktop's
// input backend reads them, as it reads I/J/K/L). P or Escape pause and resume the mission. The
// take-off hint names the key, and with a legend asked for, the mission HUD lists every key.
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace app {

class KeyboardButtons final : public engine::Subsystem {
  public:
    /// `legend`: show the key legend on the mission HUD (a desk with a keyboard, not a phone).
    explicit KeyboardButtons(bool legend = false);
    void InputReady(engine::Engine& engine) override;
    void SceneLoaded(engine::Engine& engine, engine::Scene& scene) override;

    /// The take-off hint as a desk player reads it.
    static constexpr const char* kTakeOffHint = "Space or the climb button: take off";
    /// The mission's key legend.
    static constexpr const char* kKeyLegend =
        "W/S forward/back    A/D turn    Space climb    C/Shift descend    P pause";

  private:
    struct Mapping {
        engine::Key key;
        std::string_view button;  // object name of the on-screen button
        engine::Vec2 thumb;       // where the key pushes the joystick's thumb (0: not a direction)
    };
    void PushThumb(engine::Engine& engine);
    static void TogglePause(engine::Engine& engine);

    std::vector<Mapping> map_;
    bool legend_ = false;
    /// The keys hold the joystick's thumb (through a pointer of their own).
    bool thumbHeld_ = false;
};

}  // namespace app
