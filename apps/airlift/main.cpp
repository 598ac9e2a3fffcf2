// airlift: the desktop game. Opens the window, starts the first scene and runs the frame loop until
// the window closes; with --frames and --screenshot it renders a fixed number of frames (also with
// SDL_VIDEODRIVER=offscreen and no display) and writes what the last one showed.
#include <CLI/CLI.hpp>

#include <chrono>
#include <memory>
#include <string>

#include "apps/airlift/Tour.h"
#include "apps/common/HeadlessGame.h"
#include "apps/common/KeyboardButtons.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/DataReader.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/DataDir.h"
#include "engine/store/PreferenceStore.h"
#include "game/autopilot/Pilot.h"
#include "game/core/UIController.h"
#include "game/scenes/Scenes.h"
#include "platform/sdl/Desktop.h"

namespace {

// The scene a run starts in and falls back to when a load names a scene that does not exist. Until
// the menus exist the game opens straight into mode 1, level 1, as a first run does.
constexpr const char* kStartScene = "GamePlay";
constexpr double kFixedFrame = 1.0 / 60.0;
constexpr double kFrameRate = 60.0;

struct Options {
    std::string scene = kStartScene;
    int frames = 0;  // 0: run until the window closes
    std::string screenshot;
    std::string tour;  // folder of the screen tour's pictures
    bool autopilot = false;
    int mode = 1, level = 1;
    std::string dataDir;
    platform::sdl::WindowOptions window;
};

// Puts the autopilot into every mission scene that loads, so a viewer can watch it fly.
class AutopilotInstaller final : public engine::Subsystem {
  public:
    void SceneLoaded(engine::Engine& eng, engine::Scene& scene) override {
        if (scene.name() == "GamePlay") eng.CreateObject("Autopilot").AddComponent<game::Pilot>();
    }
};

// The game keeps progress in the user's data folder (or --data-dir, AIRLIFT_DATA_DIR).
std::unique_ptr<engine::PreferenceStore> OpenPrefs(const std::string& dataDir) {
    const auto dir = engine::ResolveDataDir(engine::DataDirSourcesFromEnvironment(dataDir));
    if (dir.empty()) {
        engine::Log().warn("no folder for saved progress (HOME is not set); this run keeps it in memory");
        return engine::PreferenceStore::InMemory();
    }
    return engine::PreferenceStore::Open(engine::PrefsFile(dir));
}

int Run(const Options& opt) {
    AutopilotInstaller autopilot;  // these two outlive the engine that calls them
    app::KeyboardButtons keyboard;
    engine::Engine eng;
    // The tour starts from a fresh store, as a new player does.
    eng.SetPrefs(opt.tour.empty() ? OpenPrefs(opt.dataDir) : engine::PreferenceStore::InMemory());
    engine::PhysicsWorld physics(eng);
    // Counted runs are reproducible; play is not.
    engine::GameRandom().Seed(
        opt.frames > 0 || !opt.tour.empty()
            ? 1
            : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    try {
        app::LoadSharedContent();
    } catch (const engine::DataError& e) {
        engine::Log().error("{}", e.what());
        return 2;
    }
    game::RegisterScenes(eng);
    eng.SetFallbackScene(kStartScene);
    auto desktop = platform::sdl::Desktop::Open(eng, {opt.window});
    if (!desktop) return 1;
    if (opt.autopilot)
        eng.AddSubsystem(&autopilot);
    else
        eng.AddSubsystem(&keyboard);
    // What the level selection will choose once the menus exist.
    game::UIController::SelectedMissionMode = opt.mode;
    game::UIController::SelectedLevel = opt.level;
    if (!opt.tour.empty()) {
        const int failures = app::RunTour(eng, *desktop, opt.tour);
        eng.Quit();
        return failures == 0 ? 0 : 1;
    }
    eng.LoadSceneNow(eng.HasScene(opt.scene) ? opt.scene : kStartScene);

    // Counted runs step a fixed 1/60 s so a screenshot shows the same moment on every machine.
    engine::SteadyClock clock;
    for (int frame = 1; !eng.quitRequested(); ++frame) {
        if (opt.frames > 0)
            eng.RunFrame(kFixedFrame);
        else
            eng.RunFrame(clock);
        if (opt.frames > 0 && frame >= opt.frames) {
            const bool saved =
                opt.screenshot.empty() || platform::sdl::WritePng(desktop->ReadFrame(), opt.screenshot);
            eng.Quit();
            return saved ? 0 : 1;
        }
        desktop->Present(opt.frames == 0 ? kFrameRate : 0);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Airlift"};
    Options opt;
    std::string logLevel = "info";
    app.add_option("--scene", opt.scene, "scene to start in")->capture_default_str();
    app.add_option("--frames", opt.frames, "render this many frames (1/60 s each), then quit")
        ->check(CLI::PositiveNumber);
    app.add_option("--screenshot", opt.screenshot, "write the last frame to this PNG file")
        ->needs("--frames");
    app.add_option("--tour", opt.tour, "walk every screen, write one PNG each into this folder, check them")
        ->excludes("--frames");
    app.add_flag("--autopilot", opt.autopilot, "let the autopilot fly the mission");
    app.add_option("--mode", opt.mode, "mission mode")->capture_default_str()->check(CLI::Range(1, 3));
    app.add_option("--level", opt.level, "level of the mode")
        ->capture_default_str()
        ->check(CLI::Range(1, 20));
    app.add_option("--width", opt.window.width, "window width")->capture_default_str();
    app.add_option("--height", opt.window.height, "window height")->capture_default_str();
    app.add_flag("--fullscreen", opt.window.fullscreen, "start fullscreen (F11 switches)");
    app.add_option("--data-dir", opt.dataDir,
                   "folder of the saved progress (default: the user's data folder)");
    app.add_option("--log", logLevel, "log level (trace, debug, info, warn, error, off)")
        ->capture_default_str();
    CLI11_PARSE(app, argc, argv);
    engine::SetLogLevel(logLevel);
    if (opt.scene != kStartScene && opt.frames == 0) engine::Log().info("starting in scene '{}'", opt.scene);
    return Run(opt);
}
