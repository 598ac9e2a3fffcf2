/*
 * Uploads a fixed dome of unit directions once, in the constructor, then draws it each frame with
 * the camera's rotation and the sky's colours. The vertex shader does all the colour work and the
 * fragment shader passes the result through. If the program does not build, no vertex objects are
 * made and Draw returns at once.
 */
#include "platform/sdl/SkyPass.h"

#include <cmath>
#include <vector>

namespace platform::sdl {

namespace {

// The height y of a unit direction is the sine of its elevation, and uColors runs top, horizon,
// bottom. At 30 degrees up y is 0.5 and pow(0.5, 0.6) is about 0.66, so the colour is two thirds
// of the way to the top one. The sun adds at most a fifth of its colour, fading quickly away from
// its direction. Taking xyww makes depth w / w = 1, the far plane.
const char* kVertex = R"(
layout(location = 0) in vec3 aDirection;
uniform mat4 uRotationProjection;
uniform vec3 uColors[3];
uniform vec3 uSun;
uniform vec3 uSunColor;
out vec3 vColor;
void main() {
    float y = aDirection.y;
    vec3 c = y >= 0.0 ? mix(uColors[1], uColors[0], pow(y, 0.6)) : mix(uColors[1], uColors[2], pow(-y, 0.4));
    vColor = c + uSunColor * (pow(max(dot(aDirection, uSun), 0.0), 12.0) * 0.2);
    gl_Position = (uRotationProjection * vec4(aDirection, 1.0)).xyww;
}
)";

const char* kFragment = R"(
in vec3 vColor;
out vec4 oColor;
void main() { oColor = vec4(vColor, 1.0); }
)";

/// Unit directions of the dome's triangles: rings of elevation (degrees), dense about the horizon.
std::vector<engine::Vec3> Dome() {
    // Down to a little under the horizon only: the ground hides what is below, and every pixel the
    // dome covers costs a raster pass. What shows beneath it is the clear colour, the sky's bottom.
    const float rings[] = {-12, -5, -1, 0, 1, 3, 6, 10, 16, 25, 38, 55, 72, 90};
    // Steps of 15 degrees. The 14 rings make 13 bands of 24 quads, 1872 vertices in all; the top
    // ring shrinks to a point, so one triangle of each quad there is empty.
    constexpr int kSegments = 24;
    const auto at = [&](int ring, int seg) {
        const float e = glm::radians(rings[ring]),
                    a = glm::radians(360.f * static_cast<float>(seg) / kSegments);
        return engine::Vec3(std::cos(e) * std::cos(a), std::sin(e), std::cos(e) * std::sin(a));
    };
    std::vector<engine::Vec3> out;
    for (int r = 0; r + 1 < static_cast<int>(std::size(rings)); ++r)
        for (int s = 0; s < kSegments; ++s)
            out.insert(out.end(),
                       {at(r, s), at(r, s + 1), at(r + 1, s + 1), at(r, s), at(r + 1, s + 1), at(r + 1, s)});
    return out;
}

}  // namespace

SkyPass::SkyPass(bool gles) {
    if (!program_.Build("sky", kVertex, kFragment, gles)) return;
    uRotationProjection_ = program_.Uniform("uRotationProjection");
    uColors_ = program_.Uniform("uColors");
    uSun_ = program_.Uniform("uSun");
    uSunColor_ = program_.Uniform("uSunColor");
    const std::vector<engine::Vec3> dome = Dome();
    vertexCount_ = static_cast<GLsizei>(dome.size());
    gl::GenVertexArrays(1, &vao_);
    gl::BindVertexArray(vao_);
    gl::GenBuffers(1, &vbo_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(dome.size() * sizeof(engine::Vec3)), dome.data(),
                   GL_STATIC_DRAW);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    gl::BindVertexArray(0);
}

SkyPass::~SkyPass() {
    if (vao_) gl::DeleteVertexArrays(1, &vao_);
    if (vbo_) gl::DeleteBuffers(1, &vbo_);
}

void SkyPass::Draw(const ViewState& view, const engine::SkyMaterial& sky) {
    if (!program_.id()) return;
    gl::UseProgram(program_.id());
    // The camera's turn only: the dome stays centred on the eye.
    const engine::Mat4 rotationProjection = view.projection * engine::Mat4(glm::mat3(view.view));
    gl::UniformMatrix4fv(uRotationProjection_, 1, GL_FALSE, &rotationProjection[0][0]);
    const engine::Vec3 colors[3] = {{sky.top.r, sky.top.g, sky.top.b},
                                    {sky.horizon.r, sky.horizon.g, sky.horizon.b},
                                    {sky.bottom.r, sky.bottom.g, sky.bottom.b}};
    gl::Uniform3fv(uColors_, 3, &colors[0][0]);
    // The shader wants the direction toward the sun, the reverse of the way its light travels.
    const engine::Vec3 sun = -view.lightDirection;
    gl::Uniform3fv(uSun_, 1, &sun[0]);
    gl::Uniform3fv(uSunColor_, 1, &view.lightColor[0]);
    // The dome's depth equals the cleared depth of 1, which GL_LESS would reject.
    gl::DepthFunc(GL_LEQUAL);
    gl::DepthMask(GL_FALSE);
    gl::BindVertexArray(vao_);
    gl::DrawArrays(GL_TRIANGLES, 0, vertexCount_);
    gl::BindVertexArray(0);
    // Depth writes must come back on, since glClear obeys the mask too and would leave the old
    // depths standing.
    gl::DepthMask(GL_TRUE);
    gl::DepthFunc(GL_LESS);
}

}  // namespace platform::sdl
