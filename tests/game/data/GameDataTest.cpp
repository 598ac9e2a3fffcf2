/*
 * Loads the shipped helicopter, scenery and sound files through the game's loaders and checks the
 * rules the game relies on, then feeds the helicopter loader a broken file and checks that the
 * error names the exact field. The sound test works through the global clip library: loading
 * registers the clips, looking one up finds it by name, and asking for its samples renders it.
 */
#include "game/data/GameData.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "engine/data/DataReader.h"

namespace {

/// A folder of this test process's own: ctest runs tests as parallel processes.
std::filesystem::path PrivateTempDir() {
    const auto dir = std::filesystem::temp_directory_path() / ("airlift-test-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

// The path starts from the source folder fixed at build time, so the tests find the data whatever
// folder they are run from.
std::filesystem::path Shipped(const char* name) {
    return std::filesystem::path(AIRLIFT_SOURCE_DIR) / "data" / name;
}

TEST(GameData, ShippedFilesLoad) {
    const auto helis = game::LoadHelicopters(Shipped("helicopters.json"));
    // An ASSERT rather than an EXPECT, because the next line reads entry 0 and must not run on an
    // empty list.
    ASSERT_GE(helis.size(), 4u);
    EXPECT_EQ(helis[0].price, 0) << "the first helicopter is the free starter";
    for (const auto& h : helis) {
        // Every upgrade level must reach its fixed flight values from below, so an upgrade never lowers them.
        EXPECT_LT(h.flight.ForwardForce, 10.f) << h.name;
        EXPECT_LT(h.flight.TurnForce, 3.7f) << h.name;
        EXPECT_LT(h.flight.EffectiveHeight, 37.f) << h.name;
    }
    const auto scenery = game::LoadScenery(Shipped("scenery.json"));
    EXPECT_EQ(scenery.skies.size(), 19u);
    EXPECT_EQ(scenery.lightColours.size(), 19u);
}

TEST(GameData, BrokenHelicopterFileNamesTheField) {
    const auto path = PrivateTempDir() / "airlift-helis.json";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the loader opens it. Only the speed table is one entry short; the other two have
    // five.
    std::ofstream(path) << R"({"helicopters": [{"name": "X", "price": 10, "requireLevelToUpgrade": 1,
        "speedUpgradeCash": [1,2,3,4], "rotateSpeedUpgradeCash": [1,2,3,4,5], "heightUpgradeCash": [1,2,3,4,5],
        "colours": ["#112233"], "flight": {}, "stats": {}}]})";
    try {
        game::LoadHelicopters(path);
        FAIL() << "a four-entry price table must be refused";
    } catch (const engine::DataError& e) {
        EXPECT_NE(std::string(e.what()).find("helicopters[0].speedUpgradeCash: must have 5 entries (has 4)"),
                  std::string::npos)
            << e.what();
    }
    std::filesystem::remove(path);
}

}  // namespace

#include "engine/audio/AudioClip.h"
#include "game/data/SoundData.h"

namespace {

TEST(GameData, ShippedSoundsSynthesiseAndRegister) {
    const size_t n = game::LoadSounds(Shipped("sounds.json"));
    EXPECT_GE(n, 15u);
    const auto* rotor = engine::AudioClipLibrary::Get().Find("rotor_loop");
    ASSERT_NE(rotor, nullptr);
    EXPECT_NEAR(rotor->length(), 1.f, 1e-3);
    const auto* music = engine::AudioClipLibrary::Get().Find("music_ingame");
    ASSERT_NE(music, nullptr);
    EXPECT_GT(music->length(), 10.f) << "music is long enough to loop without nagging";
    // Registered with their lengths only: nothing is synthesised until a backend plays it.
    EXPECT_FALSE(music->rendered());
    // Asking for the samples is what renders the clip, so the check for an unrendered clip has to
    // come before this line. The expected count is seconds times sample rate, with the fraction
    // cut off.
    EXPECT_EQ(music->Pcm().size(),
              static_cast<size_t>(music->length() * static_cast<float>(music->sampleRate)));
    EXPECT_TRUE(music->rendered());
}

}  // namespace
