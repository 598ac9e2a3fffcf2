#pragma once
// The mission scene's looks, made of primitive meshes in plain colours: enough for the renderer to
// draw every object as it stands, and for a player to tell a pad from a ring from a hurdle.
#include <memory>
#include <string>

#include "engine/core/Scene.h"

namespace engine {
class Material;
}

namespace game::looks {

enum class Shape { Box, Cylinder, Cone, Sphere, Capsule, Torus, Plane };

struct Look {
    Shape shape = Shape::Box;
    /// Bounding size (X, Y, Z). Cylinders, cones and capsules stand along Y; a torus lies in XY.
    engine::Vec3 size{1};
    engine::Color color{1, 1, 1, 1};
    /// 1 shows the colour unlit (markers that must stand out), 0 is fully lit.
    float emission = 0;
    /// Torus tube diameter over outer diameter.
    float thickness = 0.2f;
    /// Drawn see-through with the colour's alpha.
    bool transparent = false;
    /// Light rim along the silhouette (see engine::Material::rim).
    float rim = 0;
};

/// A material several objects share, so changing it (a level's ground texture) changes them all.
using SharedMaterial = std::shared_ptr<engine::Material>;
SharedMaterial MakeShared(const engine::Color& color, std::string texture, float tiling);

/// Gives obj a mesh of its own colour.
void Dress(engine::GameObject& obj, const Look& look);
/// Gives obj a mesh drawn with a shared material.
void Dress(engine::GameObject& obj, Shape shape, const engine::Vec3& size, const SharedMaterial& material);
/// A child part of a model at a local position and rotation, dressed with the look.
engine::GameObject& Part(engine::Scene& scene, engine::GameObject& parent, std::string name,
                         const engine::Vec3& at, const Look& look,
                         const engine::Vec3& euler = engine::Vec3(0));

}  // namespace game::looks
