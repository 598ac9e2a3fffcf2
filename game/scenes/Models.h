#pragma once
// Small models built from primitive looks: people, vehicles, trees and the props of the task zones.
#include <string>

#include "game/scenes/Looks.h"

namespace game::models {

enum class Outfit { Civilian, Soldier };
enum class Vehicle { Car, Truck };

/// A standing figure facing `yaw`, its feet at `at`: torso, head (helmet or hair), and arms and legs
/// on joints that a FigurePose on the person turns from its animator's state.
engine::GameObject& Person(engine::Scene& scene, engine::GameObject& parent, std::string name,
                           const engine::Vec3& at, float yaw, const engine::Color& clothes,
                           Outfit outfit = Outfit::Civilian);
/// A row of soldiers around `at`, facing `yaw`; returns the figures.
engine::ObjectList Squad(engine::Scene& scene, engine::GameObject& parent, const engine::Vec3& at, float yaw,
                         int count);
/// A saloon car or a pickup truck with wheels, origin on the ground, within 1.9 x 1.7 x 4.3 m; the
/// body's renderer (the paint) is its first child.
engine::GameObject& Car(engine::Scene& scene, engine::GameObject* parent, std::string name,
                        const engine::Vec3& at, float yaw, const engine::Color& paint,
                        Vehicle kind = Vehicle::Car);
/// Spinning wheels and a random paint for a car built by Car(): the wheels stop after stopAfter
/// seconds.
void PaintAndSpin(engine::GameObject& car, float stopAfter);
/// A tree whose crown uses the scene's shared tree material.
void Tree(engine::Scene& scene, engine::GameObject& parent, const engine::Vec3& at, float height,
          const looks::SharedMaterial& crown);
/// A ring lying flat on the ground (or at a height), seen from above.
engine::GameObject& FlatRing(engine::Scene& scene, engine::GameObject& parent, std::string name,
                             const engine::Vec3& at, float diameter, const engine::Color& color);
/// A square gate frame standing across the local Z axis.
void GateFrame(engine::Scene& scene, engine::GameObject& parent, float size, const engine::Color& color);

}  // namespace game::models
