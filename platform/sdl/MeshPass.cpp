/*
 * Draws mesh renderers in instanced batches. Collect finds each renderer's batch, culls it by its
 * bounding sphere and appends its instance data, then sorts, uploads everything into one buffer
 * and sets the view on both shader variants. The opaque and blended draws afterwards walk the same
 * sorted order, each taking its own batches. Batches outlive the frame and only their instance
 * lists are emptied, so the indices cached in renderers stay good.
 */
#include "platform/sdl/MeshPass.h"

#include <algorithm>
#include <limits>

#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "platform/sdl/StreamBuffer.h"

namespace platform::sdl {

namespace {

// Everything is worked out per vertex, so a pixel costs a software rasteriser as little as it can.
// Every vertex of a triangle carries the face normal, so the lit colour is one per triangle (flat,
// nothing to interpolate); only the fog amount (and the texture position) vary across it, and the
// ground is a grid fine enough for fog worked out at its corners. Normals go through the cofactor
// of the instance's 3x3 part, which stays right under any scale.
const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iRow0;
layout(location = 4) in vec4 iRow1;
layout(location = 5) in vec4 iRow2;
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec4 iExtra;
layout(location = 8) in vec4 iLook;
uniform mat4 uViewProjection;
uniform vec3 uCamera;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient[3];
uniform vec4 uFog;
flat out vec4 vColor;
#ifdef TEXTURED
out vec3 vUvFog;
#else
out float vFog;
#endif
void main() {
    vec4 p = vec4(aPosition, 1.0);
    vec3 world = vec3(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p));
    vec3 c0 = vec3(iRow0.x, iRow1.x, iRow2.x);
    vec3 c1 = vec3(iRow0.y, iRow1.y, iRow2.y);
    vec3 c2 = vec3(iRow0.z, iRow1.z, iRow2.z);
    vec3 n = normalize(aNormal.x * cross(c1, c2) + aNormal.y * cross(c2, c0) + aNormal.z * cross(c0, c1));
    vec3 ambient = n.y >= 0.0 ? mix(uAmbient[1], uAmbient[0], n.y) : mix(uAmbient[1], uAmbient[2], -n.y);
    vec3 light = ambient + uLightColor * max(dot(n, -uLightDir), 0.0);
    // Rim: faces turned edge-on to the eye catch a pale light whatever the sun does, which outlines
    // the silhouette against grass by day and against the dark at night.
    float facing = clamp(dot(n, normalize(uCamera - world)), 0.0, 1.0);
    float edge = 1.0 - facing;
    vec3 rim = vec3(iLook.x * edge * edge * edge);
    vColor = vec4(iColor.rgb * mix(light, vec3(1.0), iExtra.z) + rim, iColor.a);
    float f = uFog.z * clamp((distance(uCamera, world) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
#ifdef TEXTURED
    vUvFog = vec3(aUv * iExtra.xy, f);
#else
    vFog = f;
#endif
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Fog changes the colour but leaves alpha alone. The TEXTURED define must be the same for both
// stages, since it decides whether the fog amount travels in vUvFog.z or in vFog.
const char* kFragment = R"(
flat in vec4 vColor;
uniform vec3 uFogColor;
#ifdef TEXTURED
in vec3 vUvFog;
uniform sampler2D uTexture;
#else
in float vFog;
#endif
out vec4 oColor;
void main() {
#ifdef TEXTURED
    vec4 c = vColor * texture(uTexture, vUvFog.xy);
    oColor = vec4(mix(c.rgb, uFogColor, vUvFog.z), c.a);
#else
    oColor = vec4(mix(vColor.rgb, uFogColor, vFog), vColor.a);
#endif
}
)";

// Gives each pass its own number, by which BatchFor tells whether a renderer's cached indices came
// from this pass or another one.
uint32_t NextPassId() {
    static uint32_t n = 0;
    return ++n;
}

// Packs the mesh into bits 0 to 23, the texture into 24 to 47 and the blend mode from 48 up. Mesh
// 5 with texture 2 and a blend value of 0 gives 5 + 2 * 16777216 = 33554437. Mesh and texture must
// be non-negative and below 2^24, or the fields run into each other and different batches could
// share a key.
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
    // The order is fixed by the shader, which blends from element 1 towards 0 for normals pointing
    // up and towards 2 for those pointing down.
    gl::Uniform3fv(uAmbient, 3, &ambient[0][0]);
    // The shader reads fog as start distance, end distance and greatest strength. With 10, 50 and
    // 0.8, a vertex 30 away gets 0.8 * 0.5 = 0.4.
    gl::Uniform4fv(uFog, 1, &view.fog[0]);
    gl::Uniform3fv(uFogColor, 1, &view.fogColor[0]);
    // Only the textured shader declares this sampler, so the plain variant may have no location
    // for it.
    if (uTexture >= 0) gl::Uniform1i(uTexture, 0);
}

MeshPass::MeshPass(bool gles, TextureCache& textures) : textures_(textures), id_(NextPassId()) {
    // Plain colours skip the texture fetch, the dearest part of a pixel on a software renderer.
    if (!plain_.Build(gles, false) || !textured_.Build(gles, true)) return;
    gl::GenBuffers(1, &instanceBuffer_);
    batches_.reserve(64);
    order_.reserve(64);
    staging_.reserve(1024);
    // Set last, so a failed shader build leaves it false and Draw returns at once.
    ok_ = true;
}

MeshPass::~MeshPass() {
    if (instanceBuffer_) gl::DeleteBuffers(1, &instanceBuffer_);
}

// Offers the next free index to the map; if the key is already there, emplace changes nothing and
// the older index is returned.
int MeshPass::BatchIndex(int mesh, int texture, engine::BlendMode blend) {
    auto [it, added] = batchIndex_.emplace(BatchKey(mesh, texture, blend), static_cast<int>(batches_.size()));
    if (added) batches_.push_back({mesh, texture, blend, {}});
    return it->second;
}

// Refreshes the renderer's cache in steps: owner, mesh, material, then batch. Each step runs only
// when its input changed, and the batch key is built from the results of the earlier ones.
int MeshPass::BatchFor(engine::MeshRenderer& r, const engine::MeshPlacement& place) {
    auto& c = r.renderCache;
    // The cached indices point into another pass's tables, so all of them are dropped.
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
        // Reset before the lookup, or the tint of a previous flat texture would stay on the new
        // one.
        c.tint = engine::Color{1, 1, 1, 1};
        // A texture that has a flat tint is replaced by that colour and texture 0, so the renderer
        // joins the untextured batches. Collect multiplies the tint in: a material red of 0.5 with
        // a tint of 0.8 gives 0.4.
        if (const engine::Color* mean = textures_.FlatTint(c.texture)) {
            c.tint = *mean;
            c.texture = 0;
        }
    }
    const int texture = mat ? c.texture : 0;
    const engine::BlendMode blend = mat ? mat->blend : engine::BlendMode::Opaque;
    // The blend mode is read afresh on each call, so changing it moves the renderer to another
    // batch even if the material's version stays the same.
    const uint64_t key = BatchKey(c.mesh, texture, blend);
    if (c.batch < 0 || c.batchKey != key) {
        c.batchKey = key;
        c.batch = BatchIndex(c.mesh, texture, blend);
    }
    return c.batch;
}

void MeshPass::Collect(const engine::RenderWorld& world, const ViewState& view) {
    for (Batch& b : batches_) {
        b.instances.clear();
        b.nearest = std::numeric_limits<float>::max();
        b.aroundEye = false;
    }
    culled_ = 0;
    for (engine::MeshRenderer* r : world.renderers()) {
        const engine::MeshPlacement place = engine::PlaceMesh(r->mesh);
        // BatchFor may grow batches_ and move its elements, so the reference is taken after it
        // returns and must not be kept past this iteration.
        Batch& batch = batches_[static_cast<size_t>(BatchFor(*r, place))];
        const MeshCache::Slot& mesh = meshes_.slot(batch.mesh);
        const engine::Mat4 m = r->transform().localToWorld() * glm::scale(engine::Mat4(1), place.scale);
        // The columns' lengths are the scale along each axis, and the largest one stretches the
        // bounding sphere. Scales of 1, 3 and 2 turn a radius of 2 into 6.
        const float scale = std::max({glm::length(engine::Vec3(m[0])), glm::length(engine::Vec3(m[1])),
                                      glm::length(engine::Vec3(m[2]))});
        const engine::Vec3 center(m * engine::Vec4(mesh.boundsCenter, 1));
        const float radius = mesh.boundsRadius * scale;
        if (!view.SphereVisible(center, radius)) {
            ++culled_;
            continue;
        }
        // Negative when the eye is inside the sphere: a centre 5 away with a radius of 8 gives -3.
        const float near = glm::length(center - view.cameraPosition) - radius;
        const engine::Material* mat = r->material.get();
        batch.nearest = std::min(batch.nearest, near);
        batch.aroundEye = batch.aroundEye || near < 0;
        Instance inst;
        // glm indexes by column first, so this gathers row i, with the translation in w. The
        // fourth row is dropped, and the shader gets the world position from three dot products.
        for (int i = 0; i < 3; ++i) inst.rows[i] = engine::Vec4(m[0][i], m[1][i], m[2][i], m[3][i]);
        if (mat) {
            const engine::Color &c = mat->color, &t = r->renderCache.tint;
            inst.color = {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a};
        } else {
            inst.color = engine::Color{};
        }
        // The shader does not read w; it carries the distance that SortBatches orders by.
        inst.extra = mat ? engine::Vec4(mat->tiling, mat->emission, near) : engine::Vec4(1, 1, 0, near);
        inst.look = engine::Vec4(mat ? mat->rim : 0.f, 0, 0, 0);
        batch.instances.push_back(inst);
    }
    // Sorting has to come before the upload, which copies the instances in their current order.
    SortBatches();
    Upload();
    if (!ok_) return;
    // Uniform values stay with their program, so Draw only has to switch programs.
    plain_.SetFrame(view);
    textured_.SetFrame(view);
}

void MeshPass::SortBatches() {
    // Within a batch too: a ring of mountains drawn in any order shades the far ones' hidden pixels.
    for (Batch& b : batches_) {
        if (b.blend == engine::BlendMode::Opaque)
            std::sort(b.instances.begin(), b.instances.end(),
                      [](const Instance& x, const Instance& y) { return x.extra.w < y.extra.w; });
        else
            std::sort(b.instances.begin(), b.instances.end(),
                      [](const Instance& x, const Instance& y) { return x.extra.w > y.extra.w; });
    }
    order_.clear();
    // Batches left empty this frame are kept for later but get no draw call.
    for (size_t i = 0; i < batches_.size(); ++i)
        if (!batches_[i].instances.empty()) order_.push_back(static_cast<int>(i));
    std::sort(order_.begin(), order_.end(), [&](int ia, int ib) {
        const Batch &a = batches_[static_cast<size_t>(ia)], &b = batches_[static_cast<size_t>(ib)];
        const bool blendA = a.blend != engine::BlendMode::Opaque,
                   blendB = b.blend != engine::BlendMode::Opaque;
        // Puts opaque batches ahead of blended ones.
        if (blendA != blendB) return blendB;
        if (blendA) return a.nearest > b.nearest;
        // Checked before the distance, because a batch around the eye has a negative nearest and
        // would otherwise come first.
        if (a.aroundEye != b.aroundEye) return b.aroundEye;
        return a.nearest < b.nearest;
    });
}

// Joins the batches in storage order, not draw order, and notes where each begins. Batches of 3, 0
// and 5 instances start at 0, 3 and 3, and instances_ becomes 8.
void MeshPass::Upload() {
    staging_.clear();
    for (Batch& b : batches_) {
        b.first = staging_.size();
        staging_.insert(staging_.end(), b.instances.begin(), b.instances.end());
    }
    instances_ = static_cast<int>(staging_.size());
    if (staging_.empty()) return;
    StreamToBuffer(instanceBuffer_, instanceCapacity_, staging_.data(), staging_.size() * sizeof(Instance));
}

void MeshPass::Draw(bool blended) {
    if (!ok_) return;
    // Only the opaque pass resets the count, so it has to run first for the total to cover both
    // passes.
    if (!blended) drawCalls_ = 0;
    const Variant* current = nullptr;
    // Blended surfaces are still tested against depth but do not write it, so they cannot hide one
    // another.
    gl::DepthMask(blended ? GL_FALSE : GL_TRUE);
    for (int index : order_) {
        const Batch& b = batches_[static_cast<size_t>(index)];
        if ((b.blend != engine::BlendMode::Opaque) != blended) continue;
        // Additive batches leave the target's alpha as it was; other blended ones composite over
        // it.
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
        // Points the instance attributes at this batch's slice, which relies on Instance being six
        // Vec4-sized fields in shader order. At 96 bytes each, a batch starting at instance 3 has
        // its base at 288 and its colour, attribute 3 of the six, at 288 + 48 = 336.
        for (GLuint a = 0; a < kInstanceAttribCount; ++a)
            gl::VertexAttribPointer(kAttribInstance0 + a, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                    reinterpret_cast<const void*>(base + a * sizeof(engine::Vec4)));
        gl::DrawArraysInstanced(GL_TRIANGLES, 0, mesh.vertexCount, static_cast<GLsizei>(b.instances.size()));
        ++drawCalls_;
    }
    gl::BindVertexArray(0);
    // Depth writes go back on because the mask also applies to later passes and to clearing the
    // depth buffer.
    gl::DepthMask(GL_TRUE);
}

}  // namespace platform::sdl
