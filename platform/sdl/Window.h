#pragma once
// The game window and its GL context: GLES 3.0 first, GL 3.3 core when that fails (or when
// AIRLIFT_GL=core asks for it). Works under X, Xvfb and SDL's offscreen driver.
#include <memory>
#include <string>

#include "engine/core/Math.h"

struct SDL_Window;

namespace platform::sdl {

struct WindowOptions {
    std::string title = "Airlift";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
};

class Window {
  public:
    /// Opens the window and context and loads GL; null (with a log line) when that is impossible.
    static std::unique_ptr<Window> Open(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Drawable size in pixels (differs from the window size on high-density screens).
    glm::ivec2 pixelSize() const;
    /// Window size in the units mouse events use.
    glm::ivec2 windowSize() const;
    bool gles() const { return gles_; }
    bool fullscreen() const { return fullscreen_; }
    /// True when the swap waits for the display.
    bool vsync() const { return vsync_; }
    void ToggleFullscreen();
    void Swap();
    uint32_t id() const;
    SDL_Window* handle() const { return window_; }

  private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool gles_ = true;
    bool fullscreen_ = false;
    bool vsync_ = false;
    /// SDL's offscreen driver, whose swap does not hand the frame's GL work to the driver.
    bool offscreen_ = false;
};

}  // namespace platform::sdl
