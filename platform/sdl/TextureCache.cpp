#include "platform/sdl/TextureCache.h"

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

}  // namespace

GLuint UploadTexture(GLuint id, const TextureUpload& up) {
    if (!id) gl::GenTextures(1, &id);
    gl::BindTexture(GL_TEXTURE_2D, id);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (up.singleChannel)
        gl::TexImage2D(GL_TEXTURE_2D, 0, GL_R8, up.width, up.height, 0, GL_RED, GL_UNSIGNED_BYTE, up.pixels);
    else
        gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, up.width, up.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                       up.pixels);
    const GLint wrap = up.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // One mip level per pixel, no blend between levels: trilinear filtering costs a software
    // renderer a good share of the frame for a look nobody misses on speckled low-poly ground.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                      up.mipmaps ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR);
    if (up.mipmaps) gl::GenerateMipmap(GL_TEXTURE_2D);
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
