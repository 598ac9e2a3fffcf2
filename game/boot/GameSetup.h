#pragma once
// The game's one start-up. The desktop game, the browser game, the headless runner and every test or
// benchmark that plays the game build it here, so they all run the same steps in the same order:
//
//   content folder -> shared content (clips, mission data: bad data stops here) -> store -> physics
//   -> gameplay seed -> services -> remote settings and ads (when asked) -> scenes and the fallback
//   -> the platform's devices (window, renderer, sound, its subsystems) -> the app's subsystems.
//
// The platform says where things live and what draws and plays sound; this decides the order and
// owns what it made. SelectMission() and Start() then pick the mission and load the first scene.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/SimAdNetwork.h"
#include "engine/core/Engine.h"

namespace engine {
class PhysicsWorld;
class PreferenceStore;
class WebOpener;
class AppServices;
}  // namespace engine

namespace game {

class SimulatedAds;

/// The ad network a run plays against.
enum class AdsChoice : uint8_t {
    None,       // counted runs, the tour, the autopilot, tests: reproducible without ads
    Simulated,  // the local, simulated network of data/ads.json
};

/// What the platform brings.
struct PlatformPieces {
    /// Folder of the designer data; empty keeps the one already named.
    std::filesystem::path contentFolder;
    /// The player's store; null gives a fresh one in memory.
    std::unique_ptr<engine::PreferenceStore> store;
    /// Opens the platform's devices on the engine (window and renderer, sound, input) and adds its
    /// subsystems; false when the game cannot run here. Empty: nothing is drawn or heard.
    std::function<bool(engine::Engine&)> openDevices;
    /// Takes down what openDevices made, first thing when the game is taken down.
    std::function<void(engine::Engine&)> closeDevices;
    /// Installed while the game lives; null installs none.
    engine::WebOpener* webOpener = nullptr;
    engine::AppServices* appServices = nullptr;
};

/// What the app asks for.
struct GameOptions {
    /// The scene Start() loads; checked before the devices open. Empty: the app loads scenes itself.
    std::string startScene;
    /// Seeds the gameplay random numbers.
    uint64_t seed = 1;
    AdsChoice ads = AdsChoice::None;
    /// With simulated ads: turns the network settings of data/ads.json into the ones to run (a
    /// driven run steps a network that always fills). Empty runs the file's settings.
    std::function<engine::ads::SimSettings(engine::ads::SimSettings)> adNetwork;
    /// Scene loaded instead of an unknown one; empty keeps the current scene.
    std::string fallbackScene;
    /// Added after the platform's, in order, and removed at the end (not owned).
    std::vector<engine::Subsystem*> subsystems;
};

class GameSetup {
  public:
    enum class Status : uint8_t { Ready, UnknownStartScene, NoDevices };

    /// Runs the start-up. Throws engine::DataError when the designer data is bad; stops early, with
    /// a status saying why, when the start scene does not exist or the platform's devices do not open.
    GameSetup(PlatformPieces platform, GameOptions options);
    GameSetup(const GameSetup&) = delete;
    GameSetup& operator=(const GameSetup&) = delete;
    ~GameSetup();

    Status status() const { return status_; }
    engine::Engine& engine() { return engine_; }
    engine::PhysicsWorld& physics() { return *physics_; }

    /// Selects the mission a "GamePlay" scene plays (the menus select it in play).
    void SelectMission(int mode, int level);
    /// Loads the start scene now.
    void Start();

  private:
    std::unique_ptr<SimulatedAds> ads_;  // outlives the engine, whose objects may still ask for ads
    engine::Engine engine_;              // destroyed after everything below
    std::unique_ptr<engine::PhysicsWorld> physics_;
    std::function<void(engine::Engine&)> closeDevices_;
    std::vector<engine::Subsystem*> subsystems_;
    std::string startScene_;
    engine::WebOpener* webOpener_ = nullptr;
    engine::AppServices* appServices_ = nullptr;
    Status status_ = Status::NoDevices;
};

/// Loads what every engine of the process shares (the synthesised clips, the mission data) from
/// the content folder. Throws engine::DataError on bad data; GameSetup calls it first.
void LoadSharedContent();

}  // namespace game
