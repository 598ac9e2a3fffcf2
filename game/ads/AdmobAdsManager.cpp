#include "game/ads/AdmobAdsManager.h"

#include <algorithm>

#include "engine/ads/CallbackQueue.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RunState.h"
#include "engine/services/DeviceInfo.h"
#include "engine/services/RemoteSettings.h"
#include "game/ads/AdsConsent.h"

namespace game {

using engine::ads::AdError;
using engine::ads::AdHandle;
using engine::ads::AdRequest;
using engine::ads::AdSdk;
using engine::ads::FullScreenEvents;

AdmobAdsManager* AdmobAdsManager::Instance = nullptr;
bool AdmobAdsManager::blockAppOpen = false;
bool AdmobAdsManager::deviceCheck = false;
bool AdmobAdsManager::Reviewbool = false;
bool AdmobAdsManager::firstAppopen = false;

namespace {

constexpr float kUnblockDelay = 1;
constexpr float kBigBannerDelay = 3;
constexpr float kRewardedDelay = 5;
constexpr auto kAppOpenFreshness = std::chrono::hours(4);
constexpr int kMemoryForDeviceCheckMb = 1024;
constexpr const char* kPolicyVersion = "1.0.0";

AdSdk* Sdk() {
    return AdSdk::Installed();
}

}  // namespace

template <class... A>
std::function<void(A...)> AdmobAdsManager::Hop(std::function<void(A...)> fn) const {
    return engine::ads::OnMainLoop<A...>(std::weak_ptr<const void>(alive_), std::move(fn));
}

AdmobAdsManager::~AdmobAdsManager() {
    if (Instance == this) Instance = nullptr;
}

void AdmobAdsManager::ResetRunState() {
    blockAppOpen = false;
    deviceCheck = false;
    Reviewbool = false;
    firstAppopen = false;
}

AIRLIFT_RUN_STATE_RESET(AdmobAdsManager, &AdmobAdsManager::ResetRunState);

bool AdmobAdsManager::IsDeviceValid() {
    return !deviceCheck || engine::DeviceInfo::Current().systemMemorySize > kMemoryForDeviceCheckMb;
}

// --- lifecycle ---

void AdmobAdsManager::Awake() {
    Instance = this;
    if (!gameObject().transform().parent()) engine().DontDestroyOnLoad(gameObject());
    if (!UseRewarded3Ids) RewardedAdIDHigh = RewardedAdIDMedium = "";
    if (!UseRewardedInterstitial3Ids) Rewarded_Interstitial_Medium = Rewarded_Interstitial_High = "";
}

void AdmobAdsManager::Start() {
    deviceCheck = UseDeviceCheck;
    if (!ReviewBool.empty()) Reviewbool = engine::RemoteSettings::Current().GetBool(ReviewBool, false);
    IntializeAdmob();
}

void AdmobAdsManager::Update() {
    engine::ads::CallbackQueue::Main().Drain();
}

void AdmobAdsManager::OnDestroy() {
    if (!onScreen_.empty()) {
        onScreen_.clear();
        AdGone(nullptr);
    }
    if (Instance == this) Instance = nullptr;
}

void AdmobAdsManager::OnApplicationPause(bool paused) {
    if (!paused && !blockAppOpen) ShowAppOpenAdIfAvailable();
}

void AdmobAdsManager::IntializeAdmob() {
    if (!IsValidSDK()) return;
    AdSdk* sdk = Sdk();
    if (!sdk) {
        engine::Log().warn("ads: no advertising SDK installed; no ads this run");
        return;
    }
    sdk->Initialize(Hop(std::function<void()>([this] { OnInitialised(); })));
}

void AdmobAdsManager::OnInitialised() {
    engine::Log().debug("ads: SDK initialised");
    sdkReady_ = true;
    LoadOpenApp();
    for (const MyBanner& slot : Banners)
        if (slot.Banner) slot.Banner->RequestHighBanner();
    if (UseBigBanner) Invoke("LoadBigBanner", kBigBannerDelay);
    RequestInterstitialHigh();
    Invoke("RequestRewardedInterstitialHigh", kRewardedDelay);
    Invoke("RequestRewardedVideoHigh", kRewardedDelay);
    ReportConsent();
}

void AdmobAdsManager::ReportConsent() {
    AdSdk* sdk = Sdk();
    if (!sdk || !sdkReady_) return;
    const bool consented = AdsConsent::Obtained();
    for (int i = 0; i < engine::ads::kPlainConsentAdapters; ++i) sdk->SetAdapterConsent(i, consented);
    sdk->SetAdapterConsentMetaData("gdpr.consent", consented);
    sdk->SetAdapterConsentStatus(consented, kPolicyVersion);
}

AdRequest AdmobAdsManager::BuildRequest(bool appOpen) const {
    AdRequest request;
    if ((FamilyGame && !appOpen) || !AdsConsent::Obtained()) request.AddExtra("npa", "1");
    return request;
}

void AdmobAdsManager::unblockAppOpen() {
    blockAppOpen = false;
}

// --- the freeze while an ad is up ---

void AdmobAdsManager::AdOpened(const void* key) {
    if (std::find(onScreen_.begin(), onScreen_.end(), key) != onScreen_.end()) return;
    onScreen_.push_back(key);
    if (onScreen_.size() != 1 || !PauseGameDuringAds) return;
    savedTimeScale_ = engine().time().timeScale;
    savedAudioPaused_ = engine().audio().paused();
    engine().time().timeScale = 0;
    engine().audio().SetPaused(true);
}

void AdmobAdsManager::AdGone(const void* key) {
    const auto it = std::find(onScreen_.begin(), onScreen_.end(), key);
    if (it != onScreen_.end())
        onScreen_.erase(it);
    else if (key)
        return;
    if (!onScreen_.empty() || !PauseGameDuringAds) return;
    // Only what the freeze itself set goes back: a reward paid under the ad may have started the
    // game or its sound again (the crash popup's continue), and that stands.
    if (engine().time().timeScale == 0) engine().time().timeScale = savedTimeScale_;
    if (engine().audio().paused()) engine().audio().SetPaused(savedAudioPaused_);
}

std::function<void(engine::ads::Reward)> AdmobAdsManager::RewardCallback(AdEvent<>& event) {
    auto paid = std::make_shared<bool>(false);
    return Hop(std::function<void(engine::ads::Reward)>([&event, paid](engine::ads::Reward) {
        if (*paid) {
            engine::Log().warn("ads: a second reward for one show; not paid again");
            return;
        }
        *paid = true;
        event.Invoke();
    }));
}

// --- interstitials ---

bool AdmobAdsManager::InterstitialReady(Floor f) const {
    const AdHandle& a = f == kHigh ? interstitialHigh : f == kMedium ? interstitialMedium : interstitialLow;
    return a && a->CanShowAd();
}

void AdmobAdsManager::RequestInterstitialHigh() {
    if (!UseInterstitial3Ids) {
        RequestInterstitialLow();
        return;
    }
    RequestInterstitial(kHigh);
}

void AdmobAdsManager::RequestInterstitialMedium() {
    RequestInterstitial(kMedium);
}

void AdmobAdsManager::RequestInterstitialLow() {
    RequestInterstitial(kLow);
}

void AdmobAdsManager::RequestInterstitial(Floor f) {
    if (!IsValidSDK() || Reviewbool) return;
    AdSdk* sdk = Sdk();
    if (!sdk || InterstitialReady(f)) return;
    const std::string& unit = f == kHigh     ? InterstitialHighId
                              : f == kMedium ? InterstitialMediumId
                                             : InterstitialLowId;
    sdk->LoadInterstitial(
        unit, BuildRequest(),
        Hop(engine::ads::LoadCallback([this, f](AdHandle loaded, std::optional<AdError> error) {
            if (error || !loaded) {
                engine::Log().debug("ads: interstitial {} failed to load: {}", static_cast<int>(f),
                                    error ? error->message : "no ad");
                return;
            }
            (f == kHigh ? interstitialHigh : f == kMedium ? interstitialMedium : interstitialLow) = loaded;
            const void* key = loaded.get();
            FullScreenEvents events;
            events.OnAdFullScreenContentFailed = Hop(std::function<void(AdError)>([this, f, key](AdError e) {
                engine::Log().debug("ads: interstitial {} failed to open: {}", static_cast<int>(f),
                                    e.message);
                AdGone(key);
                if (f == kHigh)
                    RequestInterstitialMedium();
                else
                    RequestInterstitialLow();
            }));
            events.OnAdFullScreenContentOpened = Hop(std::function<void()>([this, key] {
                OnAdShow.Invoke();
                blockAppOpen = true;
                AdOpened(key);
            }));
            events.OnAdFullScreenContentClosed = Hop(std::function<void()>([this, key] {
                AdGone(key);
                OnAdClose.Invoke();
                Invoke("unblockAppOpen", kUnblockDelay);
                RequestInterstitialHigh();
            }));
            loaded->SetEvents(std::move(events));
        })));
}

bool AdmobAdsManager::HasInterstitialAvailable() const {
    return InterstitialReady(kHigh) || InterstitialReady(kMedium) || InterstitialReady(kLow);
}

void AdmobAdsManager::ShowInterstitial() {
    if (!IsValidSDK() || Reviewbool) return;
    for (Floor f : {kHigh, kMedium, kLow})
        if (InterstitialReady(f)) {
            (f == kHigh ? interstitialHigh : f == kMedium ? interstitialMedium : interstitialLow)->Show();
            return;
        }
    RequestInterstitialHigh();
}

// --- rewarded videos ---

bool AdmobAdsManager::RewardedReady(Floor f) const {
    const AdHandle& a = f == kHigh ? rewardedAdHigh : f == kMedium ? rewardedAdMedium : rewardedAd;
    return a && a->CanShowAd();
}

void AdmobAdsManager::RequestRewardedVideoHigh() {
    if (!UseRewardedVideo) return;
    if (!UseRewarded3Ids) {
        RequestRewardedVideoLow();
        return;
    }
    RequestRewarded(kHigh);
}

void AdmobAdsManager::RequestRewardedVideoMedium() {
    RequestRewarded(kMedium);
}

void AdmobAdsManager::RequestRewardedVideoLow() {
    RequestRewarded(kLow);
}

void AdmobAdsManager::RequestRewarded(Floor f) {
    if (!IsValidSDK() || Reviewbool) return;
    AdSdk* sdk = Sdk();
    if (!sdk) return;
    const std::string& unit = f == kHigh     ? RewardedAdIDHigh
                              : f == kMedium ? RewardedAdIDMedium
                                             : RewardedAdIDLow;
    sdk->LoadRewarded(
        unit, BuildRequest(),
        Hop(engine::ads::LoadCallback([this, f](AdHandle loaded, std::optional<AdError> error) {
            if (error || !loaded) {
                engine::Log().debug("ads: rewarded video {} failed to load: {}", static_cast<int>(f),
                                    error ? error->message : "no ad");
                return;
            }
            (f == kHigh ? rewardedAdHigh : f == kMedium ? rewardedAdMedium : rewardedAd) = loaded;
            const void* key = loaded.get();
            FullScreenEvents events;
            events.OnAdFullScreenContentFailed = Hop(std::function<void(AdError)>([this, f, key](AdError e) {
                engine::Log().debug("ads: rewarded video {} failed to open: {}", static_cast<int>(f),
                                    e.message);
                AdGone(key);
                if (f == kHigh)
                    RequestRewardedVideoMedium();
                else
                    RequestRewardedVideoLow();
            }));
            events.OnAdFullScreenContentOpened = Hop(std::function<void()>([this, key] {
                blockAppOpen = true;
                AdOpened(key);
                OnAdShow.Invoke();
            }));
            events.OnAdFullScreenContentClosed = Hop(std::function<void()>([this, f, key] {
                AdGone(key);
                Invoke("unblockAppOpen", kUnblockDelay);
                if (f == kMedium)
                    RequestRewardedVideoMedium();
                else
                    RequestRewardedVideoHigh();
                OnAdClose.Invoke();
            }));
            loaded->SetEvents(std::move(events));
        })));
}

bool AdmobAdsManager::IsRewardedVideoAvaialable() const {
    return RewardedReady(kHigh) || RewardedReady(kMedium) || RewardedReady(kLow);
}

void AdmobAdsManager::ShowRewardedTier(Floor f) {
    AdHandle shown = f == kHigh ? rewardedAdHigh : f == kMedium ? rewardedAdMedium : rewardedAd;
    shown->Show(RewardCallback(OnRewardedVideoCompleted));
}

void AdmobAdsManager::ShowRewardedInterstitialTier(Floor f) {
    (f == kHigh     ? isRewardedInterHighLoaded
     : f == kMedium ? isRewardedInterMediumLoaded
                    : isRewardedInterDefaultLoaded) = false;
    AdHandle shown = f == kHigh     ? rewardedInterstitialAdHigh
                     : f == kMedium ? rewardedInterstitialAdMedium
                                    : rewardedInterstitialAddefault;
    shown->Show(RewardCallback(OnRewardedInterstitialCompleted));
}

void AdmobAdsManager::ShowRewardedVideo() {
    if (!IsValidSDK()) return;
    blockAppOpen = true;
    const bool riHigh = rewardedInterstitialAdHigh && isRewardedInterHighLoaded;
    const bool riMedium = rewardedInterstitialAdMedium && isRewardedInterMediumLoaded;
    const bool riDefault = rewardedInterstitialAddefault && isRewardedInterDefaultLoaded;
    if (RewardedReady(kHigh))
        ShowRewardedTier(kHigh);
    else if (RewardedReady(kMedium))
        ShowRewardedTier(kMedium);
    else if (riHigh)
        ShowRewardedInterstitialTier(kHigh);
    else if (riMedium)
        ShowRewardedInterstitialTier(kMedium);
    else if (RewardedReady(kLow))
        ShowRewardedTier(kLow);
    else if (riDefault)
        ShowRewardedInterstitialTier(kLow);
    else {
        NoVideoAvailble.Invoke();
        blockAppOpen = false;
    }
    RequestRewardedVideoHigh();
    RequestRewardedInterstitialHigh();
}

void AdmobAdsManager::ShowRewardedVideoAPI() {
    if (IsRewardedVideoAvaialable()) ShowRewardedVideo();
}

// --- rewarded interstitials ---

void AdmobAdsManager::RequestRewardedInterstitialHigh() {
    if (!UseRewardedVideo) return;
    if (!UseRewardedInterstitial3Ids) {
        RequestRewardedInterstitial();
        return;
    }
    RequestRewardedInterstitialTier(kHigh);
}

void AdmobAdsManager::RequestRewardedInterstitialMedium() {
    RequestRewardedInterstitialTier(kMedium);
}

void AdmobAdsManager::RequestRewardedInterstitial() {
    RequestRewardedInterstitialTier(kLow);
}

void AdmobAdsManager::RequestRewardedInterstitialTier(Floor f) {
    bool& flag = f == kHigh     ? isRewardedInterHighLoaded
                 : f == kMedium ? isRewardedInterMediumLoaded
                                : isRewardedInterDefaultLoaded;
    flag = false;
    AdSdk* sdk = Sdk();
    if (!sdk) return;
    const std::string& unit = f == kHigh     ? Rewarded_Interstitial_High
                              : f == kMedium ? Rewarded_Interstitial_Medium
                                             : Rewarded_Interstitial_Default;
    AdRequest& stored = f == kHigh ? requestHigh : f == kMedium ? requestMedium : requestdefault;
    stored = BuildRequest();
    sdk->LoadRewardedInterstitial(
        unit, stored, Hop(engine::ads::LoadCallback([this, f](AdHandle loaded, std::optional<AdError> error) {
            bool& loadedFlag = f == kHigh     ? isRewardedInterHighLoaded
                               : f == kMedium ? isRewardedInterMediumLoaded
                                              : isRewardedInterDefaultLoaded;
            if (error || !loaded) {
                engine::Log().debug("ads: rewarded interstitial {} failed to load: {}", static_cast<int>(f),
                                    error ? error->message : "no ad");
                if (f == kHigh) RequestRewardedInterstitialMedium();
                if (f == kMedium) RequestRewardedInterstitial();
                return;
            }
            loadedFlag = true;
            (f == kHigh     ? rewardedInterstitialAdHigh
             : f == kMedium ? rewardedInterstitialAdMedium
                            : rewardedInterstitialAddefault) = loaded;
            const void* key = loaded.get();
            FullScreenEvents events;
            events.OnAdFullScreenContentFailed = Hop(std::function<void(AdError)>([this, f, key](AdError e) {
                engine::Log().debug("ads: rewarded interstitial {} failed to open: {}", static_cast<int>(f),
                                    e.message);
                AdGone(key);
                (f == kHigh     ? isRewardedInterHighLoaded
                 : f == kMedium ? isRewardedInterMediumLoaded
                                : isRewardedInterDefaultLoaded) = false;
            }));
            events.OnAdFullScreenContentOpened = Hop(std::function<void()>([this, key] { AdOpened(key); }));
            events.OnAdImpressionRecorded = Hop(std::function<void()>([this, key] {
                AdOpened(key);
                OnAdShow.Invoke();
            }));
            events.OnAdFullScreenContentClosed = Hop(std::function<void()>([this, f, key] {
                AdGone(key);
                (f == kHigh     ? isRewardedInterHighLoaded
                 : f == kMedium ? isRewardedInterMediumLoaded
                                : isRewardedInterDefaultLoaded) = false;
                Invoke("unblockAppOpen", kUnblockDelay);
                OnAdClose.Invoke();
            }));
            loaded->SetEvents(std::move(events));
        })));
}

bool AdmobAdsManager::HasRewardedInterstitialAd() const {
    return isRewardedInterHighLoaded || isRewardedInterMediumLoaded || isRewardedInterDefaultLoaded;
}

void AdmobAdsManager::ShowrewardedInterstitial() {
    if (HasRewardedInterstitialAd()) ShowRewardedInterstitialAd();
}

void AdmobAdsManager::ShowRewardedInterstitialAd() {
    blockAppOpen = true;
    if (rewardedInterstitialAdHigh && isRewardedInterHighLoaded)
        ShowRewardedInterstitialTier(kHigh);
    else if (rewardedInterstitialAdMedium && isRewardedInterMediumLoaded)
        ShowRewardedInterstitialTier(kMedium);
    else if (rewardedInterstitialAddefault && isRewardedInterDefaultLoaded)
        ShowRewardedInterstitialTier(kLow);
    else
        blockAppOpen = false;
    RequestRewardedInterstitialHigh();
}

// --- app-open ---

void AdmobAdsManager::LoadOpenApp() {
    if (Reviewbool || !UseAppOpen) return;
    AdSdk* sdk = Sdk();
    if (!sdk) return;
    sdk->LoadAppOpen(AppOpenId, screenOrientation, BuildRequest(true),
                     Hop(engine::ads::LoadCallback([this](AdHandle loaded, std::optional<AdError> error) {
                         if (error || !loaded) {
                             engine::Log().debug("Failed to load the ad. (reason: {})",
                                                 error ? error->message : "no ad");
                             return;
                         }
                         ad = loaded;
                         loadTime = engine().wallClock().NowUtc();
                         if (!firstAppopen) {
                             firstAppopen = true;
                             ShowAppOpenAdIfAvailable();
                         }
                     })));
}

bool AdmobAdsManager::IsAppOpenAdTimedOut() const {
    return ad && engine().wallClock().NowUtc() - loadTime < kAppOpenFreshness;
}

void AdmobAdsManager::ShowAppOpenAdIfAvailable() {
    if (Reviewbool || blockAppOpen || !UseAppOpen || !ad || isShowingAd || !IsAppOpenAdTimedOut()) return;
    const void* key = ad.get();
    FullScreenEvents events;
    events.OnAdFullScreenContentClosed = Hop(std::function<void()>([this, key] {
        AdGone(key);
        DismissAppOpen();
    }));
    events.OnAdFullScreenContentFailed = Hop(std::function<void(AdError)>([this, key](AdError e) {
        engine::Log().debug("App open ad failed to open full screen content with error : {}", e.message);
        AdGone(key);
        isShowingAd = false;
        ad = nullptr;
    }));
    events.OnAdFullScreenContentOpened = Hop(std::function<void()>([this, key] {
        isShowingAd = true;
        AdOpened(key);
    }));
    ad->SetEvents(std::move(events));
    // Marked at once, not only when the SDK says it opened: a resume before that must not show it twice.
    isShowingAd = true;
    ad->Show();
}

void AdmobAdsManager::DismissAppOpen() {
    isShowingAd = false;
    ad = nullptr;
    LoadOpenApp();
    Invoke("unblockAppOpen", kUnblockDelay);
}

// --- banner lists ---

void AdmobAdsManager::LoadBanner() {
    for (const MyBanner& slot : Banners)
        if (slot.Banner) slot.Banner->RequestHighBanner();
}

void AdmobAdsManager::LoadBigBanner() {
    for (const MyBanner& slot : BigBanners)
        if (slot.Banner) slot.Banner->RequestHighBanner();
}

void AdmobAdsManager::ShowBanner() {
    for (const MyBanner& slot : Banners)
        if (slot.Banner) slot.Banner->ShowBanner();
}

void AdmobAdsManager::HideBanner() {
    for (const MyBanner& slot : Banners)
        if (slot.Banner) slot.Banner->HideBanner();
}

void AdmobAdsManager::ShowBigBanner() {
    for (const MyBanner& slot : BigBanners)
        if (slot.Banner) slot.Banner->ShowBanner();
}

void AdmobAdsManager::HideBigBanner() {
    for (const MyBanner& slot : BigBanners)
        if (slot.Banner) slot.Banner->HideBanner();
}

void AdmobAdsManager::Describe(engine::ClassBuilder<AdmobAdsManager>& c) {
    using engine::FieldKind;
    c.Field("UseInterstitial3Ids", &AdmobAdsManager::UseInterstitial3Ids)
        .Field("UseRewarded3Ids", &AdmobAdsManager::UseRewarded3Ids)
        .Field("UseRewardedInterstitial3Ids", &AdmobAdsManager::UseRewardedInterstitial3Ids)
        .Field("UseAppOpen", &AdmobAdsManager::UseAppOpen)
        .Field("UseRewardedVideo", &AdmobAdsManager::UseRewardedVideo)
        .Field("UseBigBanner", &AdmobAdsManager::UseBigBanner)
        .Field("ReviewBool", &AdmobAdsManager::ReviewBool)
        .Field("FamilyGame", &AdmobAdsManager::FamilyGame)
        .Field("UseDeviceCheck", &AdmobAdsManager::UseDeviceCheck)
        .Field("isShowingAd", &AdmobAdsManager::isShowingAd, FieldKind::State)
        .Field("isRewardedInterHighLoaded", &AdmobAdsManager::isRewardedInterHighLoaded, FieldKind::State)
        .Field("isRewardedInterMediumLoaded", &AdmobAdsManager::isRewardedInterMediumLoaded, FieldKind::State)
        .Field("isRewardedInterDefaultLoaded", &AdmobAdsManager::isRewardedInterDefaultLoaded,
               FieldKind::State)
        .StaticField("blockAppOpen", &AdmobAdsManager::blockAppOpen)
        .StaticField("Reviewbool", &AdmobAdsManager::Reviewbool)
        .StaticField("firstAppopen", &AdmobAdsManager::firstAppopen)
        .Op("IntializeAdmob", &AdmobAdsManager::IntializeAdmob)
        .Op("RequestInterstitialHigh", &AdmobAdsManager::RequestInterstitialHigh)
        .Op("ShowInterstitial", &AdmobAdsManager::ShowInterstitial)
        .Op("HasInterstitialAvailable", &AdmobAdsManager::HasInterstitialAvailable)
        .Op("RequestRewardedVideoHigh", &AdmobAdsManager::RequestRewardedVideoHigh)
        .Op("IsRewardedVideoAvaialable", &AdmobAdsManager::IsRewardedVideoAvaialable)
        .Op("ShowRewardedVideo", &AdmobAdsManager::ShowRewardedVideo)
        .Op("RequestRewardedInterstitialHigh", &AdmobAdsManager::RequestRewardedInterstitialHigh)
        .Op("ShowRewardedInterstitialAd", &AdmobAdsManager::ShowRewardedInterstitialAd)
        .Op("LoadOpenApp", &AdmobAdsManager::LoadOpenApp)
        .Op("ShowAppOpenAdIfAvailable", &AdmobAdsManager::ShowAppOpenAdIfAvailable)
        .Op("LoadBanner", &AdmobAdsManager::LoadBanner)
        .Op("LoadBigBanner", &AdmobAdsManager::LoadBigBanner)
        .Op("ShowBanner", &AdmobAdsManager::ShowBanner)
        .Op("HideBanner", &AdmobAdsManager::HideBanner)
        .Op("ShowBigBanner", &AdmobAdsManager::ShowBigBanner)
        .Op("HideBigBanner", &AdmobAdsManager::HideBigBanner)
        .Op("unblockAppOpen", &AdmobAdsManager::unblockAppOpen);
}

AIRLIFT_REGISTER(AdmobAdsManager);

}  // namespace game
