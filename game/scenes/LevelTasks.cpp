// Task zones. Each task object stands on the zone's ground point and holds the zone (named as the
// contact handling knows it) and the props that show what the task is. Zones are children, never the
// task object itself, because the contact handling removes a zone once it is done while the level
// keeps its task list; for the same reason the task object, not the zone, carries the "TargetTask"
// tag the HUD arrow looks for: the arrow keeps its target after the zone is gone.
#include <string>

#include "engine/physics/Rigidbody.h"
#include "game/mission/ArmyManCharacter.h"
#include "game/scenes/LevelParts.h"
#include "game/scenes/Looks.h"
#include "game/scenes/Models.h"
#include "game/scenes/Palette.h"
#include "game/scenes/SceneKit.h"

namespace game::level_parts {

using engine::Vec3;
using looks::Look;
using looks::Shape;

namespace {

// Zone sizes (full edge lengths) and heights of their centres above the ground point.
constexpr Vec3 kPadZone{10, 8, 10};
constexpr Vec3 kRingZone{6, 3, 6};
constexpr float kLifterHeight = 7, kOilHeight = 6;
constexpr Vec3 kBayZone{16, 12, 16};
constexpr Vec3 kServiceRing{5, 3, 5};
constexpr Vec3 kCircleZone{10, 2.5f, 10};
constexpr Vec3 kBoardingZone{8, 4, 8};

engine::GameObject& Zone(engine::Scene& scene, engine::GameObject& task, std::string_view name,
                         const Vec3& size, float centreHeight) {
    engine::GameObject& zone = kit::Place(scene, std::string(name), &task, Vec3(0, centreHeight, 0));
    kit::Box(zone, size, true);
    return zone;
}

/// A glowing ring to fly into, lying flat at the zone's centre.
void RingLook(engine::Scene& scene, engine::GameObject& zone, float diameter) {
    models::FlatRing(scene, zone, "Ring", Vec3(0), diameter, palette::ZoneYellow);
}

void Paint(engine::Scene& scene, engine::GameObject& task) {
    looks::Part(scene, task, "Pad", Vec3(0, 0.05f, 0),
                Look{Shape::Cylinder, Vec3(kPadZone.x, 0.1f, kPadZone.z), palette::Concrete});
    engine::GameObject& zone = Zone(scene, task, TaskZoneName(TaskKind::Paint), kPadZone, kPadZone.y / 2);
    Look column{Shape::Cylinder, kPadZone, palette::ZoneYellowGlass, 0.5f};
    column.transparent = true;
    looks::Dress(zone, column);
    models::FlatRing(scene, zone, "Ring", Vec3(0, 0.12f - kPadZone.y / 2, 0), kPadZone.x - 0.5f,
                     palette::ZoneYellow);
}

void Lifter(engine::Scene& scene, engine::GameObject& task) {
    looks::Part(scene, task, "Cargo", Vec3(0, 1, 0), Look{Shape::Box, Vec3(2.4f, 2, 2.4f), palette::Crate});
    RingLook(scene, Zone(scene, task, TaskZoneName(TaskKind::Lifter), kRingZone, kLifterHeight), kRingZone.x);
}

void FuelTanks(engine::Scene& scene, engine::GameObject& task, const Vec3& at) {
    const Look tank{Shape::Cylinder, Vec3(2.2f, 3, 2.2f), palette::FuelTank};
    looks::Part(scene, task, "Tank_0", at + Vec3(-1.3f, 1.5f, 0), tank);
    looks::Part(scene, task, "Tank_1", at + Vec3(1.3f, 1.5f, 0), tank);
}

void Oil(engine::Scene& scene, engine::GameObject& task) {
    FuelTanks(scene, task, Vec3(0));
    RingLook(scene, Zone(scene, task, TaskZoneName(TaskKind::Oil), kRingZone, kOilHeight), kRingZone.x);
}

/// A wash bay: leaving it stops the wash; the service ring in its middle starts it.
void Washing(engine::Scene& scene, engine::GameObject& task) {
    engine::GameObject& bay = Zone(scene, task, TaskZoneName(TaskKind::Washing), kBayZone, kBayZone.y / 2);
    Look water{Shape::Box, kBayZone, palette::Water};
    water.transparent = true;
    looks::Dress(bay, water);
    const Look post{Shape::Cylinder, Vec3(0.5f, kBayZone.y, 0.5f), palette::FencePost};
    for (int i = 0; i < 4; ++i)
        looks::Part(scene, task, "Post_" + std::to_string(i),
                    Vec3(i % 2 ? kBayZone.x / 2 : -kBayZone.x / 2, kBayZone.y / 2,
                         i < 2 ? kBayZone.z / 2 : -kBayZone.z / 2),
                    post);
    RingLook(scene, Zone(scene, task, TaskZoneName(TaskKind::Oil), kServiceRing, kOilHeight), kServiceRing.x);
}

void Circle(engine::Scene& scene, engine::GameObject& task) {
    engine::GameObject& zone =
        Zone(scene, task, TaskZoneName(TaskKind::Circle), kCircleZone, kCircleZone.y / 2);
    models::FlatRing(scene, zone, "Ring", Vec3(0, 0.1f - kCircleZone.y / 2, 0), kCircleZone.x - 0.5f,
                     palette::Marking);
    looks::Part(scene, zone, "Cross", Vec3(0, 0.06f - kCircleZone.y / 2, 0),
                Look{Shape::Box, Vec3(kCircleZone.x * 0.6f, 0.05f, 0.8f), palette::Marking, 1});
}

/// Where the soldiers wait; their group (child 0 of the zone is its marker) boards from here.
void Boarding(engine::Scene& scene, engine::GameObject& task, const LevelData& level) {
    engine::GameObject& zone =
        Zone(scene, task, TaskZoneName(TaskKind::Boarding), kBoardingZone, kBoardingZone.y / 2);
    zone.tag = TaskZoneName(TaskKind::Boarding);
    models::FlatRing(scene, zone, "Marker", Vec3(0, 0.1f - kBoardingZone.y / 2, 0), kBoardingZone.x - 0.5f,
                     palette::BoardingBlue);
    // The waiting squad stands in the zone; after more than 2 s there it boards and is hidden.
    engine::GameObject& squad = kit::Place(scene, "WaitingSoldiers", &task, Vec3(0));
    squad.AddComponent<engine::Rigidbody>().isKinematic = true;
    kit::Box(squad, Vec3(3, 2, 2), false, Vec3(0, 1, 0));
    squad.AddComponent<ArmyManCharacter>().ListToHidePlaySceneAnim =
        models::Squad(scene, squad, Vec3(0), 0, level.soldiers.boarding);
}

}  // namespace

engine::GameObject& Task(engine::Scene& scene, engine::GameObject& parent, const LevelData& level,
                         int index) {
    const TaskData& data = level.tasks[static_cast<size_t>(index)];
    engine::GameObject& task = kit::Place(scene, "Task_" + std::to_string(index), &parent, data.at);
    task.tag = names::tags::TargetTask;
    switch (data.kind) {
        case TaskKind::Paint:
            Paint(scene, task);
            break;
        case TaskKind::Boarding:
            Boarding(scene, task, level);
            break;
        case TaskKind::Lifter:
            Lifter(scene, task);
            break;
        case TaskKind::Oil:
            Oil(scene, task);
            break;
        case TaskKind::Washing:
            Washing(scene, task);
            break;
        case TaskKind::Circle:
            Circle(scene, task);
            break;
    }
    task.SetActive(false);
    return task;
}

}  // namespace game::level_parts
