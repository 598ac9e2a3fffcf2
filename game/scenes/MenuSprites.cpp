/*
 * Draws the four option pictures from formulas instead of image files. Each shape is a signed
 * distance function; Paint samples a list of them at every pixel, blends their colours and returns
 * the texture. RegisterMenuSprites composes the pictures and adds them to the texture library
 * under the names that OptionsScreen uses.
 */
#include "game/scenes/MenuSprites.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "engine/render/TextureLibrary.h"

namespace game::sprites {

namespace {

struct Rgba {
    float r, g, b, a;
};

/// A layer of a picture: where it covers (signed distance in pixels, negative inside) and its colour.
struct Layer {
    std::function<float(engine::Vec2)> distance;
    Rgba color;
};

// Here half includes the rounding, so r must not exceed its smaller side. For the pill, half (46,
// 22) and r 22, the point (46, 0) gives 22 - 22 = 0, right on the edge.
float RoundBox(engine::Vec2 p, engine::Vec2 half, float r) {
    const engine::Vec2 q = glm::abs(p) - (half - engine::Vec2(r));
    return glm::length(glm::max(q, engine::Vec2(0))) + std::min(std::max(q.x, q.y), 0.f) - r;
}

// Clamping h to the ends gives round caps. The stroke reaches width to each side, so 4 draws it 8
// thick; a and b must differ or this divides by zero.
float Segment(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b, float width) {
    const engine::Vec2 pa = p - a, ba = b - a;
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.f, 1.f);
    return glm::length(pa - ba * h) - width;
}

/// Layers painted over each other with a one-pixel soft edge, on a clear picture.
engine::TextureImage Paint(const char* name, int width, int height, std::initializer_list<Layer> layers) {
    engine::TextureImage img;
    img.name = name;
    img.width = width;
    img.height = height;
    img.repeat = false;
    img.rgba.resize(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const engine::Vec2 p(static_cast<float>(x) + 0.5f - static_cast<float>(width) * 0.5f,
                                 static_cast<float>(y) + 0.5f - static_cast<float>(height) * 0.5f);
            float r = 0, g = 0, b = 0, a = 0;
            for (const Layer& l : layers) {
                // Coverage is 0.5 on the outline, 1 from half a pixel inside and 0 from half a
                // pixel outside.
                const float cover = std::clamp(0.5f - l.distance(p), 0.f, 1.f) * l.color.a;
                r = r * (1 - cover) + l.color.r * cover;
                g = g * (1 - cover) + l.color.g * cover;
                b = b * (1 - cover) + l.color.b * cover;
                a = a * (1 - cover) + cover;
            }
            // Stored unpremultiplied.
            const float k = a > 0 ? 1 / a : 0;
            uint8_t* px = &img.rgba[(static_cast<size_t>(y) * width + x) * 4];
            px[0] = static_cast<uint8_t>(std::lround(std::min(1.f, r * k) * 255));
            px[1] = static_cast<uint8_t>(std::lround(std::min(1.f, g * k) * 255));
            px[2] = static_cast<uint8_t>(std::lround(std::min(1.f, b * k) * 255));
            px[3] = static_cast<uint8_t>(std::lround(a * 255));
        }
    return img;
}

}  // namespace

void RegisterMenuSprites() {
    // A static local is initialised once, even if several threads arrive together.
    static const bool done = [] {
        constexpr Rgba white{1, 1, 1, 1}, green{0.2f, 0.78f, 0.36f, 1}, grey{0.3f, 0.35f, 0.42f, 1};
        constexpr Rgba accent{1, 0.6f, 0.1f, 1}, edge{0.45f, 0.5f, 0.58f, 1}, well{0.1f, 0.13f, 0.17f, 1};
        using engine::Vec2;
        // The caps are centred at x = 46 - 22 = 24, where the knobs sit.
        auto pill = [](Vec2 p) { return RoundBox(p, Vec2(46, 22), 22); };
        auto& lib = engine::TextureLibrary::Get();
        // Switches: a pill with its knob at the right (on) or the left (off).
        lib.Add(Paint(kSwitchOn, 96, 48,
                      {{pill, green}, {[](Vec2 p) { return glm::length(p - Vec2(24, 0)) - 17; }, white}}));
        lib.Add(Paint(kSwitchOff, 96, 48,
                      {{pill, grey}, {[](Vec2 p) { return glm::length(p - Vec2(-24, 0)) - 17; }, edge}}));
        // Check boxes: a rounded box, ticked in the accent colour or empty.
        auto box = [](Vec2 p) { return RoundBox(p, Vec2(26), 8); };
        auto inner = [](Vec2 p) { return RoundBox(p, Vec2(22), 5); };
        // Taking the smaller distance joins the two strokes, which meet at (-4, -10).
        auto tick = [](Vec2 p) {
            return std::min(Segment(p, {-13, 1}, {-4, -10}, 4), Segment(p, {-4, -10}, {14, 11}, 4));
        };
        lib.Add(Paint(kCheckOn, 56, 56, {{box, accent}, {tick, white}}));
        lib.Add(Paint(kCheckOff, 56, 56, {{box, edge}, {inner, well}}));
        return true;
    }();
    (void)done;
}

}  // namespace game::sprites
