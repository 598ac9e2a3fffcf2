/*
 * Checks the builders of numbered preference keys against the literal text found in saves. A
 * changed separator or prefix would make existing saves unreadable, so the expected side is
 * written out in full.
 */
#include "game/core/PrefKeys.h"

#include <gtest/gtest.h>

#include "game/core/Constants.h"

namespace {

using namespace game;

TEST(PrefKeys, CompositeKeysAreSpelledAsSavesHoldThem) {
    // The upgrade keys start with static strings that other tests overwrite, so these are reset
    // before the table is built.
    Constants::ResetRunState();
    // Separators differ by key: the upgrade keys join the number directly, while the star keys put
    // an underscore before both mode and level.
    const struct {
        std::string built, expected;
    } cases[] = {
        {keys::Vehicle(0), "Vehicle_0"},
        {keys::Vehicle(11), "Vehicle_11"},
        {keys::Upgrade(Constants::speedUpgradePref, 0), "SpeeedUpgrade0"},
        {keys::Upgrade(Constants::rotateSpeedUpgradePref, 2), "RotateSpeedUpgrade2"},
        {keys::Upgrade(Constants::heightUpgradePref, 3), "heightUpgrade3"},
        {keys::MissionMode(3), "MissionMode_3"},
        {keys::MissionModeStars(2, 7), "MissionModeStars_2_7"},
        {keys::MissionModeStars(1, 20), "MissionModeStars_1_20"},
        {keys::LuckyLevelStatus(0), "luckyLevelStatus0"},
        {keys::LuckyLevelStatus(10), "luckyLevelStatus10"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.built, c.expected);
}

}  // namespace
