/*
 * Runs a script against a headless game, with web pages and sounds recorded so that the script can
 * check them.
 */
#include "apps/airlift-sim/DriveCommand.h"

#include <iostream>

#include "apps/common/HeadlessGame.h"
#include "engine/script/ScriptRunner.h"
#include "engine/services/WebOpener.h"
#include "engine/store/PreferenceStore.h"

int DriveScript(const std::string& scriptPath) {
    app::HeadlessGame game;
    engine::RecordingWebOpener web;
    engine::WebOpener* previous = engine::WebOpener::Install(&web);

    engine::script::ScriptHost host;
    host.engine = &game.engine();
    host.web = &web;
    // Builds a new list of clip names on each call, so a later check also sees sounds played since
    // the last one.
    host.soundsPlayed = [&game] {
        std::vector<std::string> names;
        for (const auto& s : game.audio().played()) names.push_back(s.clip);
        return names;
    };
    const int code = engine::script::RunScriptFile(scriptPath, host, std::cout);
    // The recorder is a local, so it must be uninstalled before it goes out of scope.
    engine::WebOpener::Install(previous);
    return code;
}
