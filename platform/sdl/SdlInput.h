#pragma once
// The event pump: at the start of every frame it drains SDL's events into the engine. The mouse is
// the pointer and touch 0, fingers are touches 1 and up, keys are keys, pads go through Gamepads,
// and I/J/K/L (or the right stick) lean the simulated tilt. Window events drive the application
// lifecycle: losing focus or minimising pauses the application, closing the window quits it, F11
// switches fullscreen.
#include <SDL.h>

#include <vector>

#include "engine/core/Engine.h"
#include "platform/sdl/Gamepads.h"
#include "platform/sdl/TiltSimulator.h"
#include "platform/sdl/Window.h"

namespace platform::sdl {

class SdlInput final : public engine::Subsystem {
  public:
    explicit SdlInput(Window& window);

    void BeginFrame(engine::Engine& engine) override;
    /// One event (BeginFrame calls it for every queued event).
    void Handle(const SDL_Event& e, engine::Engine& engine);
    /// Puts a left-button press or release at engine pixels (origin bottom left) into SDL's event
    /// queue, after a move of the mouse there, as a real mouse would; the next frame reads them.
    void PushMouseButton(engine::Vec2 at, bool down) const;

    const TiltSimulator& tilt() const { return tilt_; }

  private:
    engine::Vec2 WindowToPixels(int x, int y) const;
    engine::Vec2 FingerToPixels(float x, float y) const;
    int TouchIdFor(SDL_FingerID finger, bool allocate);
    void HandleWindowEvent(const SDL_WindowEvent& e, engine::Engine& engine);
    void UpdatePause(engine::Engine& engine);

    Window& window_;
    Gamepads pads_;
    TiltSimulator tilt_;
    struct Finger {
        SDL_FingerID finger;
        int touchId;
    };
    std::vector<Finger> fingers_;
    glm::ivec2 pixels_{1}, windowUnits_{1};
    bool focused_ = true;
    bool minimised_ = false;
    bool backgrounded_ = false;
};

}  // namespace platform::sdl
