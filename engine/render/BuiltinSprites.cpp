#include "engine/render/BuiltinSprites.h"

#include <algorithm>
#include <cmath>

#include "engine/render/TextureLibrary.h"

namespace engine {

namespace {

/// A white image whose alpha is the coverage of a rounded rectangle with corner radius r
/// (r = half the size makes a disc), sampled at pixel centres with a one-pixel soft edge.
TextureImage RoundedRect(const char* name, int size, float r, float border) {
    TextureImage img;
    img.name = name;
    img.width = img.height = size;
    img.repeat = false;
    img.border = Vec4(border);
    img.rgba.resize(static_cast<size_t>(size) * size * 4, 255);
    const float half = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distance outside the rounded rectangle (negative inside).
            const Vec2 p(static_cast<float>(x) + 0.5f - half, static_cast<float>(y) + 0.5f - half);
            const Vec2 q = glm::abs(p) - Vec2(half - r);
            const float d = glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.f) - r;
            const float alpha = Clamp01(0.5f - d);
            img.rgba[(static_cast<size_t>(y) * size + x) * 4 + 3] =
                static_cast<uint8_t>(std::lround(alpha * 255));
        }
    return img;
}

}  // namespace

void RegisterBuiltinSprites() {
    static const bool done = [] {
        TextureLibrary::Get().Add(RoundedRect("UISprite", 48, 12, 16));
        TextureLibrary::Get().Add(RoundedRect("Knob", 64, 32, 0));
        return true;
    }();
    (void)done;
}

}  // namespace engine
