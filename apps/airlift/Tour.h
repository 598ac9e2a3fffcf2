#pragma once
// The screen tour: walks a fresh store through the game's screens with the clicks a player makes:
// the mission's HUD, pause, popups and results; the menu, its modes, levels, options and prompts;
// the hangar with its refusals, colours, upgrade and purchase; the daily bonus, free cash and cash
// counter; a lucky level's prize and a rank-up (progress written where the game keeps it); the
// splash; the consent form, test ads and banners. It writes one PNG per screen and checks each one:
// not blank, no text spilling out of its rectangle, no button outside the canvas. CI runs it under
// the offscreen driver at two sizes.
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
