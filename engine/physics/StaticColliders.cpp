/*
 * Turns collider data into Bullet shapes for static ground. Each CreateShape checks its data, logs
 * what is wrong and returns null if nothing usable is left. The returned Shape owns the Bullet
 * shape together with the data it points into, and its offset places it relative to the object.
 */
#include "engine/physics/StaticColliders.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/BulletWorld.h"

namespace engine {

using physics::Shape;
using physics::ToBt;

std::unique_ptr<Shape> MeshCollider::CreateShape(const Vec3& scale) const {
    auto mesh = std::make_unique<btTriangleMesh>();
    const int count = static_cast<int>(vertices.size());
    size_t skipped = 0;
    // One or two leftover indices are ignored without a log: with 7, triangles start at 0 and 3
    // and index 6 is unused.
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
            ++skipped;
            continue;
        }
        mesh->addTriangle(ToBt(vertices[a] * scale), ToBt(vertices[b] * scale), ToBt(vertices[c] * scale));
    }
    if (skipped)
        Log().error("mesh collider of '{}': {} triangles point past the vertices", gameObject().name,
                    skipped);
    if (mesh->getNumTriangles() == 0) {
        Log().error("mesh collider of '{}' has no triangles; it stays out of the simulation",
                    gameObject().name);
        return nullptr;
    }
    auto shape = std::make_unique<Shape>();
    shape->shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
    // The Bullet shape keeps a raw pointer to the mesh, so both must live together; moving the
    // unique_ptr does not change the address.
    shape->mesh = std::move(mesh);
    shape->offset.setOrigin(ToBt(center * scale));
    return shape;
}

void MeshCollider::Describe(ClassBuilder<MeshCollider>& c) {
    c.Base<Collider>();
}

std::unique_ptr<Shape> HeightfieldCollider::CreateShape(const Vec3& scale) const {
    // Sizes below 2 are rejected first, so no negative value reaches the size_t product.
    if (width < 2 || depth < 2 || heights.size() != static_cast<size_t>(width) * static_cast<size_t>(depth)) {
        Log().error("heightfield of '{}' needs width x depth heights (2 or more each), has {} for {} x {}",
                    gameObject().name, heights.size(), width, depth);
        return nullptr;
    }
    auto shape = std::make_unique<Shape>();
    // Bullet reads the samples in place, so it gets this copy, which must not be resized while the
    // shape lives.
    shape->heights = heights;
    const auto [lo, hi] = std::minmax_element(heights.begin(), heights.end());
    auto field =
        std::make_unique<btHeightfieldTerrainShape>(width, depth, shape->heights.data(), *lo, *hi, 1, false);
    field->setLocalScaling(
        btVector3(cellSize * std::abs(scale.x), std::abs(scale.y), cellSize * std::abs(scale.z)));
    // Bullet centres the grid on its bounds; the collider puts sample (0, 0) at its origin.
    const Vec3 middle((width - 1) * cellSize * 0.5f, (*lo + *hi) * 0.5f, (depth - 1) * cellSize * 0.5f);
    // With width 5, cellSize 2, scale 1 and no centre, middle.x is 4; Bullet has sample 0 at x =
    // -4, so the offset brings it to 0.
    shape->offset.setOrigin(ToBt((middle + center) * scale));
    shape->shape = std::move(field);
    return shape;
}

void HeightfieldCollider::Describe(ClassBuilder<HeightfieldCollider>& c) {
    c.Base<Collider>()
        .Field("width", &HeightfieldCollider::width)
        .Field("depth", &HeightfieldCollider::depth)
        .Field("cellSize", &HeightfieldCollider::cellSize);
}

AIRLIFT_REGISTER(MeshCollider);
AIRLIFT_REGISTER(HeightfieldCollider);

}  // namespace engine
