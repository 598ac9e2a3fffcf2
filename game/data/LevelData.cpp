/*
 * Builds the level list from JSON and refuses a level whose parts contradict one another.
 * ReadLevel fills one LevelData field by field, using small readers that check each position and
 * size by itself. The checks on task order and hurdle distance come last because they compare
 * fields with each other. One name table serves both directions, from a kind's text in the file to
 * TaskKind and back. The first fault throws, so LoadLevels returns the full list or nothing.
 */
#include "game/data/LevelData.h"

#include <fmt/format.h>

#include <cmath>
#include <utility>

#include "engine/data/DataReader.h"
#include "game/core/Names.h"

namespace game {

using engine::DataReader;
using engine::Vec3;

namespace {

constexpr std::array<std::pair<TaskKind, std::string_view>, 6> kZoneNames{{
    {TaskKind::Paint, names::zones::YellowRing_Paint},
    {TaskKind::Boarding, names::zones::RingTask},
    {TaskKind::Lifter, names::zones::YellowRing_Lifter},
    {TaskKind::Oil, names::zones::YellowRing_Oil},
    {TaskKind::Washing, names::zones::YellowRing_Washing},
    {TaskKind::Circle, names::zones::Circle},
}};

// Bounds both TotalNoTask and the tasks array, so the two limits move together.
constexpr int kMostTasks = 16;
/// Hurdles keep this far from the base pad, so every take-off is clear.
constexpr float kBaseClearance = 20;
/// How far a zone's footprint reaches from its ground point.
constexpr float kZoneReach = 7;
/// Room around a ring, star or gate that the helicopter needs to pass it.
constexpr float kMarkerReach = 3;

// Names must match exactly. Nothing follows the final Fail, so the function depends on it
// throwing. Its message spells the kinds out by hand and needs extending along with kZoneNames.
TaskKind ReadKind(const DataReader& task) {
    const std::string name = task.String("kind");
    for (const auto& [kind, zone] : kZoneNames)
        if (name == zone) return kind;
    task.Fail(
        fmt::format("kind \"{}\" is not a zone kind (YellowRing_Paint, RingTask, YellowRing_Lifter, "
                    "YellowRing_Oil, YellowRing_Washing or Circle)",
                    name));
}

/// A position inside the play area with its height in [yMin, yMax].
Vec3 ReadPosition(const DataReader& r, const char* key, float yMin, float yMax) {
    const Vec3 v = r.Vec3At(key);
    // The edge counts as inside: x = 300 passes, x = 300.5 fails. Height has its own limits below.
    if (std::abs(v.x) > kPlayArea || std::abs(v.z) > kPlayArea)
        r.Fail(fmt::format("{} ({}, {}) lies outside the play area of +-{} m", key, v.x, v.z, kPlayArea));
    if (v.y < yMin || v.y > yMax)
        r.Fail(fmt::format("{} height {} must be between {} and {}", key, v.y, yMin, yMax));
    return v;
}

Vec3 ReadGround(const DataReader& r, const char* key) {
    return ReadPosition(r, key, 0, 10);
}

std::vector<Placement> ReadPlacements(const DataReader& level, const char* key, size_t maxCount) {
    std::vector<Placement> out;
    for (const DataReader& p : level.Array(key, 0, maxCount))
        out.push_back({ReadPosition(p, "at", 2, kHighestMarker), p.FloatOr("yaw", 0, -360, 360)});
    return out;
}

std::vector<HurdleData> ReadHurdles(const DataReader& level) {
    std::vector<HurdleData> out;
    for (const DataReader& h : level.Array("hurdles", 0, 40)) {
        HurdleData d;
        d.at = ReadGround(h, "at");
        d.size = h.Vec3At("size");
        // NearHurdle takes half of x and z as the reach from the centre, which makes sense only
        // for positive sizes. Height alone has an upper limit.
        if (d.size.x <= 0 || d.size.y <= 0 || d.size.z <= 0 || d.size.y > 60)
            h.Fail("size must be positive on every axis and at most 60 m tall");
        d.yaw = h.FloatOr("yaw", 0, -360, 360);
        d.trigger = h.Bool("trigger");
        out.push_back(d);
    }
    return out;
}

std::vector<TrafficData> ReadTraffic(const DataReader& level) {
    std::vector<TrafficData> out;
    for (const DataReader& t : level.Array("traffic", 0, 6)) {
        TrafficData d;
        for (const DataReader& p : t.Array("path", 2, 16)) d.path.push_back(ReadGround(p, "at"));
        d.speed = t.Float("speed", 1, 20);
        d.cars = t.Int("cars", 1, 4);
        out.push_back(std::move(d));
    }
    return out;
}

/// True when p lies within `reach` of the hurdle's box.
bool NearHurdle(const HurdleData& h, const Vec3& p, float reach) {
    // Example: a hurdle 20 m by 4 m across, turned 90 degrees, with a point 10 m away along x and
    // a reach of 3. The turn gives lx = 0 and lz = 10, and 10 exceeds 4 / 2 + 3 = 5, so the point
    // is clear. Unturned, lx = 10 is within 20 / 2 + 3 = 13 and the point is near.
    const float yaw = glm::radians(h.yaw);
    const Vec3 d = p - h.at;
    // Into the hurdle's own axes (a rotation about Y by -yaw).
    const float lx = d.x * std::cos(yaw) - d.z * std::sin(yaw);
    const float lz = d.x * std::sin(yaw) + d.z * std::cos(yaw);
    // The box grows by reach on each axis separately, so its corners stay square: diagonally
    // across the ground, a point up to about 1.41 times reach from a corner still counts as near.
    return std::abs(lx) <= h.size.x / 2 + reach && std::abs(lz) <= h.size.z / 2 + reach && d.y >= -reach &&
           d.y <= h.size.y + reach;
}

// Together these rules leave two shapes: any number of Lifter, Oil and Washing zones, even none,
// followed either by a Circle or by Paint and Boarding. tasks and d.tasks must run in parallel,
// because index i picks the entry to blame for a fault found in the data.
void CheckTaskOrder(const DataReader& level, const std::vector<DataReader>& tasks, const LevelData& d) {
    const size_t n = d.tasks.size();
    for (size_t i = 0; i < n; ++i) {
        const TaskKind kind = d.tasks[i].kind;
        const bool last = i + 1 == n;
        // The tests for the first and last position come before the neighbour is read, here and in
        // the next rule, so the index never leaves the list.
        if (kind == TaskKind::Boarding && (i == 0 || d.tasks[i - 1].kind != TaskKind::Paint))
            tasks[i].Fail("a boarding zone (RingTask) must directly follow its parking zone");
        if (kind == TaskKind::Paint && (last || d.tasks[i + 1].kind != TaskKind::Boarding))
            tasks[i].Fail("a parking zone must be followed by its boarding zone (RingTask)");
        // In a list of 5 the parking zone must have index 3, leaving index 4 for its boarding
        // zone.
        if (kind == TaskKind::Paint && i + 2 != n)
            tasks[i].Fail(
                "a parking zone, with its boarding zone, must end the task list: it shows the destination");
        if (kind == TaskKind::Circle && !last) tasks[i].Fail("a landing circle must be the last task");
    }
    // back() needs a non-empty list; ReadLevel ensures it by asking for at least one task.
    const TaskKind lastKind = d.tasks.back().kind;
    if (lastKind != TaskKind::Circle && lastKind != TaskKind::Boarding)
        level.Fail(
            "the last task must be a landing circle, or a parking zone with its boarding zone: nothing "
            "else shows the destination");
    if (d.endsAtCircle()) {
        const Vec3 circle = d.tasks.back().at;
        // Heights are dropped, so this is distance across the ground. From a circle at (100, 0,
        // 100), a destination at (124, 5, 132) is exactly 40 m away and passes; (130, 5, 140) is
        // 50 m away and fails.
        if (glm::distance(Vec3(circle.x, 0, circle.z), Vec3(d.destination.x, 0, d.destination.z)) >
            kLongestSoldierWalk)
            level.Fail(
                fmt::format("destination is more than {} m from the landing circle the soldiers walk from",
                            kLongestSoldierWalk));
        if (d.soldiers.landing < 1)
            level.Fail("soldiers.landing must be at least 1 for a landing-circle level");
    }
}

// Tests every hurdle against the pad and each zone, destination and marker. Traffic paths and
// camera positions are not compared with hurdles.
void CheckClearOfHurdles(const DataReader& level, const LevelData& d) {
    for (size_t h = 0; h < d.hurdles.size(); ++h) {
        const HurdleData& hurdle = d.hurdles[h];
        auto check = [&](const Vec3& p, float reach, const std::string& what) {
            if (NearHurdle(hurdle, p, reach))
                level.Fail(fmt::format("{} lies within {} m of hurdles[{}]", what, reach, h));
        };
        // The pad is the world origin, hence Vec3(0). An unturned hurdle 10 m wide in x needs its
        // centre more than 25 m away along x, unless it is clear along z.
        check(Vec3(0), kBaseClearance, "the base pad");
        for (size_t i = 0; i < d.tasks.size(); ++i)
            check(d.tasks[i].at, kZoneReach, fmt::format("tasks[{}]", i));
        check(d.destination, kZoneReach, "destination");
        for (size_t i = 0; i < d.pointers.size(); ++i)
            check(d.pointers[i].at, kMarkerReach, fmt::format("pointers[{}]", i));
        for (size_t i = 0; i < d.stars.size(); ++i)
            check(d.stars[i].at, kMarkerReach, fmt::format("stars[{}]", i));
        for (size_t i = 0; i < d.checkpoints.size(); ++i)
            check(d.checkpoints[i].at, kMarkerReach, fmt::format("checkpoints[{}]", i));
    }
}

LevelData ReadLevel(const DataReader& level) {
    LevelData d;
    d.name = level.String("name");
    d.time = level.Float("time", 1, 3600);
    d.TotalNoTask = level.Int("TotalNoTask", 1, kMostTasks);
    // The readers are kept after d.tasks is filled so that CheckTaskOrder can report a fault
    // against the entry that caused it.
    const std::vector<DataReader> tasks = level.Array("tasks", 1, kMostTasks);
    if (tasks.size() != static_cast<size_t>(d.TotalNoTask))
        level.Fail(fmt::format("tasks lists {} zones but TotalNoTask is {}: {}", tasks.size(), d.TotalNoTask,
                               tasks.size() < static_cast<size_t>(d.TotalNoTask)
                                   ? "the task counter would run past the list"
                                   : "the extra zones would never be played"));
    for (const DataReader& t : tasks) d.tasks.push_back({ReadKind(t), ReadGround(t, "at")});
    d.destination = ReadGround(level, "destination");
    d.pointers = ReadPlacements(level, "pointers", 16);
    d.stars = ReadPlacements(level, "stars", 4);
    d.hurdles = ReadHurdles(level);
    d.checkpoints = ReadPlacements(level, "checkpoints", 8);
    d.traffic = ReadTraffic(level);
    const DataReader soldiers = level.Object("soldiers");
    // Filled by position, so the order must follow SoldierCounts: boarding, leaving, landing. All
    // three are ints, and a swap would still compile.
    d.soldiers = {soldiers.Int("boarding", 0, 12), soldiers.Int("leaving", 0, 12),
                  soldiers.Int("landing", 0, 12)};
    const DataReader views = level.Object("views");
    d.boardingView = ReadPosition(views, "boarding", 1, 60);
    d.destinationView = ReadPosition(views, "destination", 1, 60);
    d.levelCash = level.Int("levelCash", 0, 1000000);
    d.levelXp = level.Int("levelXp", 0, 1000000);
    // Needs more than the tasks: for a level ending at a circle it also reads the destination and
    // the landing count, so both must be filled by now.
    CheckTaskOrder(level, tasks, d);
    CheckClearOfHurdles(level, d);
    return d;
}

}  // namespace

std::string_view TaskZoneName(TaskKind kind) {
    for (const auto& [k, zone] : kZoneNames)
        if (k == kind) return zone;
    return {};
}

std::vector<LevelData> LoadLevels(const std::filesystem::path& file) {
    const DataReader doc = DataReader::Load(file);
    std::vector<LevelData> out;
    // The exact count keeps LevelIndex within the list: mode 3, level 20 gives 2 x 10 + 19 = 39,
    // the last entry. Blocks overlap, so mode 1, level 11 and mode 2, level 1 both use entry 10,
    // and editing it changes both.
    for (const DataReader& level : doc.Array("levels", kLevelEntries, kLevelEntries))
        out.push_back(ReadLevel(level));
    doc.RejectUnreadFields();
    return out;
}

}  // namespace game
