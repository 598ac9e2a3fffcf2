/*
 * Builds a mesh on the CPU the first time its key is asked for, uploads it to a static vertex
 * buffer and records the layout in a vertex array. Callers keep the returned index, which stays
 * valid because slots are only ever appended until the destructor deletes the GL objects. Both
 * building and destruction need the GL context current.
 */
#include "platform/sdl/MeshCache.h"

namespace platform::sdl {

namespace {

struct Vertex {
    engine::Vec3 position;
    engine::Vec3 normal;
    engine::Vec2 uv;
};

}  // namespace

MeshCache::~MeshCache() {
    // Slots are copied into the vector, so the GL names are freed here; a destructor in Slot would
    // delete them along with the first copy.
    for (const Slot& s : slots_) {
        gl::DeleteVertexArrays(1, &s.vao);
        gl::DeleteBuffers(1, &s.vbo);
    }
}

int MeshCache::SlotFor(const engine::MeshShape& shape, const engine::MeshKey& key) {
    if (auto it = index_.find(key); it != index_.end()) return it->second;
    const engine::MeshData data = engine::BuildMesh(key);
    // The positions set the count; normals and uvs are read at the same indices and must be at
    // least as long.
    std::vector<Vertex> vertices(data.positions.size());
    for (size_t i = 0; i < vertices.size(); ++i)
        vertices[i] = {data.positions[i], data.normals[i], data.uvs[i]};

    Slot s;
    s.vertexCount = static_cast<GLsizei>(vertices.size());
    s.boundsCenter = data.boundsCenter;
    s.boundsRadius = data.boundsRadius;
    if (key.kind == engine::MeshKind::Heightfield) s.heightfield = shape.heightfield;
    gl::GenVertexArrays(1, &s.vao);
    gl::BindVertexArray(s.vao);
    gl::GenBuffers(1, &s.vbo);
    gl::BindBuffer(GL_ARRAY_BUFFER, s.vbo);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                   vertices.data(), GL_STATIC_DRAW);
    // Each attribute pointer captures the buffer bound at that moment, so the vertex buffer has to
    // be bound before these calls.
    gl::EnableVertexAttribArray(kAttribPosition);
    gl::VertexAttribPointer(kAttribPosition, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                            reinterpret_cast<const void*>(offsetof(Vertex, position)));
    gl::EnableVertexAttribArray(kAttribNormal);
    gl::VertexAttribPointer(kAttribNormal, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                            reinterpret_cast<const void*>(offsetof(Vertex, normal)));
    gl::EnableVertexAttribArray(kAttribUv);
    gl::VertexAttribPointer(kAttribUv, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                            reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    // Instance attributes are pointed at the batch's slice of the instance buffer before each draw.
    for (GLuint a = 0; a < kInstanceAttribCount; ++a) {
        // A divisor of 1 advances the attribute once per instance instead of once per vertex.
        gl::EnableVertexAttribArray(kAttribInstance0 + a);
        gl::VertexAttribDivisor(kAttribInstance0 + a, 1);
    }
    gl::BindVertexArray(0);

    slots_.push_back(s);
    const int slot = static_cast<int>(slots_.size()) - 1;
    index_.emplace(key, slot);
    return slot;
}

}  // namespace platform::sdl
