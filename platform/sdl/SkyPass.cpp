#include "platform/sdl/SkyPass.h"

namespace platform::sdl {

namespace {

// One triangle covering the screen; each pixel's view ray picks its colour on the gradient.
const char* kVertex = R"(
uniform mat4 uInverseViewProjection;
out vec3 vRay;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    gl_Position = vec4(p, 1.0, 1.0);
    vec4 far = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vec4 near = uInverseViewProjection * vec4(p, -1.0, 1.0);
    vRay = far.xyz / far.w - near.xyz / near.w;
}
)";

const char* kFragment = R"(
in vec3 vRay;
uniform vec3 uColors[3];
uniform vec3 uSun;
uniform vec3 uSunColor;
out vec4 oColor;
void main() {
    vec3 d = normalize(vRay);
    vec3 c = d.y >= 0.0 ? mix(uColors[1], uColors[0], pow(d.y, 0.6)) : mix(uColors[1], uColors[2], pow(-d.y, 0.4));
    float s = max(dot(d, uSun), 0.0);
    c += uSunColor * (pow(s, 800.0) * 1.5 + pow(s, 12.0) * 0.15);
    oColor = vec4(c, 1.0);
}
)";

}  // namespace

SkyPass::SkyPass(bool gles) {
    if (!program_.Build("sky", kVertex, kFragment, gles)) return;
    uInverse_ = program_.Uniform("uInverseViewProjection");
    uColors_ = program_.Uniform("uColors");
    uSun_ = program_.Uniform("uSun");
    uSunColor_ = program_.Uniform("uSunColor");
    gl::GenVertexArrays(1, &vao_);  // core contexts draw nothing without one
}

SkyPass::~SkyPass() {
    if (vao_) gl::DeleteVertexArrays(1, &vao_);
}

void SkyPass::Draw(const ViewState& view, const engine::SkyMaterial& sky) {
    if (!program_.id()) return;
    gl::UseProgram(program_.id());
    const engine::Mat4 inverse = glm::inverse(view.viewProjection);
    gl::UniformMatrix4fv(uInverse_, 1, GL_FALSE, &inverse[0][0]);
    const engine::Vec3 colors[3] = {{sky.top.r, sky.top.g, sky.top.b},
                                    {sky.horizon.r, sky.horizon.g, sky.horizon.b},
                                    {sky.bottom.r, sky.bottom.g, sky.bottom.b}};
    gl::Uniform3fv(uColors_, 3, &colors[0][0]);
    const engine::Vec3 sun = -view.lightDirection;
    gl::Uniform3fv(uSun_, 1, &sun[0]);
    gl::Uniform3fv(uSunColor_, 1, &view.lightColor[0]);
    gl::DepthFunc(GL_LEQUAL);
    gl::DepthMask(GL_FALSE);
    gl::BindVertexArray(vao_);
    gl::DrawArrays(GL_TRIANGLES, 0, 3);
    gl::BindVertexArray(0);
    gl::DepthMask(GL_TRUE);
    gl::DepthFunc(GL_LESS);
}

}  // namespace platform::sdl
