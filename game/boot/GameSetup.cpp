/*
 * Builds a playable engine in the constructor and takes it down in the destructor. The constructor
 * loads the process-wide data, then gives engine_ its store, physics, scenes and devices,
 * returning early with status_ short of Ready when the start scene or the devices fail. So
 * status() has to be checked before Start(), which loads the scene at once. SelectMission() writes
 * statics of UIController, not state of this object.
 */
#include "game/boot/GameSetup.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/data/ContentFolder.h"
#include "engine/data/DataReader.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/services/AppServices.h"
#include "engine/services/WebOpener.h"
#include "engine/store/PreferenceStore.h"
#include "game/core/UIController.h"
#include "game/data/GameData.h"
#include "game/data/SoundData.h"
#include "game/menus/MenuData.h"
#include "game/rewards/RewardsData.h"
#include "game/scenes/AdsBuilder.h"
#include "game/scenes/GamePlayData.h"
#include "game/scenes/Scenes.h"

namespace game {

void LoadSharedContent() {
    // Clips are process-wide and take a few tens of milliseconds to synthesise: once per run.
    static const bool loaded = [] {
        // If this throws, loaded stays uninitialised, so the next call tries again instead of
        // skipping the clips.
        LoadSounds(DataFolder() / "sounds.json");
        return true;
    }();
    (void)loaded;
    // The mission's designer data is checked before any scene loads: bad data stops start-up.
    GamePlayData::Shared();
    MenuData::Shared();
    RewardsData::Shared();
}

GameSetup::GameSetup(PlatformPieces platform, GameOptions options)
    : closeDevices_(std::move(platform.closeDevices)),
      subsystems_(std::move(options.subsystems)),
      startScene_(std::move(options.startScene)),
      webOpener_(platform.webOpener),
      appServices_(platform.appServices) {
    if (!platform.contentFolder.empty()) engine::SetContentFolder(platform.contentFolder);
    LoadSharedContent();
    engine_.SetPrefs(platform.store ? std::move(platform.store) : engine::PreferenceStore::InMemory());
    physics_ = std::make_unique<engine::PhysicsWorld>(engine_);
    engine::GameRandom().Seed(options.seed);
    if (webOpener_) engine::WebOpener::Install(webOpener_);
    if (appServices_) engine::AppServices::Install(appServices_);
    if (options.ads == AdsChoice::Simulated) {
        LoadRemoteSettings();
        // Bad ad data is not fatal here, unlike bad mission data: the error is logged, ads_ stays
        // null and start-up goes on.
        try {
            const AdsConfig& config = AdsConfig::Shared();
            ads_ = options.adNetwork
                       ? std::make_unique<SimulatedAds>(engine_, config, options.adNetwork(config.simulation))
                       : std::make_unique<SimulatedAds>(engine_, config);
        } catch (const engine::DataError& e) {
            engine::Log().error("{}; playing without ads", e.what());
        }
    }
    RegisterScenes(engine_);
    engine_.SetFallbackScene(std::move(options.fallbackScene));
    // Comes after RegisterScenes(), because the name is looked up among the engine's scenes.
    if (!startScene_.empty() && !engine_.HasScene(startScene_)) {
        status_ = Status::UnknownStartScene;
        return;
    }
    // A false result leaves status_ at its initial NoDevices; an empty openDevices counts as
    // success.
    if (platform.openDevices && !platform.openDevices(engine_)) return;
    for (engine::Subsystem* s : subsystems_) engine_.AddSubsystem(s);
    status_ = Status::Ready;
}

// Runs after an early stop too, so closeDevices_ is called even when openDevices failed or was
// never reached.
GameSetup::~GameSetup() {
    for (engine::Subsystem* s : subsystems_) engine_.RemoveSubsystem(s);
    if (closeDevices_) closeDevices_(engine_);
    // Uninstalls only its own pointer, so services installed since by another setup stay in place.
    if (appServices_ && engine::AppServices::Installed() == appServices_)
        engine::AppServices::Install(nullptr);
    if (webOpener_ && engine::WebOpener::Installed() == webOpener_) engine::WebOpener::Install(nullptr);
    physics_.reset();
}

void GameSetup::SelectMission(int mode, int level) {
    UIController::SelectedMissionMode = mode;
    UIController::SelectedLevel = level;
}

void GameSetup::Start() {
    engine_.LoadSceneNow(startScene_);
}

}  // namespace game
