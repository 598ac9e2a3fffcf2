#include "platform/sdl/Desktop.h"

#include <SDL.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "platform/sdl/OpenAlAudio.h"
#include "platform/sdl/SdlInput.h"

namespace platform::sdl {

Desktop::Desktop(engine::Engine& engine) : engine_(engine) {}

std::unique_ptr<Desktop> Desktop::Open(engine::Engine& engine, const Options& options) {
    std::unique_ptr<Desktop> d(new Desktop(engine));
    UiFonts fonts;  // they bake while the window and its GL context open
    d->window_ = Window::Open(options.window);
    if (!d->window_) return nullptr;
    d->renderer_ = std::make_unique<Renderer>(d->window_->gles(), fonts);
    if (!d->renderer_->ok()) {
        engine::Log().error("the renderer could not start");
        return nullptr;
    }
    d->input_ = std::make_unique<SdlInput>(*d->window_);
    engine.SetScreenSize(engine::Vec2(d->window_->pixelSize()));
    engine.AddSubsystem(d->input_.get());
    engine.AddSubsystem(d->renderer_.get());
    if (options.sound) d->sound_ = OpenAlAudio::Open();
    if (d->sound_) engine.audio().SetBackend(d->sound_.get());
    return d;
}

void Desktop::PushMouseButton(engine::Vec2 at, bool down) {
    input_->PushMouseButton(at, down);
}

void Desktop::Present(double maxFps) {
    window_->Swap();
    if (maxFps <= 0 || window_->vsync()) return;
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - lastPresent_) / freq;
    if (spent < 1.0 / maxFps) SDL_Delay(static_cast<Uint32>((1.0 / maxFps - spent) * 1000.0));
    lastPresent_ = SDL_GetPerformanceCounter();
}

Desktop::~Desktop() {
    if (sound_) engine_.audio().SetBackend(nullptr);
    sound_.reset();
    if (input_) engine_.RemoveSubsystem(input_.get());
    if (renderer_) engine_.RemoveSubsystem(renderer_.get());
    input_.reset();
    renderer_.reset();  // GL objects go while the context still exists
    window_.reset();
    // SDL's video stays up for the process: the GL driver loads once however many windows a run
    // (or a test binary) opens, and stays loaded so leak checkers can name what it keeps.
}

}  // namespace platform::sdl
