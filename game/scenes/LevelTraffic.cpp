// Roads and traffic: cars loop along each road and stop for the helicopter or the car ahead, through
// the trigger in front of each car.
#include <cmath>
#include <string>

#include "engine/path/PathFollower.h"
#include "engine/physics/Rigidbody.h"
#include "game/mission/TrafficController.h"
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

constexpr float kRoadWidth = 7;
constexpr Vec3 kCarSize{1.9f, 1.6f, 4.2f};
// The sensor reaches ahead of the car's nose, never back over the car itself.
constexpr Vec3 kSensorSize{2.4f, 1.6f, 4};
constexpr float kSensorAhead = kCarSize.z / 2 + 0.4f + kSensorSize.z / 2;
/// Traffic keeps its wheels turning for longer than any countdown.
constexpr float kWheelsStopAfter = 3600;

float YawAlong(const Vec3& from, const Vec3& to) {
    return glm::degrees(std::atan2(to.x - from.x, to.z - from.z));
}

/// Flat asphalt along each leg of the loop, with the waypoints the cars drive to.
engine::ObjectList Road(engine::Scene& scene, engine::GameObject& road, const TrafficData& t) {
    engine::ObjectList waypoints;
    const size_t n = t.path.size();
    for (size_t i = 0; i < n; ++i) {
        const Vec3& a = t.path[i];
        const Vec3& b = t.path[(i + 1) % n];
        waypoints.push_back(&kit::Place(scene, "Waypoint_" + std::to_string(i), &road, a));
        looks::Part(
            scene, road, "Segment_" + std::to_string(i), (a + b) * 0.5f + Vec3(0, 0.03f, 0),
            Look{Shape::Box, Vec3(kRoadWidth, 0.04f, glm::distance(a, b) + kRoadWidth), palette::Asphalt},
            Vec3(0, YawAlong(a, b), 0));
    }
    return waypoints;
}

void Car(engine::Scene& scene, engine::GameObject& road, const TrafficData& t,
         const engine::ObjectList& waypoints, int index) {
    // Cars start spread over the loop, each at a waypoint, heading for the next one.
    const size_t at = static_cast<size_t>(index) * t.path.size() / static_cast<size_t>(t.cars);
    const size_t next = (at + 1) % t.path.size();
    // Every third vehicle is a pickup; both fit the same collider.
    const models::Vehicle kind = index % 3 == 2 ? models::Vehicle::Truck : models::Vehicle::Car;
    engine::GameObject& car = models::Car(scene, &road, "Car_" + std::to_string(index), t.path[at],
                                          YawAlong(t.path[at], t.path[next]), palette::Concrete, kind);
    models::PaintAndSpin(car, kWheelsStopAfter);
    car.tag = names::tags::TrafficVehicle;
    car.AddComponent<engine::Rigidbody>().isKinematic = true;
    kit::Box(car, kCarSize, false, Vec3(0, kCarSize.y / 2, 0));
    auto& mover = car.AddComponent<engine::PathFollower>();
    mover.waypoints = waypoints;
    mover.speed = t.speed;
    mover.targetIndex = static_cast<int>(next);

    engine::GameObject& sensor =
        kit::Place(scene, "TrafficSensor", &car, Vec3(0, kCarSize.y / 2, kSensorAhead));
    sensor.AddComponent<engine::Rigidbody>().isKinematic = true;
    kit::Box(sensor, kSensorSize, true);
    sensor.AddComponent<TrafficController>();
}

}  // namespace

void Traffic(engine::Scene& scene, engine::GameObject& root, const LevelData& level) {
    engine::GameObject& group = kit::Place(scene, "Traffic", &root, Vec3(0));
    for (size_t r = 0; r < level.traffic.size(); ++r) {
        const TrafficData& t = level.traffic[r];
        engine::GameObject& road = kit::Place(scene, "Road_" + std::to_string(r), &group, Vec3(0));
        const engine::ObjectList waypoints = Road(scene, road, t);
        for (int c = 0; c < t.cars; ++c) Car(scene, road, t, waypoints, c);
    }
}

}  // namespace game::level_parts
