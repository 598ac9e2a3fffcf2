/*
 * Connects the script runner to the game in its window: mouse buttons and screenshots go through
 * the desktop, and web pages to a recorder.
 */
#include "apps/airlift/DesktopDrive.h"

#include <iostream>

#include "engine/core/Engine.h"
#include "engine/script/ScriptRunner.h"
#include "engine/services/WebOpener.h"
#include "platform/sdl/Desktop.h"

namespace app {

// Works on its own copy, so the caller's settings stay as they are and fields not set here, such
// as the seed, carry over.
engine::ads::SimSettings DrivenAdNetwork(engine::ads::SimSettings s) {
    s.stepped = true;
    s.fillRate = 1;
    s.failToOpenRate = 0;
    s.rewardNotEarnedRate = 0;
    return s;
}

int RunDesktopScript(engine::Engine& engine, platform::sdl::Desktop& desktop, const std::string& script) {
    engine::RecordingWebOpener web;
    engine::WebOpener* previous = engine::WebOpener::Install(&web);
    engine::script::ScriptHost host;
    host.engine = &engine;
    host.web = &web;
    host.mouseButton = [&desktop](engine::Vec2 at, bool down) { desktop.PushMouseButton(at, down); };
    // The last frame run is what the window shows; it is read before it is presented.
    host.screenshot = [&desktop](const std::string& file) {
        return platform::sdl::WritePng(desktop.ReadFrame(), file);
    };
    const int code = engine::script::RunScriptFile(script, host, std::cout);
    // The recorder lives on this stack frame, so the previous opener has to be back before
    // returning.
    engine::WebOpener::Install(previous);
    return code;
}

}  // namespace app
