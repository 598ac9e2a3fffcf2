#pragma once
// SDL's physical keys to the engine's keys (layout-independent: W is where W is on a US board).
#include <SDL_scancode.h>

#include "engine/input/Input.h"

namespace platform::sdl {

/// Key::None for keys the engine does not know.
engine::Key KeyFromScancode(SDL_Scancode code);

}  // namespace platform::sdl
