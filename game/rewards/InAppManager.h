#pragma once
// The cash-counter screen: shows the spendable balance ("TotalScore") and pays cash packs for
// rewarded videos. A pack button names its pack and asks the ads for a video; a rewarded completion
// pays the pack last named: a pack picture flies across the screen and the balance counts up from 0.
// Every completion reaches OnRewardedVideoCompleted while the screen exists, whoever asked, and pays
// the pack last named again; before a pack is named it pays nothing.
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"
#include "game/ads/RewardedVideoListener.h"
#include "game/rewards/RewardsData.h"

namespace game {

class InAppManager : public engine::Behaviour<InAppManager> {
    AIRLIFT_CLASS(InAppManager)

  public:
    /// Seconds the pack flies, on real time; the game-time wait of the payment is as long.
    static constexpr float kFlightSeconds = 0.9f;
    /// Seconds the pack takes back to its start place.
    static constexpr float kReturnSeconds = 0.1f;
    static constexpr float kCountUpSeconds = 0.3f;

    // Scene data.
    engine::Text* totalCash = nullptr;
    engine::GameObject* packOnecoins = nullptr;
    engine::GameObject* coinEffectPanel = nullptr;
    /// The video-cash table: pack identifier to amount.
    std::vector<CashPack> cashPacks;
    /// The pack picture's start place and where it flies, in its parent's units.
    engine::Vec3 packFrom{-797, -459, 0};
    engine::Vec3 packTo{529, 337, 0};

    // State.
    /// The amount last added.
    int coinsValue = 0;
    /// The pack of the last video request; empty until a pack button sets it.
    std::string cashId;

    /// Remembers the pack and asks the ads facade for a rewarded video (nothing without a facade).
    void CoinsOnReward(const std::string& cId);
    /// Pays the pack named by cashId with the effect; nothing for an unknown or empty one.
    void OnRewardedVideoCompleted();
    void GoBack();

    engine::Routine ShowCoinsEffect();
    engine::Routine AddCoins(int value);
    /// Counts `label` up from 0 to targetVal in about `duration` real seconds, prefix first. Sets the
    /// game's time scale to 1.
    engine::Routine CountUpToTarget(engine::Text* label, int targetVal, float duration, float delay,
                                    std::string prefix);

    void Start() override;
    void Update() override;

    static void Describe(engine::ClassBuilder<InAppManager>& c);

  private:
    RewardedVideoListener videos_;
    engine::Routine MovePack(engine::Vec3 to, float seconds);
    void ShowBalance();
    /// The value the label shows; it is formatted again only when this changes.
    int64_t shown_ = -1;
};

/// The count-up's step for one frame: target / (duration / frame), truncated, at least 1 and at
/// most the target, so the count always ends, even for a small target or one near the int limit.
int CountUpStep(int targetVal, float duration, float frameSeconds);

}  // namespace game
