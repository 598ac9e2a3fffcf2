#pragma once
// An engine with the desktop platform on SDL's offscreen driver (no display needed). Tests skip,
// saying why, only when this machine cannot create a GL context at all.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Engine.h"
#include "platform/sdl/Desktop.h"

namespace airlift_test {

class RenderFixture : public ::testing::Test {
  protected:
    static constexpr int kWidth = 320, kHeight = 180;

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        platform::sdl::Desktop::Options options;
        options.window = {"test", kWidth, kHeight, false, false};
        options.sound = false;
        desktop = platform::sdl::Desktop::Open(engine, options);
        if (!desktop) GTEST_SKIP() << "no GL context can be created on this machine";
    }

    /// Runs one frame and reads what it drew.
    platform::sdl::Pixels Frame() {
        engine.RunFrame(1.0 / 60.0);
        return desktop->ReadFrame();
    }

    engine::Engine engine;
    std::unique_ptr<platform::sdl::Desktop> desktop;
};

/// Bounding box (inclusive, y from the top) of the pixels a predicate accepts; empty when none.
struct PixelBox {
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    bool empty() const { return maxX < 0; }
    int count = 0;
};

template <class F>
PixelBox FindPixels(const platform::sdl::Pixels& p, F accept) {
    PixelBox b;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (accept(p.At(x, y))) {
                b.minX = std::min(b.minX, x), b.maxX = std::max(b.maxX, x);
                b.minY = std::min(b.minY, y), b.maxY = std::max(b.maxY, y);
                ++b.count;
            }
    return b;
}

}  // namespace airlift_test
