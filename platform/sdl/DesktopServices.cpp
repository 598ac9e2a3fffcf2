#include "platform/sdl/DesktopServices.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace platform::sdl {

namespace {

/// Only web pages: a designer's typo must not hand the desktop a local file or a program to start.
bool IsWebAddress(std::string_view address) {
    return address.rfind("https://", 0) == 0 || address.rfind("http://", 0) == 0;
}

}  // namespace

void DesktopWebOpener::Open(std::string_view address) {
    const std::string url(address);
    if (!IsWebAddress(url)) {
        engine::Log().warn("not opening '{}': not a web address", url);
        return;
    }
    if (SDL_OpenURL(url.c_str()) != 0) engine::Log().info("could not open '{}' ({})", url, SDL_GetError());
}

void DesktopServices::SetScreenNeverSleeps(bool never) {
    if (never)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

}  // namespace platform::sdl
