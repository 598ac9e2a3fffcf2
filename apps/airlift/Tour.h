#pragma once
// The screen tour: walks a fresh store through every screen of the mission with the handlers a
// player's clicks reach, writes one PNG per screen and checks each one: not blank, no text spilling
// out of its rectangle, no button outside the canvas. CI runs it under the offscreen driver.
#include <string>

namespace engine {
class Engine;
}
namespace platform::sdl {
class Desktop;
}

namespace app {

/// Returns the number of failed checks (0: every screen passed); the log says which and why.
int RunTour(engine::Engine& engine, platform::sdl::Desktop& desktop, const std::string& folder);

}  // namespace app
