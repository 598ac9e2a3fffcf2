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
    /// "none", or "sim": the simulated ad network, stepped with the run's frames.
    std::string ads = "none";
    double fill = 0.8, failToOpen = 0.05, notEarned = 0.05;
};

/// `airlift-sim campaign --pilot auto [--missions N] [--seed S] [--ads sim [--fill F] ...]`.
CLI::App* AddCampaignCommand(CLI::App& app, CampaignArgs& args);
/// Plays the campaign from a fresh store, one JSON line per mission and a summary line; exit code
/// 0 when every mission was won and the store agrees with what happened.
int RunCampaign(const CampaignArgs& args);
