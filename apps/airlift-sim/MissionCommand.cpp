/*
 * Plays one mission and turns its outcome into a JSON line and an exit code. Parsing can only
 * check fixed ranges, so RunMission checks the helicopter index itself once the content is loaded.
 * It then takes over the given store, plays, and returns 2 for a bad index, 1 for a loss or a
 * shortfall, and 0 otherwise.
 */
#include "apps/airlift-sim/MissionCommand.h"

#include <cstdio>
#include <string>

#include "apps/common/HeadlessGame.h"
#include "apps/common/RunnerJson.h"
#include "engine/store/PreferenceStore.h"
#include "game/autopilot/Mission.h"
#include "game/boot/GameSetup.h"
#include "game/scenes/GamePlayData.h"

CLI::App* AddMissionCommand(CLI::App& app, MissionArgs& args) {
    auto* cmd = app.add_subcommand("mission", "play one mission headless with the autopilot");
    cmd->add_option("--mode", args.mode, "mission mode")->required()->check(CLI::Range(1, 3));
    cmd->add_option("--level", args.level, "level of the mode")->required()->check(CLI::Range(1, 20));
    cmd->add_option("--helicopter", args.helicopter, "hangar index to fly (default: the stored selection)")
        ->check(CLI::NonNegativeNumber);
    cmd->add_option("--seed", args.seed, "seed of the gameplay random numbers")->capture_default_str();
    cmd->add_option("--pilot", args.pilot, "who flies")->required()->check(CLI::IsMember({"auto"}));
    // The value is optional, so the text alone does not show whether the option was used. The
    // option is kept in args for the caller to ask for its count after the parse.
    args.dataDirOption = cmd->add_option("--data-dir", args.dataDir,
                                         "folder of the preference store; alone: the user's data folder "
                                         "(default: a fresh store in memory unless AIRLIFT_DATA_DIR is set)")
                             ->expected(0, 1);
    return cmd;
}

int RunMission(const MissionArgs& args, std::unique_ptr<engine::PreferenceStore> prefs) {
    // The hangar's size is data: check the index against it before the mission stores a selection.
    game::LoadSharedContent();
    const size_t helicopters = game::GamePlayData::Shared().helicopters.size();
    // The default of -1 means the stored selection and must skip the check: cast to size_t it
    // would become a huge number and be refused. With 5 helicopters, 0 to 4 pass and 5 is refused.
    if (args.helicopter >= 0 && static_cast<size_t>(args.helicopter) >= helicopters) {
        std::fprintf(stderr, "airlift-sim: --helicopter: %d is not in the hangar (0 to %zu)\n",
                     args.helicopter, helicopters - 1);
        return 2;
    }
    app::HeadlessGame headless(std::move(prefs), args.seed);
    game::MissionOptions options;
    options.mode = args.mode;
    options.level = args.level;
    options.helicopter = args.helicopter;
    const game::MissionResult result =
        game::PlayMission(headless.engine(), game::GamePlayData::Shared().levels, options);
    std::printf("%s\n", app::MissionJson(result).c_str());
    if (!result.won) return 1;
    // A won mission that failed to collect what it flew through hides a broken pickup.
    const std::string shortfall = result.Shortfall();
    if (shortfall.empty()) return 0;
    // The shortfall goes to stderr, so stdout still holds just the one JSON line.
    std::fprintf(stderr, "mission won, but %s\n", shortfall.c_str());
    return 1;
}
