#pragma once
#include <CLI/CLI.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class PreferenceStore;
}

struct CampaignArgs {
    int missions = 30;
    uint64_t seed = 1;
    std::string pilot = "auto";
};

/// `airlift-sim campaign --pilot auto [--missions N] [--seed S]`.
CLI::App* AddCampaignCommand(CLI::App& app, CampaignArgs& args);
/// Plays the campaign from a fresh store, one JSON line per mission and a summary line; exit code
/// 0 when every mission was won and the store agrees with what happened.
int RunCampaign(const CampaignArgs& args);
