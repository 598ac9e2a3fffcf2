#pragma once
// `airlift --drive SCRIPT`: the driver's script run against the game in its window. What the
// headless driver does by calls and touches, this does through the window where it matters: a
// `click X Y` is a real mouse press and release put into SDL's event queue and read by the event
// pump, and `screenshot FILE` writes what the window shows. The ads play against the local network
// stepped with the frames and filling every request, so a script's checks never wait on a draw.
#include <string>

#include "engine/ads/SimAdNetwork.h"

namespace engine {
class Engine;
}
namespace platform::sdl {
class Desktop;
}

namespace app {

/// The network settings of a driven run, from the file's.
engine::ads::SimSettings DrivenAdNetwork(engine::ads::SimSettings fromFile);

/// Runs the script; the driver's exit code (0 all passed, 1 a check failed, 2 unreadable).
int RunDesktopScript(engine::Engine& engine, platform::sdl::Desktop& desktop, const std::string& script);

}  // namespace app
