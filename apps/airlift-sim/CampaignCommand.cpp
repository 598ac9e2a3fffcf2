/*
 * Offers a run of several missions as a subcommand and carries it out. The options are parsed into
 * a CampaignArgs, which RunCampaign turns into campaign options and, on request, a simulated ad
 * network bound to the headless engine. Results go to stdout as JSON lines while the run goes on,
 * and the summary decides the exit code.
 */
#include "apps/airlift-sim/CampaignCommand.h"

#include <cstdio>
#include <memory>

#include "apps/common/HeadlessGame.h"
#include "apps/common/RunnerJson.h"
#include "engine/store/PreferenceStore.h"
#include "game/ads/AdsConfig.h"
#include "game/autopilot/Campaign.h"
#include "game/scenes/AdsBuilder.h"

// Each option is bound to a field of args by reference, so args must outlive the parse. The
// field's initial value is also the default shown in the help.
CLI::App* AddCampaignCommand(CLI::App& app, CampaignArgs& args) {
    auto* cmd =
        app.add_subcommand("campaign", "play missions from a fresh store through the menus, as a player");
    cmd->add_option("--pilot", args.pilot, "who flies")->required()->check(CLI::IsMember({"auto"}));
    cmd->add_option("--missions", args.missions, "missions to play")
        ->capture_default_str()
        ->check(CLI::Range(1, 1000));
    cmd->add_option("--seed", args.seed, "seed of the gameplay random numbers and of the ad network")
        ->capture_default_str();
    cmd->add_option("--ads", args.ads,
                    "the ads played against: none, or the simulated network stepped with the run")
        ->capture_default_str()
        ->check(CLI::IsMember({"none", "sim"}));
    cmd->add_option("--fill", args.fill, "with --ads sim: share of ad requests the network fills")
        ->capture_default_str()
        ->check(CLI::Range(0.0, 1.0));
    cmd->add_option("--fail-to-open", args.failToOpen, "with --ads sim: share of shown ads that fail to open")
        ->capture_default_str()
        ->check(CLI::Range(0.0, 1.0));
    cmd->add_option("--not-earned", args.notEarned,
                    "with --ads sim: share of rewarded ads watched to the end that earn no reward")
        ->capture_default_str()
        ->check(CLI::Range(0.0, 1.0));
    return cmd;
}

int RunCampaign(const CampaignArgs& args) {
    std::unique_ptr<game::SimulatedAds> ads;  // outlives the engine below
    app::HeadlessGame headless(nullptr, args.seed);
    game::CampaignOptions options;
    options.missions = args.missions;
    // With "none", options.ads keeps its default and the three rate options have no effect.
    if (args.ads == "sim") {
        const game::AdsConfig& config = game::AdsConfig::Shared();
        // This is a copy, so the overrides below leave the shared configuration as it was loaded.
        engine::ads::SimSettings network = config.simulation;
        network.stepped = true;
        network.seed = args.seed;
        network.fillRate = static_cast<float>(args.fill);
        network.failToOpenRate = static_cast<float>(args.failToOpen);
        network.rewardNotEarnedRate = static_cast<float>(args.notEarned);
        ads = std::make_unique<game::SimulatedAds>(headless.engine(), config, network);
        options.ads = &ads->network();
    }
    const game::CampaignSummary summary =
        game::PlayCampaign(headless.engine(), options, [](const game::CampaignMission& m) {
            std::printf("%s\n", app::CampaignMissionJson(m).c_str());
            // Piped output is block buffered, so without the flush a reader would see finished
            // missions late, and a crash could lose their lines.
            std::fflush(stdout);
        });
    std::printf("%s\n", app::CampaignSummaryJson(summary).c_str());
    // Winning is not enough: 30 of 30 won with one fault still gives 1, as does 29 of 30 with
    // none.
    return summary.faults.empty() && summary.won == summary.missions ? 0 : 1;
}
