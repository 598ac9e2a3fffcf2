#pragma once
// GL buffers of the procedural meshes, one per distinct mesh key, built on first use.
#include <map>
#include <memory>
#include <vector>

#include "engine/render/Mesh.h"
#include "platform/sdl/GlApi.h"

namespace platform::sdl {

/// Vertex attribute locations shared by the mesh and its per-instance data.
enum MeshAttrib : GLuint {
    kAttribPosition = 0,
    kAttribNormal = 1,
    kAttribUv = 2,
    kAttribInstance0 = 3,
    kInstanceAttribCount = 6
};

class MeshCache {
  public:
    struct Slot {
        GLuint vao = 0, vbo = 0;
        GLsizei vertexCount = 0;
        engine::Vec3 boundsCenter{0};
        float boundsRadius = 0;
        std::shared_ptr<const engine::Heightfield> heightfield;  // keeps the key's address unique
    };

    MeshCache() = default;
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;
    ~MeshCache();

    /// The slot of a shape's mesh (placement.key), building it the first time.
    int SlotFor(const engine::MeshShape& shape, const engine::MeshKey& key);
    const Slot& slot(int i) const { return slots_[static_cast<size_t>(i)]; }

  private:
    std::map<engine::MeshKey, int> index_;
    std::vector<Slot> slots_;
};

}  // namespace platform::sdl
