#pragma once
// The sky gradient, drawn after the opaque meshes only where nothing else is (depth at the far
// plane), so the sky costs nothing behind the ground and the mountains.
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
    GLuint vao_ = 0;
    GLint uInverse_, uColors_, uSun_, uSunColor_;
};

}  // namespace platform::sdl
