#pragma once
// A screen's ear on the rewarded completions. Completion events carry nothing and every listening
// screen hears every one, so a screen marks itself with RewardClaim::Begin before it asks for a video,
// and `paid` runs only for a completion of the video it asked for. Listening ends and the screen's
// claim is withdrawn when the screen goes (with this member); a copied screen listens for itself.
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

  private:
    const void* asker_ = nullptr;
    AdEvent<>::Subscription video_, interstitial_;
};

}  // namespace game
