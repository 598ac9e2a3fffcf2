#pragma once
// Particles as camera-facing quads, one instanced draw per emitter; the star, disc and square
// shapes are drawn by the fragment shader, so no sprite images are needed.
#include <vector>

#include "platform/sdl/Shader.h"
#include "platform/sdl/ViewState.h"

namespace engine {
class RenderWorld;
}

namespace platform::sdl {

class ParticlePass {
  public:
    explicit ParticlePass(bool gles);
    ParticlePass(const ParticlePass&) = delete;
    ParticlePass& operator=(const ParticlePass&) = delete;
    ~ParticlePass();
    /// Draws every live emitter's particles; returns the number of draw calls.
    int Draw(const engine::RenderWorld& world, const ViewState& view);

  private:
    struct Instance {
        engine::Vec4 positionSize;
        engine::Color color;
    };
    Program program_;
    GLuint vao_ = 0, corners_ = 0, instances_ = 0;
    size_t capacity_ = 0;
    std::vector<Instance> staging_;
    GLint uViewProjection_, uRight_, uUp_, uShape_;
};

}  // namespace platform::sdl
