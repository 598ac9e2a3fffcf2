#pragma once
// Draws a procedural mesh with a material at its object's transform.
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshRenderer : public Behaviour<MeshRenderer> {
    AIRLIFT_CLASS(MeshRenderer)
  public:
    MeshRenderer() = default;
    MeshRenderer(MeshShape shape, MaterialPtr mat) : mesh(std::move(shape)), material(std::move(mat)) {}

    MeshShape mesh;
    /// Shared with every renderer holding the same pointer; null draws plain white.
    MaterialPtr material;

    /// What the platform renderer last resolved for this component, so a steady frame needs no
    /// lookups. Only the renderer reads or writes it.
    struct Cache {
        uint32_t owner = 0;  // which renderer filled it
        MeshKey key;
        int mesh = -1;
        uint32_t materialStamp = 0;
        int texture = 0;
        Color tint{1, 1, 1, 1};  // a detail texture drawn as its mean colour
        uint64_t batchKey = 0;
        int batch = -1;
    };
    mutable Cache renderCache;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
