/*
 * Holds ads.json to two promises: the shipped copy loads and agrees with the shipped remote
 * settings, and a copy with one bad field is refused with an error naming file and field. Both
 * tests read the real data folder, so an edit to that data can fail them without a code change.
 */
#include "game/ads/AdsConfig.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/data/DataReader.h"
#include "engine/services/RemoteSettings.h"
#include "game/data/GameData.h"

namespace {

using game::AdsConfig;

TEST(AdsConfigTest, TheShippedFilesLoadWithEveryUnitNamedAndTheReviewKeyInRemoteSettings) {
    const AdsConfig c = AdsConfig::Load(game::DataFolder() / "ads.json");
    for (const auto& tiers : {c.interstitial, c.rewarded, c.rewardedInterstitial})
        for (const std::string& unit : tiers) EXPECT_FALSE(unit.empty());
    ASSERT_FALSE(c.banners.empty());
    EXPECT_EQ(c.policyPages.size(), 9u);
    const auto remote = engine::RemoteSettings::FromFile(game::DataFolder() / "remote_settings.json");
    // The key comes from the loaded config, so renaming it in only one of the two JSON files fails
    // here.
    EXPECT_TRUE(remote.HasKey(c.ReviewBool));
    EXPECT_EQ(remote.GetInt("pingThreshold", -1), 130);
}

TEST(AdsConfigTest, AFaultNamesTheFileAndTheField) {
    const struct {
        const char* field;
        nlohmann::json value;
        const char* mentions;
    } cases[] = {
        {"testDeviceHashedId", "not-hex", "testDeviceHashedId"},
        {"policyAccount", 12, "policyAccount"},
        {"AppOpenId", 5, "AppOpenId"},
    };
    const auto dir = std::filesystem::temp_directory_path() / "airlift-ads-config-test";
    std::filesystem::create_directories(dir);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        std::ifstream in(game::DataFolder() / "ads.json");
        nlohmann::json doc = nlohmann::json::parse(in);
        // The shipped file is parsed afresh for each case, so one field at a time is wrong.
        doc[c.field] = c.value;
        const auto file = dir / "ads.json";
        // The unnamed stream closes at the end of this statement, so the text is written out
        // before Load opens the file.
        std::ofstream(file) << doc.dump();
        try {
            AdsConfig::Load(file);
            ADD_FAILURE() << "loaded";
        } catch (const engine::DataError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("ads.json"), std::string::npos) << what;
            EXPECT_NE(what.find(c.mentions), std::string::npos) << what;
        }
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
