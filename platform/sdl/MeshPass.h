#pragma once
// Draws every live MeshRenderer, instanced: renderers sharing a mesh, a texture and a blend mode are
// one draw call. Renderers outside the view are culled by their bounding spheres. Steady frames
// reuse every buffer and look nothing up: each renderer remembers its mesh, texture and batch.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/Material.h"
#include "platform/sdl/MeshCache.h"
#include "platform/sdl/Shader.h"
#include "platform/sdl/TextureCache.h"
#include "platform/sdl/ViewState.h"

namespace engine {
class RenderWorld;
class MeshRenderer;
}  // namespace engine

namespace platform::sdl {

class MeshPass {
  public:
    MeshPass(bool gles, TextureCache& textures);
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;
    ~MeshPass();
    bool ok() const { return ok_; }

    /// Gathers the instances of this frame and gives both programs the frame's view; then DrawOpaque
    /// before the sky and DrawBlended after it.
    void Collect(const engine::RenderWorld& world, const ViewState& view);
    void DrawOpaque() { Draw(false); }
    void DrawBlended() { Draw(true); }

    int drawCalls() const { return drawCalls_; }
    int instances() const { return instances_; }
    int culled() const { return culled_; }

  private:
    struct Instance {
        engine::Vec4 rows[3];  // world matrix, rows of its top 3x4
        engine::Color color;
        engine::Vec4 extra;  // texture tiling (x, y), emission, distance of the bounds from the eye
        engine::Vec4 look;   // rim strength; the rest is free
    };
    struct Batch {
        int mesh;
        int texture;
        engine::BlendMode blend;
        std::vector<Instance> instances;
        size_t first = 0;        // index in the uploaded buffer
        float nearest = 0;       // distance from the eye to the nearest instance's bounds
        bool aroundEye = false;  // an instance's bounds hold the eye (the ground, say)
    };
    /// Draw order: opaque batches and their instances near to far, so the depth test spares hidden
    /// pixels their shading, with batches around the eye (the ground) last of them; blended ones
    /// far to near.
    void SortBatches();
    int BatchIndex(int mesh, int texture, engine::BlendMode blend);
    int BatchFor(engine::MeshRenderer& r, const engine::MeshPlacement& place);
    void Upload();
    void Draw(bool blended);

    /// The mesh program with or without a texture, and where its uniforms are.
    struct Variant {
        Program program;
        GLint uViewProjection = -1, uCamera = -1, uLightDir = -1, uLightColor = -1, uAmbient = -1, uFog = -1,
              uFogColor = -1, uTexture = -1;
        bool Build(bool gles, bool textured);
        /// Uses the program and sets the frame's uniforms.
        void SetFrame(const ViewState& view) const;
    };

    TextureCache& textures_;
    MeshCache meshes_;
    Variant plain_, textured_;
    bool ok_ = false;
    std::vector<Batch> batches_;
    std::vector<int> order_;
    std::unordered_map<uint64_t, int> batchIndex_;
    std::vector<Instance> staging_;
    GLuint instanceBuffer_ = 0;
    size_t instanceCapacity_ = 0;
    uint32_t id_;
    int drawCalls_ = 0, instances_ = 0, culled_ = 0;
};

}  // namespace platform::sdl
