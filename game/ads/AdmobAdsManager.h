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
};

}  // namespace game
