// airlift: the desktop game. Opens the window, starts the first scene and runs the frame loop until
// the window closes; with --frames and --screenshot it renders a fixed number of frames (also with
// SDL_VIDEODRIVER=offscreen and no display) and writes what the last one showed.
#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "apps/airlift/DesktopDrive.h"
#include "apps/airlift/Tour.h"
#include "apps/common/ArgChecks.h"
#include "apps/common/DataDirOption.h"
#include "apps/common/HeadlessGame.h"
#include "apps/common/KeyboardButtons.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/DataReader.h"
#include "engine/store/DataDir.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/UISystem.h"
#include "game/autopilot/Pilot.h"
#include "game/boot/GameSetup.h"
#include "game/core/Names.h"
#include "platform/headless/NativeContent.h"
#include "platform/sdl/Desktop.h"
#include "platform/sdl/DesktopServices.h"

namespace {

// The scene a run starts in and falls back to when a load names a scene that does not exist.
constexpr const char* kStartScene = game::names::scenes::Splash.data();
// What the platform calls this application; the store's rating page is built from it.
constexpr const char* kApplicationId = "org.airlift.game";
constexpr double kFixedFrame = 1.0 / 60.0;
constexpr double kFrameRate = 60.0;
// Longest counted run: about 46 hours of game time at 1/60 s.
constexpr int kMostFrames = 10000000;
constexpr int kLargestWindow = 16384;
/// Frames from one --press to the next: a click, then time for what it opens to settle.
constexpr int kFramesPerPress = 20;

struct Options {
    std::string scene = kStartScene;
    int frames = 0;  // 0: run until the window closes
    std::string screenshot;
    /// Buttons clicked in order in a counted run, the first after the menu's arrival cover.
    std::vector<std::string> presses;
    std::string tour;   // folder of the screen tour's pictures
    std::string drive;  // a driver script run in the window
    bool autopilot = false;
    int mode = 1, level = 1;
    std::string dataDir;
    platform::sdl::WindowOptions window;
};

// Puts the autopilot into every mission scene that loads, so a viewer can watch it fly.
class AutopilotInstaller final : public engine::Subsystem {
  public:
    void SceneLoaded(engine::Engine& eng, engine::Scene& scene) override {
        if (scene.name() == game::names::scenes::GamePlay)
            eng.CreateObject(std::string(game::names::objects::Autopilot)).AddComponent<game::Pilot>();
    }
};

// The game keeps progress in the user's data folder (or --data-dir, AIRLIFT_DATA_DIR).
std::unique_ptr<engine::PreferenceStore> OpenPrefs(const std::string& dataDir) {
    const auto dir = engine::ResolveDataDir(platform::headless::DataDirSourcesFromEnvironment(dataDir));
    if (dir.empty()) {
        engine::Log().warn("no folder for saved progress (HOME is not set); this run keeps it in memory");
        return engine::PreferenceStore::InMemory();
    }
    return engine::PreferenceStore::Open(engine::PrefsFile(dir));
}

// Clicks the --press buttons in order, each as a touch at its centre would, as soon as it can be
// clicked (a button under the menu's arrival cover or on a screen still to come waits), and the
// next one a little later.
class Presser {
  public:
    explicit Presser(const std::vector<std::string>& names) : names_(names) {}
    void Frame(engine::Engine& eng, int frame) {
        if (next_ >= names_.size() || frame < due_) return;
        engine::GameObject* obj = eng.Find(names_[next_]);
        if (!obj || !eng.ui().Click(*obj)) return;
        engine::Log().info("pressed {} at frame {}", names_[next_], frame);
        ++next_;
        due_ = frame + kFramesPerPress;
    }
    void ReportLeft() const {
        for (size_t i = next_; i < names_.size(); ++i)
            engine::Log().warn("--press {}: never clickable", names_[i]);
    }

  private:
    const std::vector<std::string>& names_;
    size_t next_ = 0;
    int due_ = 0;
};

int Run(const Options& opt) {
    AutopilotInstaller autopilot;  // these outlive the game that calls them
    app::KeyboardButtons keyboard(/*legend=*/true);
    platform::sdl::DesktopWebOpener web;
    platform::sdl::DesktopServices services(kApplicationId);
    std::unique_ptr<platform::sdl::Desktop> desktop;
    // The tour and a driven run start from a fresh store, as a new player does.
    const bool scripted = !opt.tour.empty() || !opt.drive.empty();
    const bool counted = opt.frames > 0 || scripted;

    game::PlatformPieces pieces =
        app::NativePieces(scripted ? engine::PreferenceStore::InMemory() : OpenPrefs(opt.dataDir));
    pieces.openDevices = [&](engine::Engine& eng) {
        desktop = platform::sdl::Desktop::Open(eng, {opt.window});
        return desktop != nullptr;
    };
    pieces.closeDevices = [&](engine::Engine&) { desktop.reset(); };
    pieces.webOpener = &web;
    pieces.appServices = &services;
    game::GameOptions options;
    // Counted runs are reproducible; play is not.
    options.seed =
        counted ? 1 : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    // Interactive play runs against the local ad network; counted runs, the tour and the autopilot
    // stay reproducible without ads.
    options.ads = opt.frames == 0 && !opt.autopilot && opt.tour.empty() ? game::AdsChoice::Simulated
                                                                        : game::AdsChoice::None;
    // A driven run's network is stepped and always fills, so its checks never hang on a draw.
    if (!opt.drive.empty()) options.adNetwork = app::DrivenAdNetwork;
    options.startScene = opt.scene;
    options.fallbackScene = kStartScene;
    options.subsystems = {opt.autopilot ? static_cast<engine::Subsystem*>(&autopilot) : &keyboard};

    std::unique_ptr<game::GameSetup> game;
    try {
        game = std::make_unique<game::GameSetup>(std::move(pieces), std::move(options));
    } catch (const engine::DataError& e) {
        // On stderr whatever the log level: the run stops here, and the line says why.
        std::fprintf(stderr, "airlift: %s\n", e.what());
        return 2;
    }
    if (game->status() == game::GameSetup::Status::UnknownStartScene) {
        std::fprintf(stderr, "airlift: --scene: no scene named '%s'\n", opt.scene.c_str());
        return 2;
    }
    if (game->status() != game::GameSetup::Status::Ready) return 1;
    engine::Engine& eng = game->engine();
    if (opt.scene != kStartScene && opt.frames == 0) engine::Log().info("starting in scene '{}'", opt.scene);
    // A mission started from the command line (--scene GamePlay) plays this mode and level.
    game->SelectMission(opt.mode, opt.level);
    if (!opt.tour.empty()) {
        const int failures = app::RunTour(eng, *desktop, opt.tour);
        eng.Quit();
        return failures == 0 ? 0 : 1;
    }
    if (!opt.drive.empty()) {
        const int code = app::RunDesktopScript(eng, *desktop, opt.drive);
        eng.Quit();
        return code;
    }
    game->Start();

    // Counted runs step a fixed 1/60 s so a screenshot shows the same moment on every machine.
    engine::SteadyClock clock;
    Presser presser(opt.presses);
    for (int frame = 1; !eng.quitRequested(); ++frame) {
        if (opt.frames > 0)
            eng.RunFrame(kFixedFrame);
        else
            eng.RunFrame(clock);
        presser.Frame(eng, frame);
        if (opt.frames > 0 && frame >= opt.frames) {
            presser.ReportLeft();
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
        ->check(CLI::Range(1, kMostFrames));
    app.add_option("--screenshot", opt.screenshot, "write the last frame to this PNG file")
        ->needs("--frames");
    app.add_option("--press", opt.presses,
                   "in a counted run, click these buttons by name in order, each once it can be clicked")
        ->needs("--frames");
    app.add_option("--tour", opt.tour, "walk every screen, write one PNG each into this folder, check them")
        ->excludes("--frames");
    app.add_option("--drive", opt.drive, "run a driver script against the game in its window, then quit")
        ->excludes("--frames")
        ->excludes("--tour");
    app.add_flag("--autopilot", opt.autopilot, "let the autopilot fly the mission");
    app.add_option("--mode", opt.mode, "mission mode")->capture_default_str()->check(CLI::Range(1, 3));
    app.add_option("--level", opt.level, "level of the mode")
        ->capture_default_str()
        ->check(CLI::Range(1, 20));
    app.add_option("--width", opt.window.width, "window width")
        ->capture_default_str()
        ->check(CLI::Range(1, kLargestWindow));
    app.add_option("--height", opt.window.height, "window height")
        ->capture_default_str()
        ->check(CLI::Range(1, kLargestWindow));
    app.add_flag("--fullscreen", opt.window.fullscreen, "start fullscreen (F11 switches)");
    app.add_option("--data-dir", opt.dataDir,
                   "folder of the saved progress (default: the user's data folder)");
    app.add_option("--log", logLevel, "log level (trace, debug, info, warn, error, off)")
        ->capture_default_str();
    if (app::EmptyDataDirGiven(argc, argv)) return 2;
    CLI11_PARSE(app, argc, argv);
    engine::SetLogLevel(logLevel);
    return Run(opt);
}
