/*
 * Reads the reward settings through DataReader, passing the allowed range with each number, and
 * keeps one shared copy. Load builds a new value from the path it is given, and an error in any
 * field abandons the whole result. Shared calls it for the standard file and remembers either the
 * data or the error text.
 */
#include "game/rewards/RewardsData.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "engine/data/DataReader.h"
#include "game/data/GameData.h"

namespace game {

using engine::DataReader;

namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr size_t kMaxPacks = 16;

// Compares with the words NameOf prints, so the file and the titles use the same spelling,
// capitals included. Fail has to throw, as nothing is returned after it.
rewards RewardTypeOf(const DataReader& r) {
    const std::string name = r.String("rewardType");
    if (name == NameOf(rewards::Cash)) return rewards::Cash;
    if (name == NameOf(rewards::Gold)) return rewards::Gold;
    r.Fail("rewardType must be Cash or Gold (got \"" + name + "\")");
}

}  // namespace

RewardsData RewardsData::Load(const std::filesystem::path& file) {
    const DataReader doc = DataReader::Load(file);
    RewardsData d;

    // The count is fixed at kDays from both sides, so the copy fills the array exactly.
    const std::vector<int> amounts = doc.Object("dailyBonus").Ints("amounts", kDays, kDays, 0, kIntMax);
    std::copy(amounts.begin(), amounts.end(), d.dailyAmounts.begin());

    const DataReader cash = doc.Object("freeCash");
    d.freeCash.rewardType = RewardTypeOf(cash);
    // At least a second: a zero countdown would make the reward collectable every frame.
    d.freeCash.timeInSecondsToRewardAfter = cash.Float("timeInSecondsToRewardAfter", 1, 30 * 24 * 3600);
    d.freeCash.timerReward = cash.Int("timerReward", 0, kIntMax);
    d.freeCash.videoReward = cash.Int("videoReward", 0, kIntMax);
    d.freeCash.msgSpeed = cash.Float("msgSpeed", 0, 1);

    const DataReader video = doc.Object("videoCash");
    for (const DataReader& p : video.Array("packs", 1, kMaxPacks)) {
        CashPack pack{p.String("id"), p.Int("amount", 1, kIntMax)};
        // A lookup by id takes the first match, so a second pack with the same id could never be
        // paid. With at most 16 packs a plain scan is enough.
        for (const CashPack& other : d.packs)
            if (other.id == pack.id) p.Fail("id \"" + pack.id + "\" is used by an earlier pack");
        d.packs.push_back(std::move(pack));
    }
    d.packFrom = video.Vec3At("packFrom");
    d.packTo = video.Vec3At("packTo");
    return d;
}

const RewardsData& RewardsData::Shared() {
    static std::unique_ptr<RewardsData> data;
    static std::string failure;
    if (data) return *data;
    if (!failure.empty()) throw engine::DataError(failure);
    try {
        data = std::make_unique<RewardsData>(Load(DataFolder() / "rewards.json"));
    } catch (const engine::DataError& e) {
        // Later calls throw this text again without reading the file.
        failure = e.what();
        throw;
    }
    return *data;
}

}  // namespace game
