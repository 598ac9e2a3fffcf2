#pragma once
// GL copies of library textures, by slot. Slot 0 is plain white, the stand-in for "no texture" and
// for names the library does not know.
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/TextureLibrary.h"
#include "platform/sdl/GlApi.h"

namespace platform::sdl {

struct TextureUpload {
    int width = 0;
    int height = 0;
    const void* pixels = nullptr;
    bool singleChannel = false;  // GL_R8 (glyph coverage) instead of RGBA8
    bool repeat = false;
    bool mipmaps = true;
};

/// Creates or refills a texture (pass 0 to create); returns its id.
GLuint UploadTexture(GLuint id, const TextureUpload& up);

class TextureCache {
  public:
    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The slot of an image (uploading it the first time); 0 for null.
    int SlotFor(const engine::TextureImage* image);
    /// The slot of a library name; 0 when the library has no such texture. Not for frame paths.
    int SlotForName(std::string_view name) {
        return name.empty() ? 0 : SlotFor(engine::TextureLibrary::Get().Find(name));
    }
    /// The slot's texture, uploaded again first if the image's pixels were replaced.
    GLuint Prepare(int slot);
    /// Binds the slot to texture unit 0 (after Prepare).
    void Bind(int slot);
    const engine::TextureImage* image(int slot) const { return entries_[static_cast<size_t>(slot)].image; }

    /// Whether detail textures are drawn as their mean colour (see TextureImage::detail).
    void SetFlatDetail(bool flat) { flatDetail_ = flat; }
    bool flatDetail() const { return flatDetail_; }
    /// For a detail texture drawn flat, its mean colour; else null (the slot is sampled).
    const engine::Color* FlatTint(int slot);

  private:
    struct Entry {
        const engine::TextureImage* image;
        uint32_t revision;
        GLuint id;
        engine::Color mean{1, 1, 1, 1};
        uint32_t meanRevision = 0;
    };
    std::vector<Entry> entries_;
    bool flatDetail_ = false;
    std::unordered_map<const engine::TextureImage*, int> byImage_;
};

}  // namespace platform::sdl
