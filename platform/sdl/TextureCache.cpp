#include "platform/sdl/TextureCache.h"

#include <algorithm>
#include <cstdint>

namespace platform::sdl {

namespace {

engine::Color MeanColour(const engine::TextureImage& image) {
    if (!image.Valid()) return {1, 1, 1, 1};
    double sum[4] = {0, 0, 0, 0};
    for (size_t i = 0; i < image.rgba.size(); ++i) sum[i % 4] += image.rgba[i];
    const double n = 255.0 * static_cast<double>(image.rgba.size() / 4);
    return {static_cast<float>(sum[0] / n), static_cast<float>(sum[1] / n), static_cast<float>(sum[2] / n),
            static_cast<float>(sum[3] / n)};
}

#ifndef __EMSCRIPTEN__

/// Where each texel of a row of n samples a row of `from` texels: the two neighbours and the weight
/// of the second in 256ths.
struct Tap {
    int a, b, weight;
};

void TapsFor(int from, int n, std::vector<Tap>& taps) {
    taps.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        // The centre of texel i, (i + 1/2) * from / n - 1/2 texels, in 256ths rounded to the nearest,
        // worked out in whole numbers so that every machine gets the same levels.
        const int64_t twice = static_cast<int64_t>(2 * i + 1) * from * 256;
        const int at = static_cast<int>((twice + n) / (2 * static_cast<int64_t>(n))) - 128;
        const int lo = at >> 8;
        taps[static_cast<size_t>(i)] = {std::clamp(lo, 0, from - 1), std::clamp(lo + 1, 0, from - 1),
                                        at & 255};
    }
}

/// a to b by weight/256, rounded, as a rasteriser's 8-bit filter blends.
int Blend(int a, int b, int weight) {
    return a + (((b - a) * weight + 128) >> 8);
}

/// The next mip level: each texel the bilinear sample of the level above at the texel's centre,
/// edges clamped, along the row first. That is how Mesa's software renderer makes them with its
/// blit, to the bit, so the pictures are what they were with glGenerateMipmap.
void HalveLevel(const uint8_t* src, int w, int h, int channels, uint8_t* dst, int dw, int dh,
                std::vector<Tap>& xs, std::vector<Tap>& ys) {
    TapsFor(w, dw, xs);
    TapsFor(h, dh, ys);
    const size_t stride = static_cast<size_t>(w) * static_cast<size_t>(channels);
    for (const Tap& y : ys) {
        const uint8_t* r0 = src + static_cast<size_t>(y.a) * stride;
        const uint8_t* r1 = src + static_cast<size_t>(y.b) * stride;
        for (const Tap& x : xs) {
            const size_t p0 = static_cast<size_t>(x.a) * static_cast<size_t>(channels),
                         p1 = static_cast<size_t>(x.b) * static_cast<size_t>(channels);
            for (int c = 0; c < channels; ++c) {
                const int top = Blend(r0[p0 + c], r0[p1 + c], x.weight);
                const int bottom = Blend(r1[p0 + c], r1[p1 + c], x.weight);
                *dst++ = static_cast<uint8_t>(Blend(top, bottom, y.weight));
            }
        }
    }
}

/// Every level below the first, made here rather than by glGenerateMipmap: Mesa's software
/// renderer makes them with a blit whose shader it compiles anew for each texture size and format,
/// tens of milliseconds apiece, which was most of the desktop window's start-up.
void UploadLevels(const TextureUpload& up, GLint internal, GLenum format) {
    const int channels = up.singleChannel ? 1 : 4;
    std::vector<uint8_t> above(static_cast<const uint8_t*>(up.pixels),
                               static_cast<const uint8_t*>(up.pixels) + static_cast<size_t>(up.width) *
                                                                            static_cast<size_t>(up.height) *
                                                                            static_cast<size_t>(channels));
    std::vector<uint8_t> level;
    std::vector<Tap> xs, ys;
    int w = up.width, h = up.height;
    for (GLint n = 1; w > 1 || h > 1; ++n) {
        const int dw = std::max(1, w / 2), dh = std::max(1, h / 2);
        level.resize(static_cast<size_t>(dw) * static_cast<size_t>(dh) * static_cast<size_t>(channels));
        HalveLevel(above.data(), w, h, channels, level.data(), dw, dh, xs, ys);
        gl::TexImage2D(GL_TEXTURE_2D, n, internal, dw, dh, 0, format, GL_UNSIGNED_BYTE, level.data());
        above.swap(level);
        w = dw, h = dh;
    }
}
#endif

}  // namespace

GLuint UploadTexture(GLuint id, const TextureUpload& up) {
    if (!id) gl::GenTextures(1, &id);
    gl::BindTexture(GL_TEXTURE_2D, id);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const GLint internal = up.singleChannel ? GL_R8 : GL_RGBA8;
    const GLenum format = up.singleChannel ? GL_RED : GL_RGBA;
    gl::TexImage2D(GL_TEXTURE_2D, 0, internal, up.width, up.height, 0, format, GL_UNSIGNED_BYTE, up.pixels);
#ifdef __EMSCRIPTEN__
    if (up.mipmaps) gl::GenerateMipmap(GL_TEXTURE_2D);  // the browser's GPU makes them for next to nothing
#else
    if (up.mipmaps) UploadLevels(up, internal, format);
#endif
    const GLint wrap = up.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // One mip level per pixel, no blend between levels: trilinear filtering costs a software
    // renderer a good share of the frame for a look nobody misses on speckled low-poly ground.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                      up.mipmaps ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR);
    return id;
}

TextureCache::TextureCache() {
    const uint8_t white[4] = {255, 255, 255, 255};
    entries_.push_back({nullptr, 0, UploadTexture(0, {1, 1, white, false, true, false})});
}

TextureCache::~TextureCache() {
    for (const Entry& e : entries_) gl::DeleteTextures(1, &e.id);
}

int TextureCache::SlotFor(const engine::TextureImage* image) {
    if (!image) return 0;
    if (auto it = byImage_.find(image); it != byImage_.end()) return it->second;
    const GLuint id =
        UploadTexture(0, {image->width, image->height, image->rgba.data(), false, image->repeat, true});
    entries_.push_back({image, image->revision, id, MeanColour(*image), image->revision});
    const int slot = static_cast<int>(entries_.size()) - 1;
    byImage_.emplace(image, slot);
    return slot;
}

GLuint TextureCache::Prepare(int slot) {
    Entry& e = entries_[static_cast<size_t>(slot)];
    if (e.image && e.image->revision != e.revision) {
        e.revision = e.image->revision;
        UploadTexture(e.id,
                      {e.image->width, e.image->height, e.image->rgba.data(), false, e.image->repeat, true});
    }
    return e.id;
}

const engine::Color* TextureCache::FlatTint(int slot) {
    Entry& e = entries_[static_cast<size_t>(slot)];
    if (!flatDetail_ || !e.image || !e.image->detail) return nullptr;
    if (e.meanRevision != e.image->revision) {
        e.meanRevision = e.image->revision;
        e.mean = MeanColour(*e.image);
    }
    return &e.mean;
}

void TextureCache::Bind(int slot) {
    const GLuint id = Prepare(slot);
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindTexture(GL_TEXTURE_2D, id);
}

}  // namespace platform::sdl
