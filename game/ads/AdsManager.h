#pragma once
// The game-facing ads facade. Only the shared instance and the operations the mission calls are
// here so far; the ads work gives them their forwarding to the waterfall and registers the class.
// Until a scene carries a facade, Instance stays null and every caller skips its ad calls.
namespace game {

class AdsManager {
  public:
    virtual ~AdsManager() = default;

    /// The most recently created facade; null when none exists.
    static AdsManager* Instance;

    /// Shows the best ready interstitial, if any.
    virtual void ShowAdmobInterstitial();
    /// Shows the best ready rewarded video, if any.
    virtual void ShowAdmobRewardedVideo();
    /// Shows an interstitial (the hangar's exit).
    virtual void ShowInterstitial();
};

}  // namespace game
