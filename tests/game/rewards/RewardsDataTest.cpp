/*
 * Checks that RewardsData::Load accepts the shipped rewards file with its expected values and
 * rejects faulty files with a DataError that names the file and the field. The second test builds
 * each file from one faulty section plus good versions of the other two, so the error can be tied
 * to that one fault.
 */
#include "game/rewards/RewardsData.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/data/DataReader.h"
#include "game/data/GameData.h"

namespace {

using namespace game;

TEST(RewardsDataTest, TheShippedFileHoldsSevenDaysTheFreeCashSettingsAndTheFivePacks) {
    const RewardsData d = RewardsData::Load(DataFolder() / "rewards.json");
    for (int amount : d.dailyAmounts) EXPECT_GT(amount, 0);
    EXPECT_EQ(d.freeCash.timeInSecondsToRewardAfter, 1800.f);
    EXPECT_EQ(d.freeCash.timerReward, 100);
    EXPECT_EQ(d.freeCash.rewardType, rewards::Cash);
    // The offers title, 36 characters, reads well within two seconds.
    EXPECT_LT(d.freeCash.msgSpeed * 36, 2.f);
    // Has to stop the test on a mismatch, because the loop below indexes five packs.
    ASSERT_EQ(d.packs.size(), 5u);
    const int amounts[] = {50000, 500000, 5000000, 10000000, 20000000};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(d.packs[i].amount, amounts[i]) << i;
    EXPECT_EQ(d.packTo, engine::Vec3(529, 337, 0));
    EXPECT_EQ(d.packFrom, engine::Vec3(-797, -459, 0));
}

// One whole section with its fault, and the text the error message must contain.
struct BadCase {
    const char* json;
    const char* field;
};

TEST(RewardsDataTest, AFaultyFileNamesTheFileAndTheField) {
    const std::string packs =
        R"("videoCash": {"packs": [{"id": "a", "amount": 5}], "packFrom": [0,0,0], "packTo": [1,1,0]})";
    const std::string cash =
        R"("freeCash": {"rewardType": "Cash", "timeInSecondsToRewardAfter": 1800, "timerReward": 100, "videoReward": 100, "msgSpeed": 0.02})";
    const std::string days = R"("dailyBonus": {"amounts": [1,2,3,4,5,6,7]})";
    const auto file = std::filesystem::path(testing::TempDir()) / "rewards_bad.json";
    // The faults are, in order, a day too few, a negative amount, an unknown reward type, a zero
    // wait, a negative typing speed, a repeated id, an empty id and a position with two
    // coordinates. The repeated id is reported at the second pack, packs[1].
    for (
        const BadCase c :
        {BadCase{R"("dailyBonus": {"amounts": [1,2,3,4,5,6]})", "dailyBonus.amounts"},
         BadCase{R"("dailyBonus": {"amounts": [1,2,3,4,5,6,-7]})", "dailyBonus.amounts"},
         BadCase{
             R"("freeCash": {"rewardType": "Gems", "timeInSecondsToRewardAfter": 1800, "timerReward": 100, "videoReward": 100})",
             "rewardType"},
         BadCase{
             R"("freeCash": {"rewardType": "Cash", "timeInSecondsToRewardAfter": 0, "timerReward": 100, "videoReward": 100})",
             "timeInSecondsToRewardAfter"},
         BadCase{
             R"("freeCash": {"rewardType": "Cash", "timeInSecondsToRewardAfter": 1800, "timerReward": 100, "videoReward": 100, "msgSpeed": -0.1})",
             "msgSpeed"},
         BadCase{
             R"("videoCash": {"packs": [{"id": "a", "amount": 5}, {"id": "a", "amount": 6}], "packFrom": [0,0,0], "packTo": [1,1,0]})",
             "packs[1]"},
         BadCase{
             R"("videoCash": {"packs": [{"id": "", "amount": 5}], "packFrom": [0,0,0], "packTo": [1,1,0]})",
             "packs[0].id"},
         BadCase{
             R"("videoCash": {"packs": [{"id": "a", "amount": 5}], "packFrom": [0,0], "packTo": [1,1,0]})",
             "packFrom"}}) {
        SCOPED_TRACE(c.field);
        std::string body = c.json;
        // The first eight characters, opening quote included, tell the sections apart. The section
        // already in body is not added again, so a good copy cannot stand beside the faulty one.
        for (const std::string* part : {&days, &cash, &packs})
            if (part->substr(0, 8) != body.substr(0, 8)) body += ", " + *part;
        // The temporary stream closes at the end of this statement, so the text is in the file
        // before Load reads it.
        std::ofstream(file) << "{" << body << "}";
        try {
            RewardsData::Load(file);
            // Reached only when Load did not throw.
            ADD_FAILURE() << "accepted";
        } catch (const engine::DataError& e) {
            EXPECT_NE(std::string(e.what()).find("rewards_bad.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
        }
    }
}

}  // namespace
