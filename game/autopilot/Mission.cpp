#include "game/autopilot/Mission.h"

#include <chrono>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RunState.h"
#include "engine/store/PreferenceStore.h"
#include "game/autopilot/Pilot.h"
#include "game/core/PrefKeys.h"
#include "game/core/UIController.h"
#include "game/menus/VehicleSelection.h"
#include "game/mission/Level.h"
#include "game/mission/LevelManager.h"
#include "game/mission/UIManager.h"
#include "game/scenes/LevelBuilder.h"

namespace game {

namespace {

/// Game seconds past the countdown after which a mission that has not ended counts as lost.
constexpr double kGraceSeconds = 30;
/// Frames run after the level-complete screen shows, so it starts and pays.
constexpr int kSettleFrames = 3;

bool Shown(const engine::GameObject* screen) {
    return screen && screen->activeInHierarchy();
}

/// Stars the level still holds: each collected star removes its holder.
int StarsLeft(engine::Engine& engine) {
    std::vector<engine::GameObject*> stars;
    engine.FindGameObjectsWithTag(names::kStar, stars);
    return static_cast<int>(stars.size());
}

}  // namespace

std::string MissionResult::Json() const {
    const nlohmann::json j = {{"mode", mode},
                              {"level", level},
                              {"helicopter", helicopter},
                              {"outcome", won ? "won" : "lost"},
                              {"game_seconds", gameSeconds},
                              {"wall_ms", wallMs},
                              {"rings", rings},
                              {"stars", stars},
                              {"cash", cash},
                              {"xp", xp}};
    return j.dump();
}

MissionResult PlayMission(engine::Engine& engine, const MissionOptions& options) {
    engine::RunState::ResetAll();
    UIController::SelectedMissionMode = options.mode;
    UIController::SelectedLevel = options.level;
    engine::PreferenceStore& prefs = engine.prefs();
    if (options.helicopter >= 0) {
        // As the hangar does when the player picks a helicopter.
        prefs.SetInt(keys::SelectedVehicle, options.helicopter);
        VehicleSelection::Counter = options.helicopter;
    }
    const int cashBefore = prefs.GetInt(keys::TotalScore);
    const int xpBefore = prefs.GetInt(keys::LevelXps);

    MissionResult result;
    const auto wallStart = std::chrono::steady_clock::now();
    const double gameStart = engine.time().time;
    engine.LoadSceneNow("GamePlay");
    auto* manager = engine.FindObjectOfType<LevelManager>();
    auto* hud = engine.FindObjectOfType<UIManager>();
    if (!manager || !manager->currlevel || !hud) {
        engine::Log().error("mission: the GamePlay scene has no level manager, level or HUD");
        return result;
    }
    result.mode = UIController::SelectedMissionMode;
    result.level = UIController::SelectedLevel;
    result.helicopter = manager->carIndex();
    engine.CreateObject("Autopilot").AddComponent<Pilot>();
    const int starsBefore = StarsLeft(engine);
    const double giveUp = engine.time().time + manager->currlevel->time + kGraceSeconds;

    int settle = -1;
    while (settle != 0 && !Shown(hud->gameOver) && engine.time().time < giveUp) {
        engine.RunFrame(options.frameSeconds);
        if (settle < 0 && Shown(hud->levelComplete)) {
            result.won = true;
            result.gameSeconds = engine.time().time - gameStart;
            settle = kSettleFrames;
        }
        if (settle > 0) --settle;
    }
    if (!result.won) result.gameSeconds = engine.time().time - gameStart;
    result.wallMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count();
    result.rings = UIManager::RingCrossingCounter;
    result.stars = starsBefore - StarsLeft(engine);
    result.cash = prefs.GetInt(keys::TotalScore) - cashBefore;
    result.xp = prefs.GetInt(keys::LevelXps) - xpBefore;
    return result;
}

}  // namespace game
