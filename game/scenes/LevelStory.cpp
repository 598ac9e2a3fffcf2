// The story around the tasks: the destination zone, the soldiers seen boarding and leaving, the
// soldiers who get out at a landing circle, and the cameras of the short scripted views.
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/path/PathFollower.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/mission/ArmyManCharacter.h"
#include "game/scenes/LevelParts.h"
#include "game/scenes/Looks.h"
#include "game/scenes/Models.h"
#include "game/scenes/Palette.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/ShotLook.h"

namespace game::level_parts {

using engine::Vec3;
using looks::Look;
using looks::Shape;

namespace {

constexpr Vec3 kDestinationZone{12, 6, 12};
constexpr float kWalkSpeed = 2.5f;
/// The landing soldiers get out this far from the circle's centre, on the destination's side.
constexpr float kGetOutDistance = 5;
/// Scripted views draw over the chase camera.
constexpr float kViewDepth = 10;

float YawToward(const Vec3& from, const Vec3& to) {
    return glm::degrees(std::atan2(to.x - from.x, to.z - from.z));
}

/// Child 0 is the marker the soldiers hide when they step in.
engine::GameObject& Destination(engine::Scene& scene, engine::GameObject& root, const Vec3& at) {
    engine::GameObject& zone = kit::Place(scene, std::string(names::tags::FinalDestination), &root,
                                          at + Vec3(0, kDestinationZone.y / 2, 0));
    zone.tag = names::tags::FinalDestination;
    kit::Box(zone, kDestinationZone, true);
    models::FlatRing(scene, zone, "Marker", Vec3(0, 0.1f - kDestinationZone.y / 2, 0),
                     kDestinationZone.x - 0.5f, palette::Destination);
    Look column{Shape::Cylinder, kDestinationZone, palette::DestinationGlass, 0.5f};
    column.transparent = true;
    looks::Dress(zone, column);
    looks::Part(scene, zone, "Flag", Vec3(kDestinationZone.x / 2, 1, 0),
                Look{Shape::Box, Vec3(0.2f, kDestinationZone.y + 2, 0.2f), palette::FencePost});
    zone.SetActive(false);
    return zone;
}

engine::GameObject& View(engine::Scene& scene, engine::GameObject& root, const char* name, const Vec3& at,
                         const Vec3& lookAt) {
    engine::GameObject& view = kit::Place(scene, name, &root, at);
    view.transform().LookAt(lookAt);
    view.AddComponent<engine::Camera>().depth = kViewDepth;
    view.AddComponent<ShotLook>();
    view.SetActive(false);
    return view;
}

/// A squad standing between `from` and `to`, facing `to`; switched off.
engine::GameObject& Group(engine::Scene& scene, engine::GameObject& root, const char* name, const Vec3& from,
                          const Vec3& to, int count) {
    const Vec3 at = from + (to - from) * 0.5f;
    engine::GameObject& group = kit::Place(scene, name, &root, Vec3(at.x, 0, at.z));
    models::Squad(scene, group, Vec3(0), YawToward(from, to), count);
    group.SetActive(false);
    return group;
}

/// The soldiers who get out at the landing circle and walk into the destination.
engine::GameObject& LandingSoldiers(engine::Scene& scene, engine::GameObject& root, const Vec3& circle,
                                    const Vec3& destination, int count) {
    const Vec3 toward = glm::normalize(Vec3(destination.x - circle.x, 0, destination.z - circle.z));
    const Vec3 start = circle + toward * kGetOutDistance;
    engine::GameObject& group =
        kit::Place(scene, "ArmyMan", &root, start, Vec3(0, YawToward(start, destination), 0));
    models::Squad(scene, group, Vec3(0), 0, count);
    group.AddComponent<engine::Rigidbody>().isKinematic = true;
    kit::Box(group, Vec3(static_cast<float>(count) * 0.9f, 1.8f, 1), false, Vec3(0, 0.9f, 0));
    engine::GameObject& end = kit::Place(scene, "WalkEnd", &root, Vec3(destination.x, 0, destination.z));
    auto& walk = group.AddComponent<engine::PathFollower>();
    walk.waypoints = {&end};
    walk.speed = kWalkSpeed;
    walk.loop = false;
    // Getting out shows the destination (a clip event); the group then marches into it.
    auto& animator = group.AddComponent<engine::Animator>();
    animator.SetControllerName("SoldierLanding");
    group.AddComponent<ArmyManCharacter>().ArmyCharacter = &animator;
    group.SetActive(false);
    return group;
}

}  // namespace

void Story(engine::Scene& scene, LevelObjects& objects, const LevelData& level) {
    engine::GameObject& root = *objects.root;
    objects.destination = &Destination(scene, root, level.destination);
    const Vec3 pad = level.endsAtCircle() ? level.tasks.back().at : level.tasks[level.tasks.size() - 2].at;
    const Vec3 boarding = level.endsAtCircle() ? pad : level.tasks.back().at;
    objects.soldierIn = &Group(scene, root, "Soldier_IN", boarding, pad, level.soldiers.boarding);
    objects.soldierOut =
        &Group(scene, root, "Soldier_Out", level.destination + Vec3(0, 0, -kDestinationZone.z),
               level.destination, level.soldiers.leaving);
    objects.cameraFirst = &View(scene, root, "Camera_IstPoint", level.boardingView, pad + Vec3(0, 2, 0));
    objects.cameraLast =
        &View(scene, root, "Camera_LastPoint", level.destinationView, level.destination + Vec3(0, 2, 0));
    if (level.endsAtCircle())
        objects.armyManAsset.push_back(
            &LandingSoldiers(scene, root, pad, level.destination, level.soldiers.landing));
}

}  // namespace game::level_parts
