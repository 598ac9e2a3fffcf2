#pragma once
// A screen's ear on the rewarded completions. Completion events carry nothing and every listening
// screen hears every one. A screen that pays only for its own video marks itself with
// RewardClaim::Begin before it asks and listens with Listen; the hangar's video cash and the cash
// counter pay for every completion while they exist, as designed, and listen with ListenToAll.
// Listening ends and the screen's claim is withdrawn when the screen goes (with this member); a
// copied screen listens for itself.
#include <functional>

#include "game/ads/AdEvent.h"

namespace game {

class RewardedVideoListener {
  public:
    RewardedVideoListener() = default;
    RewardedVideoListener(const RewardedVideoListener&) {}
    RewardedVideoListener& operator=(const RewardedVideoListener&) = delete;
    ~RewardedVideoListener();

    /// Listens to both completion events of the run's waterfall manager, when there is one.
    void Listen(const void* asker, std::function<void()> paid);
    /// Listens to both completion events and hears every completion, whoever asked; `asker` is the
    /// claim this screen may hold, withdrawn when it goes.
    void ListenToAll(const void* asker, std::function<void()> heard);

  private:
    const void* asker_ = nullptr;
    AdEvent<>::Subscription video_, interstitial_;
};

}  // namespace game
