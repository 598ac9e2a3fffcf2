#pragma once
// Images made in code, found by name: material textures and UI sprites share one library. The game
// registers its images at start-up; renderers resolve a name once and keep the pointer.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct TextureImage {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // rows bottom to top, 4 bytes per pixel
    /// Repeats when tiled (materials); clamps otherwise (sprites).
    bool repeat = true;
    /// Nine-slice border of a sprite in its own pixels: left, bottom, right, top.
    Vec4 border{0};
    /// A fine pattern over a colour (speckled ground, bark): a renderer for which a texture fetch is
    /// dear may draw its mean colour instead, and the look keeps its colour.
    bool detail = false;
    /// Bumped when a registration replaces the pixels, so uploaded copies refresh.
    uint32_t revision = 0;

    bool Valid() const {
        return width > 0 && height > 0 && rgba.size() == static_cast<size_t>(width) * height * 4;
    }
};

class TextureLibrary {
  public:
    /// The run's library.
    static TextureLibrary& Get();
    /// Adds a texture or replaces one of the same name in place (pointers stay valid for the run).
    /// Returns null and logs when the image is malformed.
    const TextureImage* Add(TextureImage image);
    /// Null (with one log line per name) when there is no such texture.
    const TextureImage* Find(std::string_view name) const;

  private:
    std::unordered_map<std::string, std::unique_ptr<TextureImage>> images_;
    mutable std::unordered_map<std::string, bool> reportedMissing_;
};

}  // namespace engine
