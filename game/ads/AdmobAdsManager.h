#pragma once
// The full-screen ad waterfall that lives for the whole run. For interstitials, rewarded videos and
// rewarded interstitials it keeps three units of falling price floor and shows the best ready one;
// it also owns the app-open ad, carries the banner slot lists and raises the events screens listen
// to. Every SDK callback is queued onto the main loop (OnMainLoop) and the queue is drained here,
// once per frame.
//
// While a full-screen ad is on screen the game is frozen (time scale 0, audio paused), as a phone
// pauses the game under an ad; the previous state comes back when the last one closes or fails,
// unless the game itself set time or sound going again meanwhile.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/AdSdk.h"
#include "game/ads/AdEvent.h"
#include "game/ads/AdmobBanner.h"
#include "game/ads/AdmobBase.h"

namespace game {

class AdmobAdsManager : public engine::Behaviour<AdmobAdsManager, AdmobBase> {
    AIRLIFT_CLASS(AdmobAdsManager)

  public:
    AdmobAdsManager() = default;
    AdmobAdsManager(const AdmobAdsManager&) = delete;
    ~AdmobAdsManager() override;

    // Per-build settings.
    bool UseInterstitial3Ids = true;
    bool UseRewarded3Ids = true;
    bool UseRewardedInterstitial3Ids = true;
    bool UseAppOpen = false;
    bool UseRewardedVideo = false;
    bool UseBigBanner = false;
    std::string ReviewBool;
    engine::ads::ScreenOrientation screenOrientation = engine::ads::ScreenOrientation::AutoRotation;
    bool FamilyGame = false;
    bool UseDeviceCheck = false;
    /// Freeze the game while a full-screen ad is up (the desktop stands in for the phone's pause).
    bool PauseGameDuringAds = true;
    std::vector<MyBanner> Banners, BigBanners;
    std::string AppOpenId;
    std::string InterstitialHighId, InterstitialMediumId, InterstitialLowId;
    std::string RewardedAdIDHigh, RewardedAdIDMedium, RewardedAdIDLow;
    std::string Rewarded_Interstitial_High, Rewarded_Interstitial_Medium, Rewarded_Interstitial_Default;

    AdEvent<> OnRewardedVideoCompleted;
    AdEvent<> OnRewardedInterstitialCompleted;
    AdEvent<> NoVideoAvailble;
    AdEvent<> OnAdShow;
    AdEvent<> OnAdClose;
    PositionEvent OnBannerLoaded;
    AdEvent<> OnBannerHide;

    /// The run's waterfall manager; null when none exists (cleared when it is destroyed).
    static AdmobAdsManager* Instance;
    static bool blockAppOpen;
    static bool deviceCheck;
    static bool Reviewbool;
    static bool firstAppopen;
    static void ResetRunState();

    static bool IsDeviceValid();

    void IntializeAdmob();
    void RequestInterstitialHigh();
    void RequestInterstitialMedium();
    void RequestInterstitialLow();
    bool HasInterstitialAvailable() const;
    void ShowInterstitial();

    void LoadRewardedVideo() { RequestRewardedVideoHigh(); }
    void RequestRewardedVideoHigh();
    void RequestRewardedVideoMedium();
    void RequestRewardedVideoLow();
    bool IsRewardedVideoAvaialable() const;
    void ShowRewardedVideo();
    void ShowRewardedVideoAPI();

    void RequestRewardedInterstitialHigh();
    void LaodRewardedInterstitial() { RequestRewardedInterstitialHigh(); }
    bool HasRewardedInterstitialAd() const;
    void ShowrewardedInterstitial();
    void ShowRewardedInterstitialAd();

    void LoadOpenApp();
    void ShowAppOpenAdIfAvailable();

    void LoadBanner();
    void LoadBigBanner();
    virtual void ShowBanner();
    virtual void HideBanner();
    void ShowBigBanner();
    void HideBigBanner();

    /// Tells the mediation adapters whether the player consented (AdsConsent).
    void ReportConsent();
    /// A request as every ad of the game sends it: non-personalised for family builds and until
    /// consent is obtained.
    engine::ads::AdRequest BuildRequest(bool appOpen = false) const;

    /// Queued SDK callbacks run here.
    void Update() override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    // Run-time state, readable by tests.
    engine::ads::AdHandle ad;
    bool isShowingAd = false;
    std::chrono::system_clock::time_point loadTime{};
    engine::ads::AdHandle interstitialHigh, interstitialMedium, interstitialLow;
    engine::ads::AdHandle rewardedAdHigh, rewardedAdMedium, rewardedAd;
    engine::ads::AdHandle rewardedInterstitialAdHigh, rewardedInterstitialAdMedium,
        rewardedInterstitialAddefault;
    bool isRewardedInterHighLoaded = false, isRewardedInterMediumLoaded = false,
         isRewardedInterDefaultLoaded = false;
    engine::ads::AdRequest requestHigh, requestMedium, requestdefault;
    /// Full-screen ads opened and not yet closed or failed.
    size_t adsOnScreen() const { return onScreen_.size(); }

    static void Describe(engine::ClassBuilder<AdmobAdsManager>& c);

  private:
    enum Floor { kHigh = 0, kMedium = 1, kLow = 2 };

    void RequestRewardedInterstitialMedium();
    void RequestRewardedInterstitial();
    void unblockAppOpen();
    void OnInitialised();

    bool InterstitialReady(Floor f) const;
    bool RewardedReady(Floor f) const;
    void RequestInterstitial(Floor f);
    void RequestRewarded(Floor f);
    void RequestRewardedInterstitialTier(Floor f);
    void ShowRewardedTier(Floor f);
    void ShowRewardedInterstitialTier(Floor f);
    bool IsAppOpenAdTimedOut() const;
    void DismissAppOpen();

    void AdOpened(const void* key);
    void AdGone(const void* key);
    /// A one-shot reward callback: pays through `event` the first time the SDK reports it, never again.
    std::function<void(engine::ads::Reward)> RewardCallback(AdEvent<>& event);

    template <class... A>
    std::function<void(A...)> Hop(std::function<void(A...)> fn) const;

    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    std::vector<const void*> onScreen_;
    float savedTimeScale_ = 1;
    bool savedAudioPaused_ = false;
    bool sdkReady_ = false;
};

}  // namespace game
