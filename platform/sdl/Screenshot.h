#pragma once
// Reading back what was drawn, and writing it as PNG.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace platform::sdl {

struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // top row first

    const uint8_t* At(int x, int y) const {  // y from the top
        return &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    }
};

/// The current framebuffer (call before the swap).
Pixels ReadFramebuffer(glm::ivec2 size);
/// Writes RGB PNG; false (with a log line) when the file cannot be written.
bool WritePng(const Pixels& pixels, const std::string& path);

}  // namespace platform::sdl
