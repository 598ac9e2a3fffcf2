/*
 * Finds the system's font files, bakes each into a coverage bitmap with a table of glyph quads,
 * and decodes UTF-8 into code points. UiFonts resolves the paths on the constructing thread, then
 * starts a Bake per face. Each Bake writes only its own array slots, so the threads need no lock.
 * Wait joins them before it reads a result, and logs the problems that Build could only store.
 */
#include "platform/sdl/FontAtlas.h"

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/Log.h"

namespace platform::sdl {

namespace {

constexpr int kAtlasSize = 1024;
/// The em of the UI's faces in atlas pixels.
constexpr float kBakeHeight = 48;

// A run of consecutive code points: {0x2190, 4} covers U+2190 to U+2193. Build walks the runs
// twice, to pack and to read back, and glyph offsets match only because both walks take the same
// order.
struct Range {
    uint32_t first, count;
};
// Printable ASCII and Latin-1, then dashes, bullet, ellipsis, euro, arrows, star and check mark.
constexpr Range kRanges[] = {{32, 95},    {160, 96},   {0x2013, 2}, {0x2022, 1}, {0x2026, 1},
                             {0x20AC, 1}, {0x2190, 4}, {0x2605, 1}, {0x2713, 1}};

}  // namespace

bool FontAtlas::Build(const std::string& fontFile, float pixelHeight) {
    std::ifstream in(fontFile, std::ios::binary);
    const std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
    problem_.clear();
    stbtt_fontinfo info;
    // The empty check must come first, since the offset lookup already reads the file's bytes.
    if (ttf.empty() || !stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
        problem_ = "font '" + fontFile + "' cannot be read; texts will not show";
        return false;
    }
    width_ = height_ = kAtlasSize;
    coverage_.assign(static_cast<size_t>(width_) * height_, 0);
    std::vector<stbtt_packedchar> packed;
    // packed gets its full size before the next loop takes pointers into it; growing it later
    // would leave chardata_for_range dangling.
    for (const Range& r : kRanges) packed.resize(packed.size() + r.count);
    std::vector<stbtt_pack_range> ranges;
    size_t offset = 0;
    for (const Range& r : kRanges) {
        stbtt_pack_range pr{};
        pr.font_size = STBTT_POINT_SIZE(pixelHeight);  // the size is the em, as font sizes usually are
        pr.first_unicode_codepoint_in_range = static_cast<int>(r.first);
        pr.num_chars = static_cast<int>(r.count);
        pr.chardata_for_range = &packed[offset];
        offset += r.count;
        ranges.push_back(pr);
    }
    stbtt_pack_context pc;
    // Wide padding: mipmapped glyphs must not pick up their neighbours when text is drawn small.
    if (!stbtt_PackBegin(&pc, coverage_.data(), width_, height_, 0, 4, nullptr)) {
        problem_ = "font '" + fontFile + "' cannot be baked; texts will not show";
        return false;
    }
    // Glyphs are rasterised at twice the width for smoother sideways placement; the quads read
    // back below are still in bake pixels.
    stbtt_PackSetOversampling(&pc, 2, 1);
    const bool fits =
        stbtt_PackFontRanges(&pc, ttf.data(), 0, ranges.data(), static_cast<int>(ranges.size()));
    stbtt_PackEnd(&pc);
    // A full atlas is no failure: Build carries on and returns true with problem_ set, which Wait
    // logs as a warning rather than an error.
    if (!fits) problem_ = "font atlas of '" + fontFile + "' is full; some glyphs are missing";

    pixelHeight_ = pixelHeight;
    // The scale maps the em, as STBTT_POINT_SIZE does above, so the line metrics and the glyphs
    // share one size.
    const float scale = stbtt_ScaleForMappingEmToPixels(&info, pixelHeight);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    ascent_ = static_cast<float>(ascent) * scale;
    descent_ = static_cast<float>(descent) * scale;
    lineGap_ = static_cast<float>(gap) * scale;

    latin_.assign(256, Glyph{});
    extra_.clear();
    offset = 0;
    for (const Range& r : kRanges)
        for (uint32_t i = 0; i < r.count; ++i, ++offset) {
            // The pen restarts at 0 for each glyph, which makes the quad relative to the pen; the
            // advance is kept separately.
            float x = 0, y = 0;
            stbtt_aligned_quad q;
            stbtt_GetPackedQuad(packed.data(), width_, height_, static_cast<int>(offset), &x, &y, &q, 0);
            const Glyph g{q.x0, q.y0, q.x1, q.y1, q.s0, q.t0, q.s1, q.t1, packed[offset].xadvance};
            const uint32_t cp = r.first + i;
            if (cp < 256)
                latin_[cp] = g;
            else
                extra_.emplace_back(cp, g);
        }
    std::sort(extra_.begin(), extra_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return true;
}

// Needs an atlas that Build has filled: before that latin_ is empty and the '?' fallback has no
// slot to return.
const Glyph& FontAtlas::Find(uint32_t cp) const {
    if (cp < latin_.size()) {
        // Slots outside the baked ranges, such as control codes, keep an advance of 0 and so fall
        // through to '?'.
        if (latin_[cp].advance > 0) return latin_[cp];
    } else {
        auto it = std::lower_bound(extra_.begin(), extra_.end(), cp,
                                   [](const auto& e, uint32_t c) { return e.first < c; });
        if (it != extra_.end() && it->first == cp) return it->second;
    }
    return latin_['?'];
}

UiFonts::UiFonts() {
    // The text faces are DejaVu Sans; the display face (titles, numbers, captions) is Lato Black, or
    // DejaVu Sans Bold where fonts-lato is missing.
    struct Face {
        const char* file;
        const char* fallback;
        const char* package;
    };
    const Face faces[kFaces] = {
        {"truetype/dejavu/DejaVuSans.ttf", nullptr, "fonts-dejavu-core"},
        {"truetype/dejavu/DejaVuSans-Bold.ttf", nullptr, "fonts-dejavu-core"},
        {"truetype/lato/Lato-Black.ttf", "truetype/dejavu/DejaVuSans-Bold.ttf", "fonts-lato"}};
    for (int i = 0; i < kFaces; ++i) {
        files_[i] = FindSystemFont(faces[i].file);
        if (files_[i].empty() && faces[i].fallback) {
            engine::Log().warn("font {} is not installed (package {}); using {}", faces[i].file,
                               faces[i].package, faces[i].fallback);
            files_[i] = FindSystemFont(faces[i].fallback);
        }
        if (files_[i].empty())
            engine::Log().error("font {} is not installed (package {}); texts will not show", faces[i].file,
                                faces[i].package);
    }
#ifndef __EMSCRIPTEN__  // the browser build has no threads: Wait() bakes them in turn
    try {
        for (int i = 0; i < kFaces; ++i) threads_.emplace_back(&UiFonts::Bake, this, i);
    } catch (const std::system_error& e) {
        engine::Log().debug("fonts bake one after the other: {}", e.what());
    }
#endif
}

void UiFonts::Bake(int i) {
    // A face without a file skips Build and leaves problem() empty, so Wait does not report again
    // what the constructor has logged.
    baked_[i] = !files_[i].empty() && atlases_[i].Build(files_[i], kBakeHeight);
}

// Runs once; later calls, the destructor's included, return at the flag.
void UiFonts::Wait() {
    if (waited_) return;
    waited_ = true;
    for (std::thread& t : threads_) t.join();
    // Threads start in face order, so their count is the first face without one. If the third
    // could not start, the count is 2 and face 2 bakes here; with no threads, all three do.
    for (int i = static_cast<int>(threads_.size()); i < kFaces; ++i) Bake(i);
    threads_.clear();
    for (int i = 0; i < kFaces; ++i)
        if (!atlases_[i].problem().empty())
            engine::Log().log(baked_[i] ? spdlog::level::warn : spdlog::level::err, "{}",
                              atlases_[i].problem());
}

// The first folder in list order that holds the file wins. An XDG_DATA_DIRS that is set but empty
// counts as unset.
std::string FindSystemFont(std::string_view relativePath) {
    const char* dirs = std::getenv("XDG_DATA_DIRS");
    const std::string list = dirs && *dirs ? dirs : "/usr/local/share:/usr/share";
    for (size_t start = 0; start <= list.size();) {
        // Without a further colon, end is clamped to the list's size and start then passes it,
        // ending the loop: "/a:/b" gives 0 to 2, then 3 to 5, then stops at 6.
        const size_t end = std::min(list.find(':', start), list.size());
        const std::filesystem::path candidate =
            std::filesystem::path(list.substr(start, end - start)) / "fonts" / relativePath;
        // With an error code, a folder that cannot be examined counts as a miss instead of
        // throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate.string();
        start = end + 1;
    }
    return {};
}

// Needs i < s.size(). It consumes at least one byte even when malformed, so a loop over the text
// ends. E2 82 AC: the lead byte asks for two more and leaves 0x2, the next makes 0x82, the last
// 0x20AC, the euro sign.
uint32_t NextCodepoint(std::string_view s, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
    const uint8_t b = byte(i++);
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    if (b >= 0x80 && b < 0xC0) return 0xFFFD;
    uint32_t cp = extra == 0 ? b : b & (0x3F >> extra);
    for (; extra > 0; --extra) {
        // The byte that breaks a sequence is not consumed, so the next call decodes it afresh.
        if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    return cp;
}

}  // namespace platform::sdl
