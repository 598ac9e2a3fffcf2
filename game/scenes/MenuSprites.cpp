#include "game/scenes/MenuSprites.h"

#include <cstdint>

#include "engine/render/TextureLibrary.h"

namespace game::sprites {

namespace {

constexpr int kSize = 32;
constexpr int kFrame = 3;

struct Rgba {
    uint8_t r, g, b, a;
};

/// A square picture: a frame of `edge`, filled with `fill` inside (alpha 0 leaves it empty), and a
/// centre mark of `mark` a third of the size (alpha 0: none).
engine::TextureImage Square(const char* name, Rgba edge, Rgba fill, Rgba mark) {
    engine::TextureImage img;
    img.name = name;
    img.width = img.height = kSize;
    img.repeat = false;
    img.rgba.resize(static_cast<size_t>(kSize) * kSize * 4);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const bool onFrame = x < kFrame || y < kFrame || x >= kSize - kFrame || y >= kSize - kFrame;
            const bool inMark = x >= kSize / 3 && x < 2 * kSize / 3 && y >= kSize / 3 && y < 2 * kSize / 3;
            const Rgba c = onFrame ? edge : (inMark && mark.a ? mark : fill);
            uint8_t* p = &img.rgba[(static_cast<size_t>(y) * kSize + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    return img;
}

}  // namespace

void RegisterMenuSprites() {
    static const bool done = [] {
        constexpr Rgba white{255, 255, 255, 255}, none{0, 0, 0, 0};
        constexpr Rgba green{60, 200, 90, 255}, grey{90, 90, 90, 255}, dark{40, 40, 40, 255};
        auto& lib = engine::TextureLibrary::Get();
        lib.Add(Square(kSwitchOn, white, green, white));
        lib.Add(Square(kSwitchOff, white, grey, dark));
        lib.Add(Square(kCheckOn, white, none, green));
        lib.Add(Square(kCheckOff, white, none, none));
        return true;
    }();
    (void)done;
}

}  // namespace game::sprites
