/*
 * Copies the framebuffer into memory, turning GL's bottom-up rows into top-first ones, and saves
 * such an image as a PNG without alpha.
 */
#include "platform/sdl/Screenshot.h"

#include <stb_image_write.h>

#include "engine/core/Log.h"
#include "platform/sdl/GlApi.h"

namespace platform::sdl {

Pixels ReadFramebuffer(glm::ivec2 size) {
    Pixels p;
    p.width = size.x;
    p.height = size.y;
    const size_t row = static_cast<size_t>(size.x) * 4;
    std::vector<uint8_t> bottomUp(row * static_cast<size_t>(size.y));
    // Rows must come without padding, as the buffer holds exactly width * 4 bytes for each.
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    p.rgba.resize(bottomUp.size());
    // With 3 rows, output row 0 comes from GL row 2, row 1 from 1 and row 2 from 0.
    for (int y = 0; y < size.y; ++y)
        std::copy_n(&bottomUp[row * static_cast<size_t>(size.y - 1 - y)], row,
                    &p.rgba[row * static_cast<size_t>(y)]);
    return p;
}

bool WritePng(const Pixels& p, const std::string& path) {
    std::vector<uint8_t> rgb(static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 3);
    // Blending leaves arbitrary alpha behind, which would make the picture see-through, so it is
    // dropped.
    for (size_t i = 0, n = rgb.size() / 3; i < n; ++i)
        for (size_t c = 0; c < 3; ++c) rgb[i * 3 + c] = p.rgba[i * 4 + c];
    if (!stbi_write_png(path.c_str(), p.width, p.height, 3, rgb.data(), p.width * 3)) {
        engine::Log().error("screenshot '{}' could not be written", path);
        return false;
    }
    return true;
}

}  // namespace platform::sdl
