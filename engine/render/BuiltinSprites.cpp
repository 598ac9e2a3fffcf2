#include "engine/render/BuiltinSprites.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/render/TextureLibrary.h"

namespace engine {

namespace {

/// Signed distance in pixels from a point (relative to the image centre, y up) to a shape; negative
/// inside.
using Distance = std::function<float(Vec2)>;

/// A white image whose alpha is the coverage of a shape, sampled at pixel centres with a soft edge
/// `soft` pixels wide (one pixel for crisp shapes, more for shadows).
TextureImage Coverage(const char* name, int size, float border, float soft, const Distance& d) {
    TextureImage img;
    img.name = name;
    img.width = img.height = size;
    img.repeat = false;
    img.border = Vec4(border);
    img.rgba.resize(static_cast<size_t>(size) * size * 4, 255);
    const float half = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const Vec2 p(static_cast<float>(x) + 0.5f - half, static_cast<float>(y) + 0.5f - half);
            const float t = Clamp01(0.5f - d(p) / soft);
            // Smoothstep keeps wide shadow edges soft without a visible ramp.
            const float alpha = soft > 1 ? t * t * (3 - 2 * t) : t;
            img.rgba[(static_cast<size_t>(y) * size + x) * 4 + 3] =
                static_cast<uint8_t>(std::lround(alpha * 255));
        }
    return img;
}

float Box(Vec2 p, Vec2 half, float r) {
    const Vec2 q = glm::abs(p) - (half - Vec2(r));
    return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.f) - r;
}

float Segment(Vec2 p, Vec2 a, Vec2 b, float width) {
    const Vec2 pa = p - a, ba = b - a;
    const float h = Clamp01(glm::dot(pa, ba) / glm::dot(ba, ba));
    return glm::length(pa - ba * h) - width;
}

/// A triangle pointing up, its corners rounded by r.
float Triangle(Vec2 p, float half, float r) {
    const Vec2 a(0, half), b(-half, -half * 0.8f), c(half, -half * 0.8f);
    const Vec2 e[3] = {b - a, c - b, a - c}, v[3] = {p - a, p - b, p - c};
    float d = 1e9f, s = 1;
    for (int i = 0; i < 3; ++i) {
        const Vec2 pq = v[i] - e[i] * Clamp01(glm::dot(v[i], e[i]) / glm::dot(e[i], e[i]));
        d = std::min(d, glm::dot(pq, pq));
        const float cross = e[i].x * v[i].y - e[i].y * v[i].x;
        if (cross < 0) s = -1;
    }
    return -s * std::sqrt(d) - r;
}

/// A five-pointed star of outer radius r.
float Star(Vec2 p, float r) {
    constexpr float kPi = 3.14159265f;
    const float inner = r * 0.45f;
    float best = 1e9f;
    bool inside = false;
    Vec2 pts[10];
    for (int i = 0; i < 10; ++i) {
        const float a = kPi / 2 + static_cast<float>(i) * kPi / 5;
        const float rr = i % 2 ? inner : r;
        pts[i] = Vec2(std::cos(a), std::sin(a)) * rr;
    }
    for (int i = 0, j = 9; i < 10; j = i++) {
        best = std::min(best, Segment(p, pts[j], pts[i], 0));
        if ((pts[i].y > p.y) != (pts[j].y > p.y) &&
            p.x < (pts[j].x - pts[i].x) * (p.y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
            inside = !inside;
    }
    return inside ? -best : best;
}

}  // namespace

void RegisterBuiltinSprites() {
    static const bool done = [] {
        TextureLibrary& lib = TextureLibrary::Get();
        lib.Add(Coverage("UISprite", 48, 16, 1, [](Vec2 p) { return Box(p, Vec2(24), 12); }));
        lib.Add(Coverage("Knob", 64, 0, 1, [](Vec2 p) { return glm::length(p) - 32; }));
        // A blurred rounded rectangle drawn a little larger than a panel, under it.
        lib.Add(Coverage("UIShadow", 64, 28, 16, [](Vec2 p) { return Box(p, Vec2(22), 10); }));
        // The rounded rectangle's outline: a picked item's frame.
        lib.Add(
            Coverage("UIOutline", 48, 16, 1, [](Vec2 p) { return std::abs(Box(p, Vec2(21), 11)) - 2.5f; }));
        // A ring for round buttons and the edge marker.
        lib.Add(Coverage("UIRing", 64, 0, 1, [](Vec2 p) { return std::abs(glm::length(p) - 28) - 3; }));
        // Icons, white on clear, 64 px, pointing up where they point.
        lib.Add(Coverage("IconArrow", 64, 0, 1, [](Vec2 p) { return Triangle(p - Vec2(0, 2), 22, 3); }));
        // A small triangle at the top edge: turned about its centre it orbits a marker's disc.
        lib.Add(Coverage("IconPointer", 64, 0, 1, [](Vec2 p) { return Triangle(p - Vec2(0, 22), 9, 1); }));
        lib.Add(Coverage("IconClimb", 64, 0, 1, [](Vec2 p) {
            const float chevron =
                std::min(Segment(p, {-18, -2}, {0, 16}, 5), Segment(p, {0, 16}, {18, -2}, 5));
            return std::min(chevron, Box(p - Vec2(0, -18), Vec2(20, 4), 2));
        }));
        lib.Add(Coverage("IconDescend", 64, 0, 1, [](Vec2 p) {
            const float chevron =
                std::min(Segment(p, {-18, 2}, {0, -16}, 5), Segment(p, {0, -16}, {18, 2}, 5));
            return std::min(chevron, Box(p - Vec2(0, 18), Vec2(20, 4), 2));
        }));
        lib.Add(Coverage("IconPause", 64, 0, 1, [](Vec2 p) {
            return std::min(Box(p - Vec2(-9, 0), Vec2(5, 18), 2), Box(p - Vec2(9, 0), Vec2(5, 18), 2));
        }));
        // Three sliders: the control settings.
        lib.Add(Coverage("IconSliders", 64, 0, 1, [](Vec2 p) {
            float d = 1e9f;
            const float knobs[3] = {-8, 10, -2};
            for (int i = 0; i < 3; ++i) {
                const float y = 14 - static_cast<float>(i) * 14;
                d = std::min(d, Segment(p, {-20, y}, {20, y}, 2));
                d = std::min(d, glm::length(p - Vec2(knobs[i], y)) - 5);
            }
            return d;
        }));
        lib.Add(Coverage("IconClose", 64, 0, 1, [](Vec2 p) {
            return std::min(Segment(p, {-14, -14}, {14, 14}, 4), Segment(p, {-14, 14}, {14, -14}, 4));
        }));
        lib.Add(Coverage("IconStar", 64, 0, 1, [](Vec2 p) { return Star(p, 29); }));
        // A triangle pointing right, centred by its area rather than its box.
        lib.Add(Coverage("IconPlay", 64, 0, 1, [](Vec2 p) { return Triangle(Vec2(-p.y, p.x - 3), 20, 3); }));
        lib.Add(Coverage("IconBack", 64, 0, 1, [](Vec2 p) {
            const float head =
                std::min(Segment(p, {-16, 0}, {-2, 14}, 4), Segment(p, {-16, 0}, {-2, -14}, 4));
            return std::min(head, Segment(p, {-14, 0}, {18, 0}, 4));
        }));
        lib.Add(Coverage("IconLock", 64, 0, 1, [](Vec2 p) {
            const float shackle = std::max(std::abs(glm::length(p - Vec2(0, 6)) - 11) - 3.5f, -(p.y - 4));
            const float legs =
                std::min(Box(p - Vec2(-11, 2), Vec2(3.5f, 6), 0), Box(p - Vec2(11, 2), Vec2(3.5f, 6), 0));
            const float body = Box(p - Vec2(0, -10), Vec2(19, 14), 4);
            const float keyhole =
                std::min(glm::length(p - Vec2(0, -7)) - 4, Box(p - Vec2(0, -14), Vec2(2, 6), 1));
            return std::min(std::min(shackle, legs), std::max(body, -keyhole));
        }));
        // A film camera: a body with a lens triangle on its right.
        lib.Add(Coverage("IconVideo", 64, 0, 1, [](Vec2 p) {
            const float body = Box(p - Vec2(-6, 0), Vec2(16, 13), 4);
            const float lens = Triangle(Vec2(p.y, -(p.x - 17)), 10, 1.5f);
            return std::min(body, lens);
        }));
        // A coin: a disc with a ring cut into it and a bar in the middle.
        lib.Add(Coverage("IconCoin", 64, 0, 1, [](Vec2 p) {
            const float disc = glm::length(p) - 28;
            const float groove = std::abs(glm::length(p) - 21) - 1.6f;
            const float mark = Box(p, Vec2(4, 11), 2);
            return std::max(disc, -std::min(groove, mark));
        }));
        lib.Add(Coverage("IconGear", 64, 0, 1, [](Vec2 p) {
            const float teeth = std::cos(std::atan2(p.y, p.x) * 8) > 0.2f ? 26.f : 20.f;
            return std::max(glm::length(p) - teeth, -(glm::length(p) - 8));
        }));
        lib.Add(Coverage("IconHome", 64, 0, 1, [](Vec2 p) {
            const float roof = std::min(Segment(p, {-22, 2}, {0, 22}, 4), Segment(p, {0, 22}, {22, 2}, 4));
            const float walls =
                std::max(Box(p - Vec2(0, -10), Vec2(15, 13), 2), -Box(p - Vec2(0, -16), Vec2(5, 8), 1));
            return std::min(roof, walls);
        }));
        lib.Add(Coverage("IconCheck", 64, 0, 1, [](Vec2 p) {
            return std::min(Segment(p, {-18, 0}, {-5, -13}, 5), Segment(p, {-5, -13}, {19, 14}, 5));
        }));
        // An open circle with an arrow head at its top: play again.
        lib.Add(Coverage("IconReplay", 64, 0, 1, [](Vec2 p) {
            const float arc = std::max(std::abs(glm::length(p) - 16) - 4, std::min(p.x, p.y));
            return std::min(arc, Triangle(Vec2(-(p.y - 16), p.x - 4), 9, 1));
        }));
        return true;
    }();
    (void)done;
}

}  // namespace engine
