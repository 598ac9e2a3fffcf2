#pragma once
// A glyph atlas baked with stb_truetype: Latin-1 and the few symbols the game's texts use, as one
// coverage bitmap. Text layout asks it for glyph quads; nothing here touches GL.
#include <cstdint>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace platform::sdl {

struct Glyph {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // quad relative to the pen on the baseline, y down, bake pixels
    float s0 = 0, t0 = 0, s1 = 0, t1 = 0;  // atlas coordinates (t from the bitmap's first row)
    float advance = 0;
};

class FontAtlas {
  public:
    /// Bakes the font file with an em of pixelHeight pixels; false when it cannot. Logs nothing, so
    /// atlases can bake on several threads at once: problem() says what went wrong or is missing.
    bool Build(const std::string& fontFile, float pixelHeight);
    const std::string& problem() const { return problem_; }

    /// The glyph of a code point; the '?' glyph for code points the atlas lacks.
    const Glyph& Find(uint32_t codepoint) const;
    float pixelHeight() const { return pixelHeight_; }
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }  // negative
    float lineHeight() const { return ascent_ - descent_ + lineGap_; }
    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& coverage() const { return coverage_; }

  private:
    std::vector<Glyph> latin_;                       // code points 0..255 (unbaked ones stay empty)
    std::vector<std::pair<uint32_t, Glyph>> extra_;  // sorted by code point
    float pixelHeight_ = 0, ascent_ = 0, descent_ = 0, lineGap_ = 0;
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> coverage_;
    std::string problem_;
};

/// The UI's three faces (regular, bold, display), baking on threads of their own from the moment
/// this is made, so that they bake while the window and its GL context open. Wait() joins them and
/// logs what went wrong; only then may the atlases be read.
class UiFonts {
  public:
    static constexpr int kFaces = 3;
    /// Looks the font files up (logging the missing ones) and starts baking.
    UiFonts();
    UiFonts(const UiFonts&) = delete;
    UiFonts& operator=(const UiFonts&) = delete;
    ~UiFonts() { Wait(); }

    void Wait();
    /// Whether face i baked; its atlas, to move out after Wait().
    bool baked(int i) const { return baked_[i]; }
    FontAtlas& atlas(int i) { return atlases_[i]; }

  private:
    void Bake(int i);
    std::string files_[kFaces];
    FontAtlas atlases_[kFaces];
    bool baked_[kFaces] = {false, false, false};
    std::vector<std::thread> threads_;
    bool waited_ = false;
};

/// A font file of the system by its path under the fonts folder ("truetype/dejavu/DejaVuSans.ttf"),
/// looked up in the XDG data folders; empty when it is nowhere.
std::string FindSystemFont(std::string_view relativePath);

/// Decodes one UTF-8 code point at text[i] and advances i; malformed bytes give U+FFFD.
uint32_t NextCodepoint(std::string_view text, size_t& i);

}  // namespace platform::sdl
