#pragma once
// The designer data of the menu's rewards (data/rewards.json): the seven daily-bonus amounts, the
// free-cash timer settings and the video-cash packs, loaded and validated once per run.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/rewards/rewards.h"

namespace game {

struct FreeCashSettings {
    rewards rewardType = rewards::Cash;
    float timeInSecondsToRewardAfter = 1800;
    int timerReward = 100;
    int videoReward = 100;
    /// Game seconds per typed character of the sub-panels' titles.
    float msgSpeed = 0.2f;
};

/// A pack a rewarded video pays: the identifier its button passes and the amount.
struct CashPack {
    std::string id;
    int amount = 0;
};

struct RewardsData {
    static constexpr size_t kDays = 7;

    std::array<int, kDays> dailyAmounts{};
    FreeCashSettings freeCash;
    std::vector<CashPack> packs;
    /// Where the flying pack picture starts (and is put back) and where it flies, in its parent's units.
    engine::Vec3 packFrom{0};
    engine::Vec3 packTo{0};

    /// Reads and checks a rewards file; throws engine::DataError naming the file and the field.
    static RewardsData Load(const std::filesystem::path& file);
    /// data/rewards.json from DataFolder(), loaded on first use; a bad file throws on every call.
    static const RewardsData& Shared();
};

}  // namespace game
