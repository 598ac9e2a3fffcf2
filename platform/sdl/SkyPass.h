#pragma once
// The sky gradient on a dome around the camera, drawn after the opaque meshes only where nothing
// else is (at the far plane). Colours are worked out per vertex of the dome, with its rings packed
// near the horizon where the gradient turns, so a sky pixel costs a software renderer next to
// nothing.
#include "engine/render/Material.h"
#include "platform/sdl/Shader.h"
#include "platform/sdl/ViewState.h"

namespace platform::sdl {

class SkyPass {
  public:
    explicit SkyPass(bool gles);
    SkyPass(const SkyPass&) = delete;
    SkyPass& operator=(const SkyPass&) = delete;
    ~SkyPass();
    void Draw(const ViewState& view, const engine::SkyMaterial& sky);

  private:
    Program program_;
    GLuint vao_ = 0, vbo_ = 0;
    GLsizei vertexCount_ = 0;
    GLint uRotationProjection_, uColors_, uSun_, uSunColor_;
};

}  // namespace platform::sdl
