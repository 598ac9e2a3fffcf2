/*
 * Gathers the particles of the world's emitters into one array, uploads it as a single buffer of
 * instances and draws it in slices, a slice per emitter that has particles. The constructor sets
 * up what stays the same between frames; Draw fills in the rest. Both loops in Draw must walk the
 * emitters in the same order, because a slice is found only by counting the particles before it.
 * Without a built program the constructor stops early and Draw returns 0.
 */
#include "platform/sdl/ParticlePass.h"

#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderWorld.h"
#include "platform/sdl/StreamBuffer.h"

namespace platform::sdl {

namespace {

// Corners run from -1 to 1 and are scaled by half the size, so w is the full edge length: a size
// of 2 reaches 1 unit to either side of the centre.
const char* kVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPositionSize;
layout(location = 2) in vec4 iColor;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vec3 p = iPositionSize.xyz + (uRight * aCorner.x + uUp * aCorner.y) * (0.5 * iPositionSize.w);
    vCorner = aCorner;
    vColor = iColor;
    gl_Position = uViewProjection * vec4(p, 1.0);
}
)";

// Shape 1 varies its outline with the angle: at 0 degrees the cosine is 1 and the edge lies at
// radius 1, at 36 degrees it is 0 and the edge falls to 0.38, which repeats into five points.
const char* kFragment = R"(
in vec2 vCorner;
in vec4 vColor;
uniform int uShape;
out vec4 oColor;
void main() {
    float r = length(vCorner);
    float a;
    if (uShape == 1) {
        float edge = mix(0.38, 1.0, pow(abs(cos(2.5 * atan(vCorner.y, vCorner.x))), 3.0));
        a = 1.0 - smoothstep(edge - 0.12, edge, r);
    } else if (uShape == 2) {
        a = 1.0 - smoothstep(0.75, 1.0, max(abs(vCorner.x), abs(vCorner.y)));
    } else {
        a = 1.0 - smoothstep(0.35, 1.0, r);
    }
    if (a <= 0.0) discard;
    oColor = vec4(vColor.rgb, vColor.a * a);
}
)";

}  // namespace

ParticlePass::ParticlePass(bool gles) {
    if (!program_.Build("particles", kVertex, kFragment, gles)) return;
    uViewProjection_ = program_.Uniform("uViewProjection");
    uRight_ = program_.Uniform("uRight");
    uUp_ = program_.Uniform("uUp");
    uShape_ = program_.Uniform("uShape");
    const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    gl::GenVertexArrays(1, &vao_);
    gl::BindVertexArray(vao_);
    gl::GenBuffers(1, &corners_);
    gl::BindBuffer(GL_ARRAY_BUFFER, corners_);
    gl::BufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    gl::GenBuffers(1, &instances_);
    // A divisor of 1 advances these once per quad instead of once per corner. Their pointers are
    // left to Draw, as the offset differs by emitter.
    for (GLuint a = 1; a <= 2; ++a) {
        gl::EnableVertexAttribArray(a);
        gl::VertexAttribDivisor(a, 1);
    }
    gl::BindVertexArray(0);
    staging_.reserve(512);
}

ParticlePass::~ParticlePass() {
    if (vao_) gl::DeleteVertexArrays(1, &vao_);
    if (corners_) gl::DeleteBuffers(1, &corners_);
    if (instances_) gl::DeleteBuffers(1, &instances_);
}

int ParticlePass::Draw(const engine::RenderWorld& world, const ViewState& view) {
    if (!program_.id() || world.emitters().empty()) return 0;
    staging_.clear();
    for (const engine::ParticleEmitter* e : world.emitters())
        for (const engine::Particle& p : e->particles())
            staging_.push_back({engine::Vec4(p.position, e->SizeOf(p)), e->ColorOf(p)});
    if (staging_.empty()) return 0;

    // The attribute pointers set below capture whatever buffer is bound to GL_ARRAY_BUFFER, and
    // nothing after this call binds instances_, so the call has to leave it bound.
    StreamToBuffer(instances_, capacity_, staging_.data(), staging_.size() * sizeof(Instance));

    gl::UseProgram(program_.id());
    gl::UniformMatrix4fv(uViewProjection_, 1, GL_FALSE, &view.viewProjection[0][0]);
    gl::Uniform3fv(uRight_, 1, &view.cameraRight[0]);
    gl::Uniform3fv(uUp_, 1, &view.cameraUp[0]);
    gl::Enable(GL_BLEND);
    // With depth writes off, a near particle cannot cut out one behind it that is drawn later.
    gl::DepthMask(GL_FALSE);
    gl::BindVertexArray(vao_);
    int draws = 0;
    size_t first = 0;
    for (const engine::ParticleEmitter* e : world.emitters()) {
        const size_t n = e->particles().size();
        if (n == 0) continue;
        if (e->settings.blend == engine::BlendMode::Additive)
            gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        else
            gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        gl::Uniform1i(uShape_, static_cast<GLint>(e->settings.shape));
        // The draw call has no argument for a first instance, so the pointers are moved instead:
        // after emitters of 3 and 5 particles, the next starts 8 instances in.
        const size_t base = first * sizeof(Instance);
        gl::VertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                reinterpret_cast<const void*>(base));
        gl::VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                reinterpret_cast<const void*>(base + sizeof(engine::Vec4)));
        gl::DrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(n));
        first += n;
        ++draws;
    }
    gl::BindVertexArray(0);
    // A depth clear obeys this mask too, so leaving it off would keep the next frame from clearing
    // its depth.
    gl::DepthMask(GL_TRUE);
    gl::Disable(GL_BLEND);
    return draws;
}

}  // namespace platform::sdl
