#pragma once
// Linked shader programs kept on disk in the driver's own binary form, so a later start skips the
// compile and link. Desktop only, and only where the context offers a binary format; the key covers
// the driver's vendor, renderer and version texts and every source text, so a new driver or a changed
// shader simply misses. Anything wrong with an entry (absent, short, corrupt, refused by the driver)
// is a miss: the program is compiled from source as before and the entry written afresh.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/sdl/GlApi.h"

namespace platform::sdl {

/// One stored program: the driver's binary format and its bytes.
struct ProgramBlob {
    uint32_t format = 0;
    std::vector<char> bytes;
};

class ProgramCache {
  public:
    /// The cache of the current context under `dir`; off (every call a miss) when the context offers
    /// no binary format or its entry points.
    static void Open(const std::filesystem::path& dir);
    /// The cache directory of the user's platform: $XDG_CACHE_HOME/airlift/programs, or
    /// ~/.cache/airlift/programs; empty when neither is known.
    static std::filesystem::path DefaultDir();
    static bool enabled();

    /// The key of a program built from these texts on the current driver.
    static uint64_t KeyOf(std::initializer_list<std::string_view> sources);
    /// A linked program from the entry for `key`, or 0.
    static GLuint Load(uint64_t key);
    /// Asks the driver to keep the binary of `program` retrievable; call before linking.
    static void PrepareForStore(GLuint program);
    /// Writes the entry for `key` from a linked program; failures only skip the entry.
    static void Store(uint64_t key, GLuint program);

    // The entry files, apart from GL.
    static std::optional<ProgramBlob> ReadEntry(const std::filesystem::path& file, uint64_t key);
    static bool WriteEntry(const std::filesystem::path& file, uint64_t key, const ProgramBlob& blob);
};

}  // namespace platform::sdl
