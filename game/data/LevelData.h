#pragma once
// The mission levels, loaded and validated once at start-up from data/levels.json.
//
// A level is a countdown, an ordered task list and what stands around it: the destination, green
// pointer rings, stars, hurdles, checkpoint gates, traffic, soldier groups and the two scripted-view
// cameras. Positions are world metres with the base pad at the origin; zone positions are ground
// points, rings, stars and gates give their centre.
//
// Beyond field types and ranges the loader checks that a level can be finished: the destination is
// only shown by a filled parking zone's script or by soldiers leaving a landing circle, so every task
// list ends with a parking zone and its boarding zone, or with a landing circle; a parking zone
// advances the task counter again while the helicopter is held in it, so it is always followed by
// its boarding zone; and nothing the helicopter must reach lies inside a hurdle.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace game {

/// Task zones, each known to the contact handling by one object name (or tag, for boarding).
enum class TaskKind { Paint, Boarding, Lifter, Oil, Washing, Circle };

/// "YellowRing_Paint", "RingTask", "YellowRing_Lifter", "YellowRing_Oil", "YellowRing_Washing", "Circle".
std::string_view TaskZoneName(TaskKind kind);

struct TaskData {
    TaskKind kind = TaskKind::Lifter;
    /// Ground point under the zone.
    engine::Vec3 at{0};
};

/// A ring, star or gate position with the direction it faces (degrees about Y).
struct Placement {
    engine::Vec3 at{0};
    float yaw = 0;
};

struct HurdleData {
    /// Centre of the footprint on the ground.
    engine::Vec3 at{0};
    engine::Vec3 size{1};
    float yaw = 0;
    /// A trigger hurdle offers the crash popup; a solid one ends the mission on impact.
    bool trigger = false;
};

struct TrafficData {
    /// Road waypoints on the ground, driven in a loop.
    std::vector<engine::Vec3> path;
    float speed = 6;
    int cars = 1;
};

struct SoldierCounts {
    /// Shown walking to the helicopter in the boarding view, and waiting in the boarding zone.
    int boarding = 0;
    /// Shown leaving the helicopter at the destination.
    int leaving = 0;
    /// Get out at the landing circle and walk to the destination.
    int landing = 0;
};

struct LevelData {
    std::string name;
    float time = 100;
    int TotalNoTask = 0;
    std::vector<TaskData> tasks;
    engine::Vec3 destination{0};
    std::vector<Placement> pointers;
    std::vector<Placement> stars;
    std::vector<HurdleData> hurdles;
    std::vector<Placement> checkpoints;
    std::vector<TrafficData> traffic;
    SoldierCounts soldiers;
    /// Camera positions of the boarding view and the destination view; each looks at its zone.
    engine::Vec3 boardingView{0}, destinationView{0};
    int levelCash = 0;
    int levelXp = 0;

    /// The level ends with soldiers walking from a landing circle to the destination.
    bool endsAtCircle() const { return !tasks.empty() && tasks.back().kind == TaskKind::Circle; }
};

/// Entries of the level list: ten per mode block, so three modes of twenty levels need 40.
inline constexpr int kLevelEntries = 40;
/// Half extent of the play area, metres from the base pad.
inline constexpr float kPlayArea = 300;
/// Highest ring, star or gate centre: well under the lowest lift ceiling of the hangar.
inline constexpr float kHighestMarker = 24;
/// Soldiers walk at most this far from a landing circle to the destination.
inline constexpr float kLongestSoldierWalk = 40;

/// Index into the level list of mode m, level l: (m - 1) x 10 + l - 1.
constexpr int LevelIndex(int mode, int level) {
    return (mode - 1) * 10 + level - 1;
}

/// Throws engine::DataError naming the file and the field of the first fault.
std::vector<LevelData> LoadLevels(const std::filesystem::path& file);

}  // namespace game
