#pragma once
// The desktop platform in one piece: window and GL, the renderer, the event pump and (when a device
// opens) sound, all plugged into one engine. The game app, the pixel tests and the render benchmark
// all start it the same way.
#include <memory>

#include "engine/core/Engine.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/Window.h"

namespace platform::sdl {

class OpenAlAudio;
class SdlInput;

class Desktop {
  public:
    struct Options {
        WindowOptions window;
        /// Opens the sound device (the game runs silent when none opens).
        bool sound = true;
    };
    /// Null (with a log line) when no window or GL context can be had.
    static std::unique_ptr<Desktop> Open(engine::Engine& engine, const Options& options);
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    Window& window() { return *window_; }
    Renderer& renderer() { return *renderer_; }
    SdlInput& input() { return *input_; }
    /// True when a sound device plays the game's audio.
    bool hasSound() const { return sound_ != nullptr; }
    /// What the last frame drew (call before Present).
    Pixels ReadFrame() const { return ReadFramebuffer(window_->pixelSize()); }
    /// A left mouse button press or release at engine pixels, into the window's event queue (SdlInput).
    void PushMouseButton(engine::Vec2 at, bool down);
    /// Shows the frame. Without vsync, sleeps off what is left of a frame at maxFps (0: no limit).
    void Present(double maxFps = 0);

  private:
    explicit Desktop(engine::Engine& engine);
    engine::Engine& engine_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<SdlInput> input_;
    std::unique_ptr<OpenAlAudio> sound_;
    uint64_t lastPresent_ = 0;
};

}  // namespace platform::sdl
