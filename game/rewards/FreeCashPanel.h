#pragma once
// The free-cash popup. Its working feature is a timed reward: once the countdown has run out the
// player collects TimerReward cash, and the countdown starts again. The countdown keeps running
// while the game is closed: "RewardTimer" holds the seconds left at the instant stored in
// "LastGameTime", and each start of the popup takes off the time passed since then. The video and
// offer-wall sub-panels only show text. Each sub-panel types its title out when it opens; closing
// the main panel saves a running countdown and removes the popup.
//
// The video sub-panel's button asks for a rewarded video and pays videoReward when the video this
// popup asked for completes (RewardClaim: a video another screen asked for pays nothing here).
//
// A "LastGameTime" that cannot be read back, or a stored countdown that is not a number, makes the
// reward collectable (and the date is rewritten), so a damaged store never locks the reward away.
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/DateTime.h"
#include "engine/ui/Graphic.h"
#include "game/ads/RewardedVideoListener.h"
#include "game/rewards/PanelSystem.h"
#include "game/rewards/rewards.h"

namespace game {

class FreeCashPanel : public engine::Behaviour<FreeCashPanel> {
    AIRLIFT_CLASS(FreeCashPanel)

  public:
    // Scene data.
    engine::Animator* anim = nullptr;
    rewards RewardType = rewards::Cash;
    engine::Text* FreeCashTimeTxt = nullptr;
    float TimeInSecondsToRewardAfter = 1800;
    int TimerReward = 100;
    int videoReward = 100;
    engine::GameObject* TapJoyPanel = nullptr;
    std::vector<PanelSystem> Panels;

    // State.
    /// Seconds left on the countdown.
    float rewardTime = 0;
    /// Local time when the popup started.
    engine::DateTimePoint currentDate{};
    /// Seconds passed since "LastGameTime" when the popup started (negative for a clock set back).
    double Difference = 0;
    bool canCollectReward = false;
    std::string tempMsg;

    /// Shows the sub-panel of that name and types its title; the main panel stays behind the others.
    void OpenPanel(const std::string& name);
    /// Hides the sub-panel of that name; "MainPanel" also saves a running countdown and removes the popup.
    void ClosePanel(const std::string& name);
    /// Pays the timed reward when the countdown has run out, else says how long is left.
    void CollectTimerReward();
    void TJPanel(bool enable);
    /// Asks the ads for a rewarded video that pays videoReward (nothing without the ads).
    void VideoRewards();
    void TapJoyRewards() {}
    /// Pays videoReward into the menu's cash.
    void OnRewardedVideoCompleted();

    void Start() override;
    void Update() override;

    static void Describe(engine::ClassBuilder<FreeCashPanel>& c);

  private:
    /// The title a sub-panel types; empty for a name that has none.
    std::string TitleFor(const std::string& name) const;
    void ShowCollectable();
    /// "Collect In:\n" and the time left; formats only when the shown second changes.
    void ShowCountdown();
    /// The amount and the currency word, as the titles print them.
    std::string AmountText(int amount) const;

    int64_t shownSeconds_ = -1;
    RewardedVideoListener videos_;
};

}  // namespace game
