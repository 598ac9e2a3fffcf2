#pragma once
// The full-screen ad waterfall that lives for the whole run. Only the shared instance and the
// operations the mission calls are here so far; the ads work fills them in.
namespace game {

class AdmobAdsManager {
  public:
    virtual ~AdmobAdsManager() = default;

    /// The run's waterfall manager; null when none exists.
    static AdmobAdsManager* Instance;

    /// Hides every banner.
    virtual void HideBanner();
    /// Shows the menu banner.
    virtual void ShowBanner();
    /// Shows the best ready rewarded video; its completion reaches every registered handler.
    virtual void ShowRewardedVideo();
};

}  // namespace game
