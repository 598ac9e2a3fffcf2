/*
 * Opens an SDL window with a GL context and wraps the calls made on it afterwards. Open runs its
 * steps in the order they depend on: video subsystem, attributes, window, context, GL functions,
 * then the swap interval. It reports failure by returning null, leaving the destructor to free
 * what was created by then.
 */
#include "platform/sdl/Window.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"
#include "platform/sdl/GlApi.h"
#include "platform/sdl/ProgramCache.h"

namespace platform::sdl {

namespace {

// SDL reads these when it creates the window and context, so they must be set before each attempt;
// the reset drops anything requested earlier.
void SetContextAttributes(bool gles) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& opt) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            engine::Log().error("SDL video could not start: {}", SDL_GetError());
            return nullptr;
        }
        // Held for the process: SDL would otherwise unload and reload the GL driver with every
        // window, which is slow and leaks inside the driver each time.
        if (SDL_GL_LoadLibrary(nullptr) != 0) engine::Log().warn("GL library: {}", SDL_GetError());
    }
    // Only the exact value "core" has an effect; anything else, or no variable, leaves both
    // attempts in place.
    const char* forced = std::getenv("AIRLIFT_GL");
    const bool coreOnly = forced && std::strcmp(forced, "core") == 0;
    std::unique_ptr<Window> w(new Window());
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (opt.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    for (bool gles : {true, false}) {
        if (gles && coreOnly) continue;
        SetContextAttributes(gles);
        w->window_ = SDL_CreateWindow(opt.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      opt.width, opt.height, flags);
        if (!w->window_) {
            engine::Log().warn("window ({}) could not open: {}", gles ? "GLES 3.0" : "GL 3.3 core",
                               SDL_GetError());
            continue;
        }
        w->context_ = SDL_GL_CreateContext(w->window_);
        if (w->context_) {
            w->gles_ = gles;
            break;
        }
        engine::Log().warn("{} context failed: {}", gles ? "GLES 3.0" : "GL 3.3 core", SDL_GetError());
        // The next attempt needs a window made under its own attributes. Clearing the pointer
        // matters after the last attempt, when nothing overwrites it and the destructor would
        // destroy the window again.
        SDL_DestroyWindow(w->window_);
        w->window_ = nullptr;
    }
    if (!w->context_) {
        engine::Log().error("no GL context could be created");
        return nullptr;
    }
    // Must come after the context, which SDL_GL_CreateContext made current, and before the first
    // gl:: call below.
    if (!gl::Load(SDL_GL_GetProcAddress)) return nullptr;
#ifndef __EMSCRIPTEN__
    ProgramCache::Open(ProgramCache::DefaultDir());  // the browser keeps no program binaries
#endif
    w->fullscreen_ = opt.fullscreen;
    const char* driver = SDL_GetCurrentVideoDriver();
    w->offscreen_ = driver && std::strcmp(driver, "offscreen") == 0;
    // Adaptive sync first, then plain sync; Xvfb offers neither, which only means no vsync.
    if (opt.vsync && SDL_GL_SetSwapInterval(-1) != 0 && SDL_GL_SetSwapInterval(1) != 0)
        engine::Log().debug("no vsync here: {}", SDL_GetError());
    // The interval a new context starts with is up to the driver, so running without vsync has to
    // be requested.
    if (!opt.vsync) SDL_GL_SetSwapInterval(0);
    // Reads back what took effect: 1 and adaptive -1 both count as vsync.
    w->vsync_ = SDL_GL_GetSwapInterval() != 0;
    engine::Log().info("GL: {} ({}) on {}", reinterpret_cast<const char*>(gl::GetString(GL_VERSION)),
                       w->gles_ ? "GLES" : "core", reinterpret_cast<const char*>(gl::GetString(GL_RENDERER)));
    return w;
}

// The context goes first, while its window still exists; either may be null after a failed Open.
Window::~Window() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
}

glm::ivec2 Window::pixelSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

glm::ivec2 Window::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

void Window::ToggleFullscreen() {
    // Flipped first because the call below needs the new state, and flipped back on failure so
    // fullscreen() keeps matching the window.
    fullscreen_ = !fullscreen_;
    if (SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        engine::Log().warn("fullscreen switch failed: {}", SDL_GetError());
        fullscreen_ = !fullscreen_;
    }
}

void Window::Swap() {
    // Without the flush the offscreen driver queues every frame's commands, about 0.8 MB a frame.
    if (offscreen_) gl::Flush();
    SDL_GL_SwapWindow(window_);
}

uint32_t Window::id() const {
    return SDL_GetWindowID(window_);
}

}  // namespace platform::sdl
