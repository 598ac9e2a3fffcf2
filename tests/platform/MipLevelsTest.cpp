// The mip levels the renderer makes itself are the ones the driver's glGenerateMipmap makes, level
// by level, for the sizes and formats the game uploads: powers of two, odd sizes, a single column,
// glyph coverage (one channel) and colour. On Mesa's software renderer, where every picture of the
// tests and the tour is taken, they are the same to the bit; another driver may round its own
// filter differently, by a step or two.
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "platform/sdl/TextureCache.h"
#include "tests/platform/RenderFixture.h"

namespace airlift_test {
namespace {

namespace gl = platform::sdl::gl;

/// Framebuffer calls the renderer itself never makes, for reading a texture's levels back.
struct Framebuffers {
    PFNGLGENFRAMEBUFFERSPROC gen = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC remove = nullptr;
    PFNGLBINDFRAMEBUFFERPROC bind = nullptr;
    PFNGLFRAMEBUFFERTEXTURE2DPROC attach = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC status = nullptr;
    bool Load() {
        gen = reinterpret_cast<PFNGLGENFRAMEBUFFERSPROC>(SDL_GL_GetProcAddress("glGenFramebuffers"));
        remove = reinterpret_cast<PFNGLDELETEFRAMEBUFFERSPROC>(SDL_GL_GetProcAddress("glDeleteFramebuffers"));
        bind = reinterpret_cast<PFNGLBINDFRAMEBUFFERPROC>(SDL_GL_GetProcAddress("glBindFramebuffer"));
        attach =
            reinterpret_cast<PFNGLFRAMEBUFFERTEXTURE2DPROC>(SDL_GL_GetProcAddress("glFramebufferTexture2D"));
        status = reinterpret_cast<PFNGLCHECKFRAMEBUFFERSTATUSPROC>(
            SDL_GL_GetProcAddress("glCheckFramebufferStatus"));
        return gen && remove && bind && attach && status;
    }
};

struct Case {
    int width, height;
    bool singleChannel;
};

class MipLevelsTest : public RenderFixture {
  protected:
    /// The first channel (coverage) or all four of every texel of one level, bottom row first.
    std::vector<uint8_t> ReadLevel(GLuint texture, int level, int w, int h, int channels) {
        GLuint fbo = 0;
        fb.gen(1, &fbo);
        fb.bind(GL_FRAMEBUFFER, fbo);
        fb.attach(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, level);
        EXPECT_EQ(fb.status(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE))
            << "level " << level;
        std::vector<uint8_t> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
        gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
        gl::ReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        fb.bind(GL_FRAMEBUFFER, 0);
        fb.remove(1, &fbo);
        if (channels == 4) return rgba;
        std::vector<uint8_t> first(rgba.size() / 4);
        for (size_t i = 0; i < first.size(); ++i) first[i] = rgba[i * 4];
        return first;
    }

    Framebuffers fb;
};

TEST_F(MipLevelsTest, EveryLevelIsTheDriversOwn) {
    ASSERT_TRUE(fb.Load());
    const char* renderer = reinterpret_cast<const char*>(gl::GetString(GL_RENDERER));
    const int tolerance = renderer && std::strstr(renderer, "llvmpipe") ? 0 : 2;
    const Case cases[] = {
        {64, 64, false},   // a sprite
        {48, 48, false},   // a sprite halving to odd sizes: 24, 12, 6, 3, 1
        {96, 48, false},   // wider than high
        {57, 13, false},   // odd both ways
        {1, 9, false},     // a single column
        {128, 128, true},  // glyph coverage
        {37, 20, true},
    };
    std::mt19937 random(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.width << "x" << c.height << (c.singleChannel ? " R8" : " RGBA8"));
        const int channels = c.singleChannel ? 1 : 4;
        // Noise with smooth stretches, as glyph edges and speckled ground have both.
        std::vector<uint8_t> pixels(static_cast<size_t>(c.width) * static_cast<size_t>(c.height) *
                                    static_cast<size_t>(channels));
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = i % 5 == 0 ? static_cast<uint8_t>(random() & 255) : static_cast<uint8_t>(i * 3);
        const platform::sdl::TextureUpload up{c.width, c.height, pixels.data(), c.singleChannel, false, true};
        const GLuint ours = platform::sdl::UploadTexture(0, up);
        platform::sdl::TextureUpload plain = up;
        plain.mipmaps = false;
        const GLuint drivers = platform::sdl::UploadTexture(0, plain);
        gl::GenerateMipmap(GL_TEXTURE_2D);
        int w = c.width, h = c.height;
        for (int level = 0;; ++level) {
            const auto a = ReadLevel(ours, level, w, h, channels),
                       b = ReadLevel(drivers, level, w, h, channels);
            int worst = 0;
            for (size_t i = 0; i < a.size(); ++i) worst = std::max(worst, std::abs(a[i] - b[i]));
            EXPECT_LE(worst, tolerance) << "level " << level << " (" << w << "x" << h << ")";
            if (w == 1 && h == 1) break;
            w = std::max(1, w / 2), h = std::max(1, h / 2);
        }
        EXPECT_EQ(gl::GetError(), static_cast<GLenum>(GL_NO_ERROR)) << "a level missing or of the wrong size";
        gl::DeleteTextures(1, &ours);
        gl::DeleteTextures(1, &drivers);
    }
}

}  // namespace
}  // namespace airlift_test
