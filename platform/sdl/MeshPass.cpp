#include "platform/sdl/MeshPass.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"

namespace platform::sdl {

namespace {

// Lighting per vertex: every vertex of a triangle carries the face normal, so this is flat shading
// at a vertex shader's cost. Normals go through the cofactor of the instance's 3x3 part, which stays
// right under any scale. Fog is per pixel: a ground square can be hundreds of metres wide.
const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iRow0;
layout(location = 4) in vec4 iRow1;
layout(location = 5) in vec4 iRow2;
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec4 iExtra;
uniform mat4 uViewProjection;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient[3];
out vec3 vWorld;
out vec4 vColor;
#ifdef TEXTURED
out vec2 vUv;
#endif
void main() {
    vec4 p = vec4(aPosition, 1.0);
    vWorld = vec3(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p));
    vec3 c0 = vec3(iRow0.x, iRow1.x, iRow2.x);
    vec3 c1 = vec3(iRow0.y, iRow1.y, iRow2.y);
    vec3 c2 = vec3(iRow0.z, iRow1.z, iRow2.z);
    vec3 n = normalize(aNormal.x * cross(c1, c2) + aNormal.y * cross(c2, c0) + aNormal.z * cross(c0, c1));
    vec3 ambient = n.y >= 0.0 ? mix(uAmbient[1], uAmbient[0], n.y) : mix(uAmbient[1], uAmbient[2], -n.y);
    vec3 light = ambient + uLightColor * max(dot(n, -uLightDir), 0.0);
    vColor = vec4(iColor.rgb * mix(light, vec3(1.0), iExtra.z), iColor.a);
#ifdef TEXTURED
    vUv = aUv * iExtra.xy;
#endif
    gl_Position = uViewProjection * vec4(vWorld, 1.0);
}
)";

const char* kFragment = R"(
in vec3 vWorld;
in vec4 vColor;
uniform vec3 uCamera;
uniform vec4 uFog;
uniform vec3 uFogColor;
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
out vec4 oColor;
void main() {
    vec4 c = vColor;
#ifdef TEXTURED
    c *= texture(uTexture, vUv);
#endif
    float f = uFog.z * clamp((distance(uCamera, vWorld) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    oColor = vec4(mix(c.rgb, uFogColor, f), c.a);
}
)";

uint32_t NextPassId() {
    static uint32_t n = 0;
    return ++n;
}

uint64_t BatchKey(int mesh, int texture, engine::BlendMode blend) {
    return static_cast<uint64_t>(mesh) | static_cast<uint64_t>(texture) << 24 |
           static_cast<uint64_t>(blend) << 48;
}

}  // namespace

bool MeshPass::Variant::Build(bool gles, bool textured) {
    if (!program.Build(textured ? "mesh (textured)" : "mesh", kVertex, kFragment, gles,
                       textured ? "#define TEXTURED\n" : ""))
        return false;
    uViewProjection = program.Uniform("uViewProjection");
    uCamera = program.Uniform("uCamera");
    uLightDir = program.Uniform("uLightDir");
    uLightColor = program.Uniform("uLightColor");
    uAmbient = program.Uniform("uAmbient");
    uFog = program.Uniform("uFog");
    uFogColor = program.Uniform("uFogColor");
    uTexture = program.Uniform("uTexture");
    return true;
}

void MeshPass::Variant::SetFrame(const ViewState& view) const {
    gl::UseProgram(program.id());
    gl::UniformMatrix4fv(uViewProjection, 1, GL_FALSE, &view.viewProjection[0][0]);
    gl::Uniform3fv(uCamera, 1, &view.cameraPosition[0]);
    gl::Uniform3fv(uLightDir, 1, &view.lightDirection[0]);
    gl::Uniform3fv(uLightColor, 1, &view.lightColor[0]);
    const engine::Vec3 ambient[3] = {view.ambientTop, view.ambientHorizon, view.ambientBottom};
    gl::Uniform3fv(uAmbient, 3, &ambient[0][0]);
    gl::Uniform4fv(uFog, 1, &view.fog[0]);
    gl::Uniform3fv(uFogColor, 1, &view.fogColor[0]);
    if (uTexture >= 0) gl::Uniform1i(uTexture, 0);
}

MeshPass::MeshPass(bool gles, TextureCache& textures) : textures_(textures), id_(NextPassId()) {
    // Plain colours skip the texture fetch, the dearest part of a pixel on a software renderer.
    if (!plain_.Build(gles, false) || !textured_.Build(gles, true)) return;
    gl::GenBuffers(1, &instanceBuffer_);
    batches_.reserve(64);
    staging_.reserve(1024);
    ok_ = true;
}

MeshPass::~MeshPass() {
    if (instanceBuffer_) gl::DeleteBuffers(1, &instanceBuffer_);
}

int MeshPass::BatchFor(engine::MeshRenderer& r, const engine::MeshPlacement& place) {
    auto& c = r.renderCache;
    if (c.owner != id_) {
        c = engine::MeshRenderer::Cache();
        c.owner = id_;
    }
    if (c.mesh < 0 || !(c.key == place.key)) {
        c.key = place.key;
        c.mesh = meshes_.SlotFor(r.mesh, place.key);
    }
    const engine::Material* mat = r.material.get();
    if (mat && c.materialStamp != mat->version()) {
        c.materialStamp = mat->version();
        c.texture = textures_.SlotForName(mat->texture());
    }
    const int texture = mat ? c.texture : 0;
    const engine::BlendMode blend = mat ? mat->blend : engine::BlendMode::Opaque;
    const uint64_t key = BatchKey(c.mesh, texture, blend);
    if (c.batch < 0 || c.batchKey != key) {
        auto [it, added] = batchIndex_.emplace(key, static_cast<int>(batches_.size()));
        if (added) batches_.push_back({c.mesh, texture, blend, {}, 0});
        c.batchKey = key;
        c.batch = it->second;
    }
    return c.batch;
}

void MeshPass::Collect(const engine::RenderWorld& world, const ViewState& view) {
    for (Batch& b : batches_) b.instances.clear();
    culled_ = 0;
    for (engine::MeshRenderer* r : world.renderers()) {
        const engine::MeshPlacement place = engine::PlaceMesh(r->mesh);
        Batch& batch = batches_[static_cast<size_t>(BatchFor(*r, place))];
        const MeshCache::Slot& mesh = meshes_.slot(batch.mesh);
        const engine::Mat4 m = r->transform().localToWorld() * glm::scale(engine::Mat4(1), place.scale);
        const float scale = std::max({glm::length(engine::Vec3(m[0])), glm::length(engine::Vec3(m[1])),
                                      glm::length(engine::Vec3(m[2]))});
        if (!view.SphereVisible(engine::Vec3(m * engine::Vec4(mesh.boundsCenter, 1)),
                                mesh.boundsRadius * scale)) {
            ++culled_;
            continue;
        }
        const engine::Material* mat = r->material.get();
        Instance inst;
        for (int i = 0; i < 3; ++i) inst.rows[i] = engine::Vec4(m[0][i], m[1][i], m[2][i], m[3][i]);
        inst.color = mat ? mat->color : engine::Color{};
        inst.extra = mat ? engine::Vec4(mat->tiling, mat->emission, 0) : engine::Vec4(1, 1, 0, 0);
        batch.instances.push_back(inst);
    }
    Upload();
}

void MeshPass::Upload() {
    staging_.clear();
    for (Batch& b : batches_) {
        b.first = staging_.size();
        staging_.insert(staging_.end(), b.instances.begin(), b.instances.end());
    }
    instances_ = static_cast<int>(staging_.size());
    if (staging_.empty()) return;
    gl::BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const size_t bytes = staging_.size() * sizeof(Instance);
    if (bytes > instanceCapacity_) {
        instanceCapacity_ = bytes * 2;
        gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_DYNAMIC_DRAW);
    }
    gl::BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), staging_.data());
}

void MeshPass::Draw(const ViewState& view, bool blended) {
    if (!ok_) return;
    if (!blended) drawCalls_ = 0;
    plain_.SetFrame(view);
    textured_.SetFrame(view);
    const Variant* current = &textured_;
    gl::DepthMask(blended ? GL_FALSE : GL_TRUE);
    for (const Batch& b : batches_) {
        if (b.instances.empty() || (b.blend != engine::BlendMode::Opaque) != blended) continue;
        if (blended && b.blend == engine::BlendMode::Additive)
            gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        else if (blended)
            gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        const Variant* wanted = b.texture ? &textured_ : &plain_;
        if (wanted != current) gl::UseProgram(wanted->program.id());
        current = wanted;
        if (b.texture) textures_.Bind(b.texture);
        const MeshCache::Slot& mesh = meshes_.slot(b.mesh);
        gl::BindVertexArray(mesh.vao);
        gl::BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        const size_t base = b.first * sizeof(Instance);
        for (GLuint a = 0; a < kInstanceAttribCount; ++a)
            gl::VertexAttribPointer(kAttribInstance0 + a, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                    reinterpret_cast<const void*>(base + a * sizeof(engine::Vec4)));
        gl::DrawArraysInstanced(GL_TRIANGLES, 0, mesh.vertexCount, static_cast<GLsizei>(b.instances.size()));
        ++drawCalls_;
    }
    gl::BindVertexArray(0);
    gl::DepthMask(GL_TRUE);
}

}  // namespace platform::sdl
