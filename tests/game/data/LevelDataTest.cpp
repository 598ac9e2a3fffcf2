/*
 * Checks the level loader from both sides: the shipped file must load and grow harder within each
 * mode, and a file with one deliberate mistake must be refused with a message naming the place.
 * The broken cases start from a generated file that passes every check, change one thing in
 * memory, write it out and compare the loader's message. GoodFileLoads guards that method, since a
 * flaw in the generated file would make the broken cases fail for the wrong reason.
 */
#include "game/data/LevelData.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/data/DataReader.h"

namespace {

/// A folder of this test process's own: ctest runs tests as parallel processes.
std::filesystem::path PrivateTempDir() {
    const auto dir = std::filesystem::temp_directory_path() / ("airlift-test-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

using nlohmann::json;

std::filesystem::path Shipped() {
    return std::filesystem::path(AIRLIFT_SOURCE_DIR) / "data" / "levels.json";
}

/// A small level that passes every check: a lift, then the parking pad with its boarding zone.
json GoodLevel() {
    // The broken cases depend on these numbers agreeing: TotalNoTask equals the three tasks, the
    // parking zone comes directly before its RingTask, and the star is far from the only hurdle. A
    // change here can make an edit below break a different rule from the one it is meant to.
    return json::parse(R"({
      "name": "Test", "time": 120, "TotalNoTask": 3,
      "tasks": [{"kind": "YellowRing_Lifter", "at": [40, 0, 60]},
                {"kind": "YellowRing_Paint", "at": [-40, 0, 100]},
                {"kind": "RingTask", "at": [-52, 0, 100]}],
      "destination": [0, 0, 180],
      "pointers": [{"at": [20, 14, 30], "yaw": 30}],
      "stars": [{"at": [10, 12, 80]}],
      "hurdles": [{"at": [100, 0, 0], "size": [6, 30, 6], "trigger": false}],
      "checkpoints": [],
      "traffic": [{"path": [{"at": [150, 0, 150]}, {"at": [200, 0, 150]}], "speed": 6, "cars": 1}],
      "soldiers": {"boarding": 3, "leaving": 3, "landing": 0},
      "views": {"boarding": [-30, 7, 90], "destination": [-15, 8, 170]},
      "levelCash": 200, "levelXp": 40
    })");
}

json GoodFile() {
    json doc = {{"about", "test"}, {"levels", json::array()}};
    // The entries are identical copies, so an edit to one index leaves the others valid, and the
    // index in the message must come from the edit.
    for (int i = 0; i < game::kLevelEntries; ++i) doc["levels"].push_back(GoodLevel());
    return doc;
}

/// Writes doc to a temporary file and returns the loader's message, or "" when it loads.
std::string LoadError(const json& doc) {
    const auto path = PrivateTempDir() / "airlift-levels-test.json";
    // The temporary stream closes at the end of the statement, so the loader sees the complete
    // file.
    std::ofstream(path) << doc.dump();
    std::string message;
    try {
        // Only a DataError counts as a refusal; an exception of another type leaves this function
        // and fails the test.
        game::LoadLevels(path);
    } catch (const engine::DataError& e) {
        message = e.what();
    }
    std::filesystem::remove(path);
    return message;
}

TEST(LevelData, ShippedLevelsLoadAndGrowHarder) {
    const auto levels = game::LoadLevels(Shipped());
    ASSERT_EQ(levels.size(), 40u);
    for (const auto& l : levels) EXPECT_EQ(l.tasks.size(), static_cast<size_t>(l.TotalNoTask)) << l.name;
    // Each mode plays a window of twenty entries; its last level asks for more than its first.
    for (int mode = 1; mode <= 3; ++mode) {
        // For mode 1 the pair is entries 0 and 19, for mode 3 it is entries 20 and 39.
        const auto& first = levels[game::LevelIndex(mode, 1)];
        const auto& last = levels[game::LevelIndex(mode, 20)];
        EXPECT_GT(last.TotalNoTask, first.TotalNoTask) << "mode " << mode;
        EXPECT_GT(last.hurdles.size(), first.hurdles.size()) << "mode " << mode;
    }
}

TEST(LevelData, LevelIndexUsesBlocksOfTen) {
    // The index is (mode - 1) * 10 + (level - 1), so mode 2, level 3 gives 10 + 2 = 12.
    EXPECT_EQ(game::LevelIndex(2, 3), 12);
    EXPECT_EQ(game::LevelIndex(3, 1), 20);
    EXPECT_EQ(game::LevelIndex(1, 10), 9);
    // A mode plays twenty levels but the next one starts only ten entries later, so the windows
    // overlap: levels 11 to 20 of mode 1 are levels 1 to 10 of mode 2. Editing such an entry
    // changes both modes.
    EXPECT_EQ(game::LevelIndex(1, 11), game::LevelIndex(2, 1));
    EXPECT_EQ(game::LevelIndex(3, 20), game::kLevelEntries - 1);
}

TEST(LevelData, GoodFileLoads) {
    EXPECT_EQ(LoadError(GoodFile()), "");
}

// One mistake: breakIt edits a fresh good file, and message is the part of the loader's error that
// must appear, starting at the field's path.
struct BrokenCase {
    const char* what;
    std::function<void(json&)> breakIt;
    const char* message;
};

TEST(LevelData, BrokenFilesNameTheFileAndField) {
    const BrokenCase cases[] = {
        {"missing field", [](json& d) { d["levels"][3].erase("levelCash"); }, "levels[3].levelCash: missing"},
        {"negative countdown", [](json& d) { d["levels"][0]["time"] = -5; },
         "levels[0].time: must be between 1 and 3600 (got -5)"},
        {"task list shorter than TotalNoTask", [](json& d) { d["levels"][7]["TotalNoTask"] = 4; },
         "levels[7]: tasks lists 3 zones but TotalNoTask is 4: the task counter would run past the list"},
        {"task list longer than TotalNoTask",
         [](json& d) {
             // Dropping the first zone and adding a Circle keeps three entries in a valid order,
             // ending on a landing circle. The count of 2 is then the only thing wrong.
             d["levels"][7]["TotalNoTask"] = 2;
             d["levels"][7]["tasks"].erase(0);
             d["levels"][7]["tasks"].push_back({{"kind", "Circle"}, {"at", {0, 0, 0}}});
         },
         "levels[7]: tasks lists 3 zones but TotalNoTask is 2: the extra zones would never be played"},
        {"too few levels", [](json& d) { d["levels"].erase(39); }, "levels: must have 40 entries (has 39)"},
        {"unknown zone", [](json& d) { d["levels"][2]["tasks"][0]["kind"] = "YellowRing_Pizza"; },
         "levels[2].tasks[0]: kind \"YellowRing_Pizza\" is not a zone kind"},
        {"parking pad without its boarding zone",
         [](json& d) { d["levels"][1]["tasks"][2]["kind"] = "YellowRing_Oil"; },
         "levels[1].tasks[1]: a parking zone must be followed by its boarding zone (RingTask)"},
        {"boarding zone on its own", [](json& d) { d["levels"][1]["tasks"][0]["kind"] = "RingTask"; },
         "levels[1].tasks[0]: a boarding zone (RingTask) must directly follow its parking zone"},
        {"landing circle before the end", [](json& d) { d["levels"][5]["tasks"][0]["kind"] = "Circle"; },
         "levels[5].tasks[0]: a landing circle must be the last task"},
        {"no way to show the destination",
         [](json& d) {
             // The count is lowered together with the list. Otherwise the mismatch between them
             // would be a second mistake, and the rule about the last task might not be the one
             // reported.
             d["levels"][4]["TotalNoTask"] = 1;
             d["levels"][4]["tasks"] = json::array({{{"kind", "YellowRing_Lifter"}, {"at", {40, 0, 60}}}});
         },
         "levels[4]: the last task must be a landing circle, or a parking zone with its boarding zone"},
        {"soldiers too far from the circle",
         [](json& d) {
             // The circle at (40, 60) is about 126 m from the destination at (0, 180), well over
             // the 40 m limit. The landing count also goes from 0 to 3, so that there are soldiers
             // to walk that distance.
             d["levels"][6]["TotalNoTask"] = 1;
             d["levels"][6]["tasks"] = json::array({{{"kind", "Circle"}, {"at", {40, 0, 60}}}});
             d["levels"][6]["soldiers"]["landing"] = 3;
         },
         "levels[6]: destination is more than 40 m from the landing circle"},
        {"star inside a hurdle",
         [](json& d) {
             // The hurdle stands at (100, 0, 0) and is 6 m wide and deep, so a star 1 m from its
             // middle lies inside it.
             d["levels"][9]["stars"][0]["at"] = {100, 12, 1};
         },
         "levels[9]: stars[0] lies within 3 m of hurdles[0]"},
        {"zone outside the play area",
         [](json& d) {
             // The message gives x and z only, hence (0, 900) for a point with three coordinates.
             d["levels"][8]["destination"] = {0, 0, 900};
         },
         "levels[8]: destination (0, 900) lies outside the play area"},
        {"ring above the ceiling",
         [](json& d) {
             d["levels"][8]["pointers"][0]["at"] = {20, 35, 30};
         },
         "levels[8].pointers[0]: at height 35 must be between 2 and 24"},
        {"not a list", [](json& d) { d["levels"][0]["hurdles"] = 3; }, "levels[0].hurdles: must be a list"},
    };
    for (const BrokenCase& c : cases) {
        // Built anew for each case, so that one case's mistake cannot carry over into the next.
        json doc = GoodFile();
        c.breakIt(doc);
        const std::string message = LoadError(doc);
        // A search rather than an equality test, because the message begins with the temporary
        // folder, whose name differs from process to process.
        EXPECT_NE(message.find("airlift-levels-test.json: "), std::string::npos) << c.what << ": " << message;
        EXPECT_NE(message.find(c.message), std::string::npos) << c.what << ": " << message;
    }
}

TEST(LevelData, MissingFileIsAClearError) {
    try {
        game::LoadLevels("no-such-folder/levels.json");
        FAIL() << "a missing file must be refused";
    } catch (const engine::DataError& e) {
        // The whole text can be compared here because the path appears in the message just as it
        // was passed in.
        EXPECT_STREQ(e.what(), "no-such-folder/levels.json: cannot open the file");
    }
}

}  // namespace
