/*
 * Draws one 64 by 64 texture for each entry of the scenery data, mixing the entry's base and
 * detail colours by a repeatable noise value, and adds it to the shared texture library. A static
 * flag lets only the first call register, so later calls change nothing.
 */
#include "game/scenes/SceneryTextures.h"

#include <cstdint>

#include "engine/render/TextureLibrary.h"

namespace game {

namespace {

constexpr int kSize = 64;

// Expects the mix within 0 to 1 and cuts the fraction off: base 0.5, detail 1 and t 0.5 give 0.75,
// stored as 191.
uint8_t Channel(float base, float detail, float t) {
    return static_cast<uint8_t>((base + (detail - base) * t) * 255);
}

/// A tileable speckle: value noise on a coarse grid that wraps at the edges.
engine::TextureImage Speckle(const TextureData& data) {
    engine::TextureImage image;
    image.name = data.name;
    image.width = image.height = kSize;
    image.detail = true;
    image.rgba.resize(static_cast<size_t>(kSize) * kSize * 4);
    auto hash = [](int x, int y) {
        uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
        h = (h ^ (h >> 13)) * 1274126177u;
        return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.f;
    };
    constexpr int kCell = 8, kCells = kSize / kCell;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const int cx = x / kCell, cy = y / kCell;
            const float fx = static_cast<float>(x % kCell) / kCell,
                        fy = static_cast<float>(y % kCell) / kCell;
            // The modulo makes the last cell blend towards the first: x 60 lies in cell 7 and
            // mixes in half of cell 0.
            const float top = hash(cx, cy) + (hash((cx + 1) % kCells, cy) - hash(cx, cy)) * fx;
            const float bottom =
                hash(cx, (cy + 1) % kCells) +
                (hash((cx + 1) % kCells, (cy + 1) % kCells) - hash(cx, (cy + 1) % kCells)) * fx;
            // Weights 0.7 and 0.3 sum to 1, which keeps t in Channel's range.
            const float t = (top + (bottom - top) * fy) * 0.7f + hash(x, y) * 0.3f;
            uint8_t* p = &image.rgba[(static_cast<size_t>(y) * kSize + x) * 4];
            p[0] = Channel(data.base.r, data.detail.r, t);
            p[1] = Channel(data.base.g, data.detail.g, t);
            p[2] = Channel(data.base.b, data.detail.b, t);
            p[3] = 255;
        }
    return image;
}

}  // namespace

void RegisterSceneryTextures(const SceneryData& scenery) {
    static bool registered = false;
    if (registered) return;
    registered = true;
    for (const TextureData& t : scenery.textures) engine::TextureLibrary::Get().Add(Speckle(t));
}

}  // namespace game
