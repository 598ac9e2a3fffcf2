/*
 * Checks how the menu data loader treats good and bad JSON. One test loads the project's own file
 * and spot-checks its values; the other builds faulty texts, writes each to a temporary file and
 * expects an engine::DataError whose message names both the file and the offending field.
 */
#include "game/menus/MenuData.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "engine/data/DataReader.h"

namespace {

// The process id in the directory name keeps test processes running at the same time apart; within
// one process each call overwrites the last file.
std::filesystem::path Write(const std::string& text) {
    const auto dir = std::filesystem::temp_directory_path() / ("airlift-menus-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const auto path = dir / "menus.json";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before its path is handed on.
    std::ofstream(path) << text;
    return path;
}

constexpr const char* kWeb =
    R"("web": {"storePagePrefix": "https://s/?id=", "publisherPage": "https://p", "socialPage": "https://f"})";

TEST(MenuData, TheShippedFileLoadsWithTenVideoCashLevels) {
    const auto data = game::MenuData::Load(std::filesystem::path(AIRLIFT_SOURCE_DIR) / "data" / "menus.json");
    EXPECT_EQ(data.videoCash.size(), 10u);
    EXPECT_EQ(data.xpFactor, 124);
    EXPECT_FALSE(data.luckyLevels.empty());
    EXPECT_EQ(game::CashLabel(data.videoCash[0].offer), "Get 5000 CASH");
}

TEST(MenuData, AFaultNamesTheFileAndTheField) {
    struct Case {
        const char* head;  // the file up to its "web" object
        const char* web;   // null: a good one
        const char* field;
    };
    const Case cases[] = {
        {R"({"luckyLevels": [3, 25], "videoCash": [], "xpFactor": 124, )", nullptr, "luckyLevels"},
        {R"({"luckyLevels": [], "videoCash": [{"offer": 1}], "xpFactor": 124, )", nullptr,
         "videoCash[0].reward"},
        {R"({"luckyLevels": [], "videoCash": [], "xpFactor": 0, )", nullptr, "xpFactor"},
        {R"({"luckyLevels": [], "videoCash": [], "xpFactor": 1, )",
         R"("web": {"storePagePrefix": "file:///x", "publisherPage": "https://p", "socialPage": "https://f"})",
         "storePagePrefix"},
    };
    for (const Case& c : cases) {
        std::string json = c.head;
        json += c.web ? c.web : kWeb;
        json += "}";
        try {
            game::MenuData::Load(Write(json));
            // Reached when Load did not throw; a non-fatal failure lets the remaining cases run.
            ADD_FAILURE() << "accepted: " << json;
        } catch (const engine::DataError& e) {
            EXPECT_NE(std::string(e.what()).find("menus.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
        }
    }
}

}  // namespace
