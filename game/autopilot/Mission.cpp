/*
 * Plays one mission without a player and reports how it went. PlayMission resets the run, stores
 * the selection, loads the gameplay scene and adds a Pilot, which does the flying while the loop
 * here only advances frames and watches the two end screens. The result then sets three views of
 * the pickups side by side: what the level data offers, what the pilot sighted and flew through,
 * and what the mission counted. Shortfall turns the differences between them into text.
 */
#include "game/autopilot/Mission.h"

#include <fmt/format.h>
#include <chrono>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RunState.h"
#include "engine/store/PreferenceStore.h"
#include "game/autopilot/Pilot.h"
#include "game/core/Names.h"
#include "game/core/PrefKeys.h"
#include "game/core/UIController.h"
#include "game/menus/VehicleSelection.h"
#include "game/mission/CheckpointController.h"
#include "game/mission/Level.h"
#include "game/mission/LevelManager.h"
#include "game/mission/MissionNames.h"
#include "game/mission/UIManager.h"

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
    engine.FindGameObjectsWithTag(names::tags::Star, stars);
    return static_cast<int>(stars.size());
}

/// "stars: collected 0 of the 1 flown through; " and the like, for one kind.
void Compare(std::string& out, const char* kind, int offered, int sighted, int flown, int collected) {
    // A sighting mismatch is reported in either direction, but collecting more than was flown
    // through is not: the pilot marks only pickups on its route, so others may be taken by chance.
    if (sighted != offered)
        out += fmt::format("{}: the level offers {} but the scene shows {}; ", kind, offered, sighted);
    if (collected < flown)
        out += fmt::format("{}: collected {} of the {} flown through; ", kind, collected, flown);
}

}  // namespace

std::string MissionResult::Shortfall() const {
    std::string out;
    Compare(out, "rings", offered.rings, sighted.rings, flownThrough.rings, rings);
    Compare(out, "stars", offered.stars, sighted.stars, flownThrough.stars, stars);
    Compare(out, "gates", offered.gates, sighted.gates, flownThrough.gates, gates);
    // Each clause ends in "; ", so the last two characters go; with no clause the text stays
    // empty.
    if (out.size() >= 2) out.resize(out.size() - 2);
    return out;
}

MissionResult PlayMission(engine::Engine& engine, const std::vector<LevelData>& levels,
                          const MissionOptions& options) {
    engine::RunState::ResetAll();
    UIController::SelectedMissionMode = options.mode;
    UIController::SelectedLevel = options.level;
    engine::PreferenceStore& prefs = engine.prefs();
    // The choice is written to the store and not put back afterwards.
    if (options.helicopter >= 0) {
        // As the hangar does when the player picks a helicopter.
        prefs.SetInt(keys::SelectedVehicle, options.helicopter);
        VehicleSelection::Counter = options.helicopter;
    }
    // Taken before the scene loads, so a store that already holds totals still yields only this
    // mission's gains.
    const int cashBefore = prefs.GetInt(keys::TotalScore);
    const int xpBefore = prefs.GetInt(keys::LevelXps);

    MissionResult result;
    const auto wallStart = std::chrono::steady_clock::now();
    const double gameStart = engine.time().time;
    engine.LoadSceneNow(names::scenes::GamePlay);
    auto* manager = engine.FindObjectOfType<LevelManager>();
    auto* hud = engine.FindObjectOfType<UIManager>();
    // On this path mode and level stay 0 and won stays false.
    if (!manager || !manager->currlevel || !hud) {
        engine::Log().error("mission: the GamePlay scene has no level manager, level or HUD");
        return result;
    }
    result.mode = UIController::SelectedMissionMode;
    result.level = UIController::SelectedLevel;
    result.helicopter = manager->carIndex();
    const Pilot& pilot = engine.CreateObject(std::string(names::objects::Autopilot)).AddComponent<Pilot>();
    const int starsBefore = StarsLeft(engine);
    // With the clock at 5 and a countdown of 120, the loop gives up at 155.
    const double giveUp = engine.time().time + manager->currlevel->time + kGraceSeconds;

    // Negative until the win screen shows. It is then set to 3 and lowered in that same pass, so
    // two more frames run before it reaches 0 and ends the loop.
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
    // A win keeps the time at which its screen appeared, without the settling frames.
    if (!result.won) result.gameSeconds = engine.time().time - gameStart;
    result.wallMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count();
    result.rings = UIManager::RingCrossingCounter;
    result.stars = starsBefore - StarsLeft(engine);
    if (const auto* gates = engine.FindObjectOfType<CheckpointController>()) result.gates = gates->passed();
    // A negative index becomes a huge size_t, so the one bound check rejects it too and offered
    // stays at zero.
    const auto index = static_cast<size_t>(LevelIndex(result.mode, result.level));
    if (index < levels.size()) {
        const LevelData& data = levels[index];
        result.offered = {static_cast<int>(data.pointers.size()), static_cast<int>(data.stars.size()),
                          static_cast<int>(data.checkpoints.size())};
    }
    result.sighted = pilot.Sighted();
    result.flownThrough = pilot.FlownThrough();
    // Read after the settling frames, so that the payout is included.
    result.cash = prefs.GetInt(keys::TotalScore) - cashBefore;
    result.xp = prefs.GetInt(keys::LevelXps) - xpBefore;
    return result;
}

}  // namespace game
