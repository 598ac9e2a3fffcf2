// airlift-sim: runs the game headless with a fixed frame time, as fast as the machine allows, and
// prints one JSON line with what happened.
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>

#include "apps/airlift-sim/CampaignCommand.h"
#include "apps/airlift-sim/DriveCommand.h"
#include "apps/airlift-sim/MissionCommand.h"
#include "apps/common/ArgChecks.h"
#include "apps/common/DataDirOption.h"
#include "apps/common/HeadlessGame.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/DataReader.h"
#include "engine/store/DataDir.h"
#include "engine/store/PreferenceStore.h"
#include "platform/headless/NativeContent.h"

namespace {

// What the "run" subcommand needs. The parser fills in all but dataDirGiven, which main sets
// afterwards.
struct RunOptions {
    std::string scene = "Demo";
    double seconds = 10;
    double fps = 60;
    std::string dataDir;
    // Tells a bare --data-dir, which has no value, from no --data-dir at all.
    bool dataDirGiven = false;
};

// The runner keeps nothing between runs unless asked, by --data-dir or AIRLIFT_DATA_DIR.
std::unique_ptr<engine::PreferenceStore> OpenPrefs(const std::string& dataDir, bool dataDirGiven) {
    const auto sources = platform::headless::DataDirSourcesFromEnvironment(dataDir);
    // Memory is used only when both requests are absent; a bare --data-dir goes on to resolve a
    // folder although its text may be empty.
    if (!dataDirGiven && sources.airliftDataDir.empty()) return engine::PreferenceStore::InMemory();
    const auto dir = engine::ResolveDataDir(sources);
    // An unresolved folder does not stop the run: it is logged as an error and the run goes on
    // with preferences that are lost at exit.
    if (dir.empty()) {
        engine::Log().error("no data folder known (HOME is not set); keeping preferences in memory");
        return engine::PreferenceStore::InMemory();
    }
    return engine::PreferenceStore::Open(engine::PrefsFile(dir));
}

// Steps one scene for a fixed number of frames and prints the timings. An unknown scene name
// returns 2 before anything is loaded or printed.
int RunScene(const RunOptions& opt) {
    app::HeadlessGame game(OpenPrefs(opt.dataDir, opt.dataDirGiven));
    engine::Engine& eng = game.engine();
    if (!eng.HasScene(opt.scene)) {
        engine::Log().error("no scene named '{}'", opt.scene);
        return 2;
    }
    // The clock starts before the scene load, so wall_ms covers the load and the frames but not
    // the construction of the game above.
    const auto start = std::chrono::steady_clock::now();
    eng.LoadSceneNow(opt.scene);
    const double dt = 1.0 / opt.fps;
    // Adding 0.5 before the cast rounds to the nearest whole frame: 10 s at 60 fps gives 600, and
    // 0.5 s at 25 fps is 12.5, which becomes 13. Zero seconds gives 0.5, cut to 0 frames.
    const auto frames = static_cast<int64_t>(opt.seconds * opt.fps + 0.5);
    // The game can ask to quit, which ends the loop early; the report below therefore reads the
    // frame count from the engine instead of printing the planned one.
    for (int64_t i = 0; i < frames && !eng.quitRequested(); ++i) eng.RunFrame(dt);
    const double wallMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();

    nlohmann::json out = {{"scene", eng.activeScene().name()},
                          {"frames", eng.time().frameCount},
                          {"game_seconds", eng.time().time},
                          {"real_seconds", eng.time().unscaledTime},
                          {"wall_ms", wallMs}};
    std::printf("%s\n", out.dump().c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    app::UseNativeContentFolder();
    CLI::App app{"Airlift headless runner"};
    std::string logLevel = "warn";
    app.add_option("--log", logLevel, "log level (trace, debug, info, warn, error, off)");
    // Exactly one subcommand must be given, so one of the parsed() tests below holds after a
    // successful parse.
    app.require_subcommand(1);

    RunOptions run;
    auto* runCmd = app.add_subcommand("run", "step a scene with a fixed frame time");
    runCmd->add_option("--scene", run.scene, "scene to load")->capture_default_str();
    // 0 s runs no frame: the start-up alone, for timing it.
    runCmd->add_option("--seconds", run.seconds, "real seconds to simulate")
        ->capture_default_str()
        ->check(app::Within(0, 86400));
    runCmd->add_option("--fps", run.fps, "frames per second")
        ->capture_default_str()
        ->check(app::Within(1, 1000));
    auto* dataDir = runCmd
                        ->add_option("--data-dir", run.dataDir,
                                     "folder of the preference store; alone: the user's data folder "
                                     "(default: in memory unless AIRLIFT_DATA_DIR is set)")
                        ->expected(0, 1);

    std::string script;
    auto* driveCmd = app.add_subcommand("drive", "run a script of commands and checks against the game");
    driveCmd->add_option("script", script, "the script file")->required();

    MissionArgs mission;
    auto* missionCmd = AddMissionCommand(app, mission);

    CampaignArgs campaign;
    auto* campaignCmd = AddCampaignCommand(app, campaign);

    // This looks at the raw arguments, so it has to come before the parser's own handling of them.
    if (app::EmptyDataDirGiven(argc, argv)) return 2;
    // The macro returns from main on a parse error and also after printing the help, so nothing
    // below runs in those cases.
    CLI11_PARSE(app, argc, argv);
    engine::SetLogLevel(logLevel);
    // The count is known only after the parse, and is above zero even when the option came without
    // a value.
    run.dataDirGiven = dataDir->count() > 0;
    // Commands load the game's data as they run, so the whole dispatch sits inside the try. Only
    // DataError is turned into exit code 2 here; other exceptions pass through.
    try {
        if (runCmd->parsed()) return RunScene(run);
        if (driveCmd->parsed()) return DriveScript(script);
        if (campaignCmd->parsed()) return RunCampaign(campaign);
        if (missionCmd->parsed())
            return RunMission(mission, OpenPrefs(mission.dataDir, mission.dataDirOption->count() > 0));
    } catch (const engine::DataError& e) {
        // Bad designer data stops start-up with the file and field at fault.
        std::fprintf(stderr, "airlift-sim: %s\n", e.what());
        return 2;
    }
    return 0;
}
