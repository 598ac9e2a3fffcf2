#pragma once
// Procedural meshes: a renderer names its shape (kind and size) and the geometry is built once per
// distinct shape. Sizes that a scale can express share one unit mesh, so a forest of trees of
// different heights is one mesh drawn many times.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class MeshKind : uint8_t { Box, Cylinder, Cone, Sphere, Capsule, Torus, Plane, Heightfield };

/// A grid of heights in 0..1, row by row along Z; the mesh spans x and z in [-0.5, 0.5].
struct Heightfield {
    int columns = 0;  // samples along X
    int rows = 0;     // samples along Z
    std::vector<float> heights;

    float At(int x, int z) const {
        return heights[static_cast<size_t>(z) * static_cast<size_t>(columns) + x];
    }
    bool Valid() const {
        return columns >= 2 && rows >= 2 && heights.size() == static_cast<size_t>(columns) * rows;
    }
};

/// What a MeshRenderer draws. Axes: Y up; cylinders, cones and capsules stand along Y; the torus
/// ring lies in the XY plane (fly through it along Z); the plane and the heightfield lie in XZ.
struct MeshShape {
    MeshShape() = default;
    MeshShape(MeshKind k, Vec3 s = Vec3(1)) : kind(k), size(s) {}

    MeshKind kind = MeshKind::Box;
    /// Bounding size: width (X), height (Y), depth (Z). A torus's X and Y are its outer diameter.
    Vec3 size{1};
    /// Torus: tube diameter as a fraction of the outer diameter (0.02..0.5).
    float thickness = 0.2f;
    /// Heightfield data, shared between renderers; heights are scaled by size.y.
    std::shared_ptr<const Heightfield> heightfield;
};

/// Identity of one built mesh: the part of a shape that a scale cannot express.
struct MeshKey {
    MeshKind kind = MeshKind::Box;
    int param = 0;  // quantised torus thickness or capsule aspect
    const Heightfield* heightfield = nullptr;
    bool operator==(const MeshKey&) const = default;
    bool operator<(const MeshKey& o) const {
        if (kind != o.kind) return kind < o.kind;
        if (param != o.param) return param < o.param;
        return heightfield < o.heightfield;
    }
};

/// The built mesh for a key and the scale that turns it into the shape.
struct MeshPlacement {
    MeshKey key;
    Vec3 scale{1};
};
MeshPlacement PlaceMesh(const MeshShape& shape);

/// Flat-shaded triangles: every three vertices are one triangle, each vertex carrying its
/// triangle's normal (the low-poly look, and lighting that can be done per vertex).
struct MeshData {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    Vec3 boundsCenter{0};
    float boundsRadius = 0;
    size_t triangleCount() const { return positions.size() / 3; }
};

/// Builds the geometry of a key (heightfield keys need the data they point at). An invalid
/// heightfield yields a flat square so a bad data file still shows something.
MeshData BuildMesh(const MeshKey& key);

}  // namespace engine
