#pragma once
#include <string>

/// `airlift-sim drive SCRIPT`: runs a script against the headless game (the game's scenes, an
/// in-memory store, recorded sound and web pages) and returns the exit code.
int DriveScript(const std::string& scriptPath);
