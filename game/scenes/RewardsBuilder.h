#pragma once
// The menu's reward screens, built under a full-screen object of a canvas: the daily-bonus panel
// with the component that checks for a due bonus, the free-cash popup template and the cash-counter
// screen with its video-cash packs. Everything starts hidden; the daily-bonus check opens its panel
// when a bonus is due, and the menu opens the others:
//   - the free-cash popup: copy `freeCashTemplate` under the menu (it comes up switched on, types its
//     title and removes itself when its main panel closes);
//   - the daily-bonus panel: switch `dailyBonus` on (without a due bonus it only shows progress);
//   - the cash counter: switch `cashCounter` on (its back button switches it off).
// Rewarded completions reach the cash counter through InAppManager::OnRewardedVideoCompleted.
#include <array>

#include "engine/core/Scene.h"
#include "game/rewards/RewardsData.h"

namespace game {

class CheckDailyBonuns;
class DailyBonusUiController;
class InAppManager;

struct RewardsUi {
    /// Holds the copy templates switched off (copies come up switched on).
    engine::GameObject* templates = nullptr;
    engine::GameObject* dailyBonus = nullptr;
    DailyBonusUiController* dailyBonusPanel = nullptr;
    std::array<engine::GameObject*, RewardsData::kDays> dayButtons{};
    CheckDailyBonuns* dailyBonusCheck = nullptr;
    engine::GameObject* coinsEffect = nullptr;
    engine::GameObject* freeCashTemplate = nullptr;
    engine::GameObject* cashCounter = nullptr;
    InAppManager* inAppManager = nullptr;
    /// The pack buttons of the cash counter, in the data's order.
    std::vector<engine::GameObject*> packButtons;
};

/// Builds the reward screens under `parent` from `data` (RewardsData::Shared() in the game).
RewardsUi BuildRewards(engine::Scene& scene, engine::GameObject& parent, const RewardsData& data);

}  // namespace game
