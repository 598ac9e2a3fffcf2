#pragma once
// Static ground shapes: a triangle mesh and a heightfield. Their data is copied into the simulation
// when the collider is switched on; edit it before that.
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class MeshCollider : public Behaviour<MeshCollider, Collider> {
    AIRLIFT_CLASS(MeshCollider)
  public:
    std::vector<Vec3> vertices;
    /// Three vertex indices per triangle.
    std::vector<int> triangles;
    std::unique_ptr<physics::Shape> CreateShape(const Vec3& scale) const override;
    bool staticOnly() const override { return true; }
    static void Describe(ClassBuilder<MeshCollider>& c);
};

/// A grid of heights: sample (i, j) sits at local (i * cellSize, heights[j * width + i], j * cellSize).
class HeightfieldCollider : public Behaviour<HeightfieldCollider, Collider> {
    AIRLIFT_CLASS(HeightfieldCollider)
  public:
    int width = 0;
    int depth = 0;
    float cellSize = 1;
    std::vector<float> heights;
    std::unique_ptr<physics::Shape> CreateShape(const Vec3& scale) const override;
    bool staticOnly() const override { return true; }
    static void Describe(ClassBuilder<HeightfieldCollider>& c);
};

}  // namespace engine
