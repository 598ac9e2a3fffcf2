#include "platform/sdl/Renderer.h"

#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/render/BuiltinSprites.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Skybox.h"

namespace platform::sdl {

namespace {

// The sky lights the scene as a hemisphere: what faces up sees the sky above the horizon, what
// faces sideways the horizon, what faces down the lit ground. Several levels have the sun at
// intensity 0, so this light alone must leave the scene readable.
constexpr float kSkyAmbientShare = 1.2f;
constexpr float kGroundBounce = 0.6f;
// A night sky is near black; its light is raised to this brightness (of what faces up), as
// moonlight, so the ground and the helicopter still show.
constexpr float kLeastAmbient = 0.3f;

float Brightness(const engine::Vec3& c) {
    return 0.2126f * c.x + 0.7152f * c.y + 0.0722f * c.z;
}

engine::Vec3 Rgb(const engine::Color& c, float scale = 1) {
    return engine::Vec3(c.r, c.g, c.b) * scale;
}

}  // namespace

bool DetailTexturesPay() {
    if (const char* forced = std::getenv("AIRLIFT_DETAIL_TEXTURES")) return std::string_view(forced) != "0";
    // On a software rasteriser a texture fetch is the dearest part of a pixel: the speckled ground
    // alone took a third of a mission frame at 1280x720 on two threads.
    const auto* name = reinterpret_cast<const char*>(gl::GetString(GL_RENDERER));
    if (!name) return true;
    const std::string_view renderer(name);
    for (std::string_view software : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"})
        if (renderer.find(software) != std::string_view::npos) return false;
    return true;
}

Renderer::Renderer(bool gles, UiFonts& fonts)
    : meshes_(gles, textures_), sky_(gles), particles_(gles), ui_(gles, textures_, fonts) {
    engine::RegisterBuiltinSprites();
    textures_.SetFlatDetail(!DetailTexturesPay());
}

bool Renderer::ok() const {
    return meshes_.ok() && ui_.ok();
}

void Renderer::Draw(engine::Engine& engine) {
    const glm::ivec2 size(engine.screenSize());
    gl::Viewport(0, 0, size.x, size.y);
    stats_ = {};
    DrawScene(engine, size);
    stats_.drawCalls += ui_.Draw(engine, size);
}

void Renderer::DrawScene(engine::Engine& engine, glm::ivec2 size) {
    const engine::RenderWorld& world = engine.render();
    const engine::Camera* camera = world.activeCamera();
    gl::Disable(GL_BLEND);
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LESS);
    if (!camera) {
        if (!warnedNoCamera_) engine::Log().warn("no enabled camera: the view stays dark");
        warnedNoCamera_ = true;
        gl::ClearColor(0.05f, 0.05f, 0.06f, 1);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    warnedNoCamera_ = false;
    ViewState view =
        ViewState::For(*camera, size.y > 0 ? static_cast<float>(size.x) / static_cast<float>(size.y) : 1.f);
    if (const engine::Light* sun = world.mainLight()) {
        view.lightDirection = glm::normalize(sun->direction());
        view.lightColor = Rgb(sun->color, sun->intensity);
    }
    const engine::Skybox* skybox = camera->gameObject().GetComponent<engine::Skybox>();
    const engine::SkyMaterial* sky = skybox && skybox->enabled() ? skybox->material.get() : nullptr;
    if (sky) {
        const float a = sky->ambientIntensity * kSkyAmbientShare;
        view.ambientTop = (Rgb(sky->top) + Rgb(sky->horizon)) * (0.5f * a);
        view.ambientHorizon = Rgb(sky->horizon, a);
        view.ambientBottom = (Rgb(sky->horizon) + Rgb(sky->bottom)) * (0.5f * a * kGroundBounce);
        const float up = Brightness(view.ambientTop);
        if (up > 0 && up < kLeastAmbient) {
            view.ambientTop *= kLeastAmbient / up;
            view.ambientHorizon *= kLeastAmbient / up;
            view.ambientBottom *= kLeastAmbient / up;
        }
    } else {
        view.ambientTop = view.ambientHorizon = view.ambientBottom = Rgb(world.ambientColor);
    }
    if (camera->fog) {
        view.fog = {camera->fogStartDistance, camera->fogEndDistance, 1, 0};
        // Under a sky the distance fades into its horizon, so a dusk or night level's haze matches it.
        view.fogColor = sky ? Rgb(sky->horizon) : Rgb(camera->fogColor);
    }
    // Under the sky dome's rim the sky's bottom colour fills (a clear is nearly free).
    const engine::Color& bg = sky ? sky->bottom : camera->backgroundColor;
    gl::ClearColor(bg.r, bg.g, bg.b, 1);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    meshes_.Collect(world, view);
    meshes_.DrawOpaque();
    if (sky) sky_.Draw(view, *sky);
    gl::Enable(GL_BLEND);
    meshes_.DrawBlended();
    const int particleDraws = particles_.Draw(world, view);
    gl::Disable(GL_BLEND);
    stats_.drawCalls = meshes_.drawCalls() + particleDraws + (sky ? 1 : 0);
    stats_.instances = meshes_.instances();
    stats_.culled = meshes_.culled();
}

}  // namespace platform::sdl
