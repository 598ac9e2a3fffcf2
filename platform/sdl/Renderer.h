#pragma once
// Draws a frame at the end of the engine's frame: the active camera's view of the live meshes, the
// sky, blended meshes and particles, then the UI canvases on top.
#include <memory>

#include "engine/core/Engine.h"
#include "platform/sdl/MeshPass.h"
#include "platform/sdl/ParticlePass.h"
#include "platform/sdl/SkyPass.h"
#include "platform/sdl/TextureCache.h"
#include "platform/sdl/UiPass.h"

namespace platform::sdl {

/// Whether fine detail textures are worth their fetch on this GL context (not on a software
/// rasteriser). AIRLIFT_DETAIL_TEXTURES=0 or 1 overrides.
bool DetailTexturesPay();

class Renderer final : public engine::Subsystem {
  public:
    /// Takes the UI's fonts out of fonts, waiting for them to bake.
    Renderer(bool gles, UiFonts& fonts);
    /// False when a shader failed to build (the log says which).
    bool ok() const;

    void EndFrame(engine::Engine& engine) override { Draw(engine); }
    /// Draws into the current framebuffer at the engine's screen size.
    void Draw(engine::Engine& engine);

    struct Stats {
        int drawCalls = 0;
        int instances = 0;
        int culled = 0;
    };
    const Stats& stats() const { return stats_; }
    TextureCache& textures() { return textures_; }
    const UiPass& ui() const { return ui_; }

  private:
    void DrawScene(engine::Engine& engine, glm::ivec2 size);
    TextureCache textures_;
    MeshPass meshes_;
    SkyPass sky_;
    ParticlePass particles_;
    UiPass ui_;
    Stats stats_;
    bool warnedNoCamera_ = false;
};

}  // namespace platform::sdl
