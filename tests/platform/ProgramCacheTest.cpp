// The program cache's entry files: what was written reads back, and every way a file can go wrong
// reads as a miss (the program is then compiled from source), never as a program.
// The browser build has no program cache (WebGL offers no program binaries): nothing to test there.
#if AIRLIFT_HAS_DESKTOP && !defined(__EMSCRIPTEN__)
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/sdl/ProgramCache.h"

namespace {

using platform::sdl::ProgramBlob;
using platform::sdl::ProgramCache;

constexpr uint64_t kKey = 0x1234abcd5678ef00ULL;

// Each test works on one entry file in a folder that TearDown deletes, so no entry is left for the
// next test.
class ProgramCacheFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's folder.
        dir_ =
            std::filesystem::path(::testing::TempDir()) / ("airlift-programs-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        file_ = dir_ / "entry.bin";
        blob_.format = 0x8a5f;
        // The values wrap past 255, so the program holds zero bytes and bytes with the top bit
        // set: i = 37 gives 259, stored as 3.
        for (int i = 0; i < 300; ++i) blob_.bytes.push_back(static_cast<char>(i * 7));
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Reads the raw file without ReadEntry, so a test can damage chosen bytes and Put them back.
    std::vector<char> Bytes() const {
        std::ifstream in(file_, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void Put(const std::vector<char>& bytes) const {
        std::ofstream out(file_, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    std::filesystem::path dir_, file_;
    ProgramBlob blob_;
};

TEST_F(ProgramCacheFiles, AnEntryReadsBackAsWrittenAndOnlyUnderItsKey) {
    EXPECT_FALSE(ProgramCache::ReadEntry(file_, kKey)) << "no file yet";
    ASSERT_TRUE(ProgramCache::WriteEntry(file_, kKey, blob_));
    const auto back = ProgramCache::ReadEntry(file_, kKey);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->format, blob_.format);
    EXPECT_EQ(back->bytes, blob_.bytes);
    EXPECT_FALSE(ProgramCache::ReadEntry(file_, kKey + 1)) << "another driver or another shader";
    EXPECT_FALSE(std::filesystem::exists(dir_ / "entry.bin.part")) << "the file written aside is renamed";
}

TEST_F(ProgramCacheFiles, ADamagedEntryIsAMiss) {
    ASSERT_TRUE(ProgramCache::WriteEntry(file_, kKey, blob_));
    const std::vector<char> good = Bytes();
    // The cases below touch fixed offsets up to 23 and cut the file to 10 bytes, so the good entry
    // has to be longer than that.
    ASSERT_GT(good.size(), 40u);
    // Each damage edits the bytes in place. Flipping a bit with ^= is sure to change the byte,
    // whatever it held.
    const struct {
        const char* what;
        std::function<void(std::vector<char>&)> damage;
    } cases[] = {
        {"empty", [](std::vector<char>& b) { b.clear(); }},
        {"cut inside the header", [](std::vector<char>& b) { b.resize(10); }},
        {"cut inside the program", [](std::vector<char>& b) { b.pop_back(); }},
        {"longer than it says", [](std::vector<char>& b) { b.push_back('x'); }},
        {"a flipped program byte", [](std::vector<char>& b) { b[b.size() - 5] ^= 0x10; }},
        {"another file kind", [](std::vector<char>& b) { b[0] = 'X'; }},
        {"another layout", [](std::vector<char>& b) { b[4] ^= 0x01; }},
        {"a huge length", [](std::vector<char>& b) { b[23] = static_cast<char>(0x7f); }},
    };
    for (const auto& c : cases) {
        // Every case starts from a fresh copy of the good entry, so the damages do not add up.
        std::vector<char> bytes = good;
        c.damage(bytes);
        Put(bytes);
        // The key is the one the entry was written under, so a miss here comes from the damage and
        // not from the key.
        EXPECT_FALSE(ProgramCache::ReadEntry(file_, kKey)) << c.what;
    }
}

TEST(ProgramCacheKey, EveryTextAndItsBoundsCount) {
    const uint64_t k = ProgramCache::KeyOf({"#version 300 es\n", "", "void main(){}", "void main(){}"});
    // The same texts must give the same key, or a stored entry would not be found again.
    EXPECT_EQ(k, ProgramCache::KeyOf({"#version 300 es\n", "", "void main(){}", "void main(){}"}));
    EXPECT_NE(k, ProgramCache::KeyOf({"#version 330 core\n", "", "void main(){}", "void main(){}"}));
    EXPECT_NE(k, ProgramCache::KeyOf({"#version 300 es\n", "#define T\n", "void main(){}", "void main(){}"}));
    // Both lists join to "abc", so a key made from the joined text alone would mix up two
    // different programs.
    EXPECT_NE(ProgramCache::KeyOf({"ab", "c"}), ProgramCache::KeyOf({"a", "bc"}));
}

}  // namespace
#endif
