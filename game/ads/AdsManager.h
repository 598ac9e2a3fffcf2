#pragma once
// The game-facing ads facade: screens ask it to load, show or hide ads without knowing about price
// tiers. It owns nothing; every operation forwards to the run's waterfall manager (or the banner
// slots listed on it) and does nothing when there is none.
#include "engine/ads/AdSdk.h"
#include "engine/core/Engine.h"

namespace game {

class AdsManager : public engine::Behaviour<AdsManager> {
    AIRLIFT_CLASS(AdsManager)

  public:
    ~AdsManager() override;

    /// When false, ShowInterstitial does nothing at all.
    bool AdmobFirst = false;

    /// The most recently created facade; null when none exists (cleared when it is destroyed).
    static AdsManager* Instance;

    void LoadBannerAll();
    void ShowBannerAll();
    void ShowBannerAll(engine::ads::AdPosition adpos);
    void HideBannerAll();
    void ShowBannerTop();
    void HideBannerTop();
    void LoadBigBannerAll();
    void ShowBigBannnerAll();
    void HideBigBannnerAll();
    void LoadAdmobInterstial();
    /// Shows the best ready interstitial, if any.
    virtual void ShowAdmobInterstitial();
    void ShowInterstitial();
    void ShowMediationInterstitial() {}
    void LoadRewardeVideo();
    /// Shows the best ready rewarded video, if any.
    virtual void ShowAdmobRewardedVideo();
    void LoadRewardeInterstitial();
    void ShowAdmobRewardedInterstitial();

    void Awake() override { Instance = this; }
    void OnDestroy() override;

    static void Describe(engine::ClassBuilder<AdsManager>& c);
};

}  // namespace game
