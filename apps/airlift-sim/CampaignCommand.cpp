#include "apps/airlift-sim/CampaignCommand.h"

#include <cstdio>

#include "apps/common/HeadlessGame.h"
#include "apps/common/RunnerJson.h"
#include "engine/store/PreferenceStore.h"
#include "game/autopilot/Campaign.h"

CLI::App* AddCampaignCommand(CLI::App& app, CampaignArgs& args) {
    auto* cmd =
        app.add_subcommand("campaign", "play missions from a fresh store through the menus, as a player");
    cmd->add_option("--pilot", args.pilot, "who flies")->required()->check(CLI::IsMember({"auto"}));
    cmd->add_option("--missions", args.missions, "missions to play")
        ->capture_default_str()
        ->check(CLI::Range(1, 1000));
    cmd->add_option("--seed", args.seed, "seed of the gameplay random numbers")->capture_default_str();
    return cmd;
}

int RunCampaign(const CampaignArgs& args) {
    app::HeadlessGame headless(nullptr, args.seed);
    game::CampaignOptions options;
    options.missions = args.missions;
    const game::CampaignSummary summary =
        game::PlayCampaign(headless.engine(), options, [](const game::CampaignMission& m) {
            std::printf("%s\n", app::CampaignMissionJson(m).c_str());
            std::fflush(stdout);
        });
    std::printf("%s\n", app::CampaignSummaryJson(summary).c_str());
    return summary.faults.empty() && summary.won == summary.missions ? 0 : 1;
}
