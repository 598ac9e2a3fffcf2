#pragma once
// Surface and sky looks. Materials are shared: every renderer holding the same pointer changes when
// the material does, which is how a level swaps the ground or mountain texture of a whole scene.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {

enum class BlendMode : uint8_t { Opaque, Transparent, Additive };

/// Run-unique stamps, so a renderer's cached (stamp -> texture) never matches a different material.
inline uint32_t NextMaterialStamp() {
    static uint32_t counter = 0;
    return ++counter;
}

class Material {
  public:
    Material() = default;
    explicit Material(Color c, std::string texture = {}) : color(c), texture_(std::move(texture)) {}

    /// Multiplies the texture (or is the whole colour without one); alpha matters when blended.
    Color color{1, 1, 1, 1};
    /// Texture repeats across the mesh's 0..1 coordinates.
    Vec2 tiling{1, 1};
    /// 0 is fully lit by the sun and sky, 1 shows the colour as is (glowing markers, rings).
    float emission = 0;
    /// Strength of a light rim along the silhouette (faces seen edge-on), so an object the player
    /// must keep sight of reads against any ground at any time of day; 0 is none.
    float rim = 0;
    BlendMode blend = BlendMode::Opaque;

    /// Texture name in the TextureLibrary; empty for plain colour.
    const std::string& texture() const { return texture_; }
    /// Swaps the texture (the main texture of a shared material); takes effect on the next frame.
    void SetTexture(std::string name) {
        texture_ = std::move(name);
        version_ = NextMaterialStamp();
    }
    /// Changes whenever the texture name does, so the renderer resolves the name only then.
    uint32_t version() const { return version_; }

  private:
    std::string texture_;
    uint32_t version_ = NextMaterialStamp();
};

using MaterialPtr = std::shared_ptr<Material>;

inline MaterialPtr MakeMaterial(Color c, std::string texture = {}) {
    return std::make_shared<Material>(c, std::move(texture));
}

/// A vertical sky gradient; the sky also lights the scene from above and below (ambient light).
struct SkyMaterial {
    Color top{0.22f, 0.45f, 0.80f, 1};
    Color horizon{0.72f, 0.84f, 0.95f, 1};
    Color bottom{0.45f, 0.47f, 0.45f, 1};
    /// Scales the light the sky gives; 0 leaves only the sun.
    float ambientIntensity = 1;
};

using SkyMaterialPtr = std::shared_ptr<SkyMaterial>;

}  // namespace engine
