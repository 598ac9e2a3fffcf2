#pragma once
#include <CLI/CLI.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class PreferenceStore;
}

struct MissionArgs {
    int mode = 1;
    int level = 1;
    int helicopter = -1;
    uint64_t seed = 1;
    std::string pilot = "auto";
    std::string dataDir;
    CLI::Option* dataDirOption = nullptr;
};

/// `airlift-sim mission --mode M --level L [--helicopter I] [--seed S] --pilot auto [--data-dir D]`.
CLI::App* AddMissionCommand(CLI::App& app, MissionArgs& args);
/// Plays the mission headless on the given store and prints one JSON line; exit code 0 when won.
int RunMission(const MissionArgs& args, std::unique_ptr<engine::PreferenceStore> prefs);
