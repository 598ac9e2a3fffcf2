#pragma once
// Game controllers through SDL's mappings. The pad plays like the keyboard the game already reads:
// left stick W/A/S/D, right trigger Space (throttle up), left trigger C (down), shoulders Q/E, d-pad
// arrows, A Return, B Escape, Y M; the right stick leans the simulated tilt.
#include <SDL.h>

#include <vector>

#include "engine/input/Input.h"

namespace platform::sdl {

class Gamepads {
  public:
    Gamepads() = default;
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;
    ~Gamepads();

    /// Opens pads present at start (their "added" events may have been consumed already).
    void OpenAttached();
    /// Takes controller events; returns false for events that are not about controllers.
    bool Handle(const SDL_Event& e, engine::Input& input);
    /// Right stick, dead zone removed: x right, y forward, each -1..1.
    engine::Vec2 tiltStick() const { return tilt_; }

  private:
    void Open(int deviceIndex);
    void SetAxisKey(int slot, bool on, engine::Key key, engine::Input& input);
    std::vector<SDL_GameController*> pads_;
    bool axisKeys_[6] = {};  // left stick left/right/up/down, triggers left/right
    engine::Vec2 tilt_{0};
};

}  // namespace platform::sdl
