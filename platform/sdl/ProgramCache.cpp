/*
 * Stores linked GL programs as checksummed files and turns them back into programs. Open must run
 * first with the context current: it finds the entry points, hashes the driver's texts and only
 * then switches the cache on. A caller makes a key with KeyOf and tries Load; after a miss it
 * calls PrepareForStore, links, and passes the result to Store. These share one process-wide
 * State, while ReadEntry and WriteEntry work on the file they are given and need no GL.
 */
#include "platform/sdl/ProgramCache.h"

// The browser keeps no program binaries (WebGL has no such call): nothing here is built for it.
#ifndef __EMSCRIPTEN__

#include <SDL.h>
#include <fmt/format.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>

#include "engine/core/Log.h"

namespace platform::sdl {

namespace {

// GL_ARB_get_program_binary / GLES 3.0; looked up apart from GlApi, as a context may lack them.
using GetIntegervFn = void (*)(GLenum, GLint*);
using GetProgramBinaryFn = void (*)(GLuint, GLsizei, GLsizei*, GLenum*, void*);
using ProgramBinaryFn = void (*)(GLuint, GLenum, const void*, GLsizei);
using ProgramParameteriFn = void (*)(GLuint, GLenum, GLint);

// One instance serves the whole process. The directory and driver hash are filled in only when
// Open succeeds, so check on before using them.
struct State {
    bool on = false;
    std::filesystem::path dir;
    uint64_t driver = 0;  // hash of the driver's texts
    GetProgramBinaryFn getBinary = nullptr;
    ProgramBinaryFn binary = nullptr;
    ProgramParameteriFn parameteri = nullptr;
};

State& S() {
    static State s;
    return s;
}

constexpr char kMagic[4] = {'A', 'L', 'P', 'B'};
// Raise this whenever Header changes: ReadEntry takes any other number as a miss, so old files are
// not misread.
constexpr uint32_t kLayout = 1;
/// Far above any program of ours; a length past it is a corrupt file, not a big program.
constexpr uint32_t kMaxBytes = 16u << 20;

// Written to disk as raw memory, so field order, widths and byte order are the file format. The
// fields add up to 32 bytes with the 64-bit ones on multiples of 8, which leaves no padding.
struct Header {
    char magic[4];
    uint32_t layout;
    uint64_t key;
    uint32_t format;
    uint32_t size;
    uint64_t checksum;
};

// FNV-1a. The running hash is passed in, so calls can be chained: hashing "ab" and then "c" equals
// hashing "abc" at once.
uint64_t Fnv(uint64_t h, const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 0x100000001b3ULL;
    return h;
}
constexpr uint64_t kFnvStart = 0xcbf29ce484222325ULL;

uint64_t Checksum(const std::vector<char>& bytes) {
    return Fnv(kFnvStart, bytes.data(), bytes.size());
}

// Zero-padded to 16 hex digits, so key 0x2a becomes 000000000000002a.bin.
std::filesystem::path EntryFile(uint64_t key) {
    return S().dir / fmt::format("{:016x}.bin", key);
}

}  // namespace

std::filesystem::path ProgramCache::DefaultDir() {
    // A variable that is set but empty counts as unset and falls through to the next choice.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "airlift" / "programs";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".cache" / "airlift" / "programs";
    return {};
}

void ProgramCache::Open(const std::filesystem::path& dir) {
    State& s = S();
    // Starting from a blank state means each early return below leaves the cache off, even if an
    // earlier Open had switched it on.
    s = State{};
    if (dir.empty()) return;
    auto getIntegerv = reinterpret_cast<GetIntegervFn>(SDL_GL_GetProcAddress("glGetIntegerv"));
    s.getBinary = reinterpret_cast<GetProgramBinaryFn>(SDL_GL_GetProcAddress("glGetProgramBinary"));
    s.binary = reinterpret_cast<ProgramBinaryFn>(SDL_GL_GetProcAddress("glProgramBinary"));
    s.parameteri = reinterpret_cast<ProgramParameteriFn>(SDL_GL_GetProcAddress("glProgramParameteri"));
    if (!getIntegerv || !s.getBinary || !s.binary || !s.parameteri) return;
    // Stays 0 if the query fails, which then reads as no formats.
    GLint formats = 0;
    getIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    gl::GetError();  // a context without the query raises an error, which is only a "no"
    if (formats <= 0) {
        engine::Log().debug("program cache: the driver offers no binary format");
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        engine::Log().debug("program cache: cannot make {}: {}", dir.string(), ec.message());
        return;
    }
    uint64_t h = kFnvStart;
    for (GLenum what : {GL_VENDOR, GL_RENDERER, GL_VERSION}) {
        const char* text = reinterpret_cast<const char*>(gl::GetString(what));
        if (!text) return;
        // The + 1 takes in the closing zero, so "ab", "c" and "a", "bc" hash differently.
        h = Fnv(h, text, std::strlen(text) + 1);
    }
    s.driver = h;
    s.dir = dir;
    s.on = true;
}

bool ProgramCache::enabled() {
    return S().on;
}

// Seeded with the driver hash, so keys must be made after Open; one made before it starts from 0
// and will not match. The order of the sources counts as well.
uint64_t ProgramCache::KeyOf(std::initializer_list<std::string_view> sources) {
    uint64_t h = S().driver;
    for (std::string_view t : sources) {
        const uint64_t n = t.size();
        h = Fnv(h, &n, sizeof n);  // lengths too, so texts cannot run into each other
        h = Fnv(h, t.data(), t.size());
    }
    return h;
}

std::optional<ProgramBlob> ProgramCache::ReadEntry(const std::filesystem::path& file, uint64_t key) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    Header h{};
    if (!in.read(reinterpret_cast<char*>(&h), sizeof h)) return std::nullopt;
    // The size is checked before the resize below, so a damaged length cannot ask for gigabytes of
    // memory.
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.layout != kLayout || h.key != key ||
        h.size == 0 || h.size > kMaxBytes)
        return std::nullopt;
    ProgramBlob blob;
    blob.format = h.format;
    blob.bytes.resize(h.size);
    if (!in.read(blob.bytes.data(), static_cast<std::streamsize>(h.size))) return std::nullopt;
    if (in.peek() != std::char_traits<char>::eof()) return std::nullopt;  // longer than it says
    if (Checksum(blob.bytes) != h.checksum) return std::nullopt;
    return blob;
}

bool ProgramCache::WriteEntry(const std::filesystem::path& file, uint64_t key, const ProgramBlob& blob) {
    if (blob.bytes.empty() || blob.bytes.size() > kMaxBytes) return false;
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.layout = kLayout;
    h.key = key;
    h.format = blob.format;
    h.size = static_cast<uint32_t>(blob.bytes.size());
    h.checksum = Checksum(blob.bytes);
    // Written aside and renamed, so a reader never sees half an entry.
    std::filesystem::path temp = file;
    // Appended to the full name, as in 000000000000002a.bin.part, which keeps the file in the same
    // directory and the rename within one file system.
    temp += ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        out.write(blob.bytes.data(), static_cast<std::streamsize>(blob.bytes.size()));
        // A stream that fails stays failed, so this one test also catches an error in either write
        // above.
        if (!out.flush()) {
            std::error_code ec;
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::error_code ec;
    // The inner scope has closed the stream by now; some platforms refuse to rename an open file.
    std::filesystem::rename(temp, file, ec);
    if (ec) std::filesystem::remove(temp, ec);
    return !ec;
}

// The caller owns the returned program. A miss of any kind gives 0, and a program object the
// driver refused is deleted first.
GLuint ProgramCache::Load(uint64_t key) {
    const State& s = S();
    if (!s.on) return 0;
    const std::optional<ProgramBlob> blob = ReadEntry(EntryFile(key), key);
    if (!blob) return 0;
    const GLuint p = gl::CreateProgram();
    s.binary(p, blob->format, blob->bytes.data(), static_cast<GLsizei>(blob->bytes.size()));
    GLint ok = 0;
    gl::GetProgramiv(p, GL_LINK_STATUS, &ok);
    // A refused binary shows up as a failed link status, an unknown format as a GL error, so both
    // are tested.
    if (gl::GetError() != GL_NO_ERROR || !ok) {
        gl::DeleteProgram(p);
        return 0;
    }
    return p;
}

// The hint takes effect at the next link, so setting it on a program already linked does nothing
// for that link.
void ProgramCache::PrepareForStore(GLuint program) {
    if (S().on) S().parameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
}

void ProgramCache::Store(uint64_t key, GLuint program) {
    const State& s = S();
    if (!s.on) return;
    GLint length = 0;
    gl::GetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    // The sign is tested first, since a negative length would turn into a huge number in the cast.
    if (length <= 0 || static_cast<uint32_t>(length) > kMaxBytes) return;
    ProgramBlob blob;
    blob.bytes.resize(static_cast<size_t>(length));
    GLsizei written = 0;
    GLenum format = 0;
    s.getBinary(program, length, &written, &format, blob.bytes.data());
    if (gl::GetError() != GL_NO_ERROR || written <= 0) return;
    // The driver may write less than the length it announced; the unused tail must not reach the
    // file or its checksum.
    blob.bytes.resize(static_cast<size_t>(written));
    blob.format = format;
    if (!WriteEntry(EntryFile(key), key, blob))
        engine::Log().debug("program cache: cannot write {}", EntryFile(key).string());
}

}  // namespace platform::sdl

#endif  // __EMSCRIPTEN__
