#pragma once
// One mission played by the autopilot from start to outcome, on an engine already set up with the
// game's scenes, a physics world and a preference store (fresh or the player's).
#include <cstdint>
#include <string>
#include <vector>

#include "game/autopilot/Pilot.h"
#include "game/data/LevelData.h"

namespace engine {
class Engine;
}

namespace game {

struct MissionOptions {
    int mode = 1;
    int level = 1;
    /// Hangar index to fly; -1 flies the one the store has selected.
    int helicopter = -1;
    double frameSeconds = 1.0 / 60.0;
};

struct MissionResult {
    /// What was played: the level manager may have fallen back from a selection outside its lists.
    int mode = 0, level = 0, helicopter = 0;
    bool won = false;
    double gameSeconds = 0;
    double wallMs = 0;
    /// Collected by the helicopter, as the mission counted them.
    int rings = 0;
    int stars = 0;
    int gates = 0;
    /// What the level's data puts in the level, what the autopilot found in the scene, and what it
    /// planned into its route and flew through.
    PickupCounts offered, sighted, flownThrough;
    /// Added to "TotalScore" and to "LevelXps" by the mission.
    int cash = 0;
    int xp = 0;
    /// Empty when every pickup the level offers was seen and every one flown through was collected;
    /// else what fell short (a mission that collects less than it flew through is a fault).
    std::string Shortfall() const;
};

/// Starts the run over (run-wide statics back to their start values), selects the mission and plays
/// it until the level-complete or the game-over screen shows, or the countdown and a grace have run out.
/// `levels` is the level list the "GamePlay" scene is built from: what each level offers is read there.
MissionResult PlayMission(engine::Engine& engine, const std::vector<LevelData>& levels,
                          const MissionOptions& options);

}  // namespace game
