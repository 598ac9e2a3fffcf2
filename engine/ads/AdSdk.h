#pragma once
// The advertising SDK as the game sees it: initialisation, requests with extras, full-screen ads of
// four formats with their events, banner views, and the consent reports to the mediation adapters.
//
// Threading: like the SDKs of phones, an implementation may call every callback and event on a
// thread of its own. The game queues what it receives onto the main loop (see CallbackQueue.h);
// nothing here may touch the engine. Calls into the SDK come from the main loop.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::ads {

/// Screen anchor of a banner view.
enum class AdPosition : int {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6
};
/// Size of a banner view.
enum class AdSize : int { AnchoredAdaptive = 0, Banner = 1, SmartBanner = 2, MediumRectangle = 3 };
enum class ScreenOrientation : int { AutoRotation = 0, Portrait = 1, Landscape = 2 };
enum class AdFormat : int { Interstitial = 0, Rewarded = 1, RewardedInterstitial = 2, AppOpen = 3 };

struct AdError {
    int code = 0;
    std::string message;
};

/// What an impression earned, as the SDK reports it.
struct AdValue {
    long long valueMicros = 0;
    std::string currencyCode;
};

/// The reward an SDK names for a rewarded ad; the game ignores its contents.
struct Reward {
    std::string type;
    double amount = 0;
};

/// One ad request: the extras travel to the network with it ("npa" = "1": non-personalised).
class AdRequest {
  public:
    void AddExtra(std::string key, std::string value);
    /// The value of an extra; empty when absent.
    std::string Extra(std::string_view key) const;
    const std::vector<std::pair<std::string, std::string>>& extras() const { return extras_; }

  private:
    std::vector<std::pair<std::string, std::string>> extras_;
};

/// The event handlers of an ad or a view: the game sets them on the main loop while the SDK may be
/// copying them out on its own thread.
template <class Events>
class EventSlot {
  public:
    void Set(Events events) {
        std::lock_guard lock(mutex_);
        events_ = std::move(events);
    }
    Events Get() const {
        std::lock_guard lock(mutex_);
        return events_;
    }

  private:
    mutable std::mutex mutex_;
    Events events_;
};

/// Events of a full-screen ad. Any of them may be empty.
struct FullScreenEvents {
    std::function<void()> OnAdImpressionRecorded;
    std::function<void()> OnAdFullScreenContentOpened;
    std::function<void(AdError)> OnAdFullScreenContentFailed;
    std::function<void()> OnAdFullScreenContentClosed;
    std::function<void()> OnAdClicked;
    std::function<void(AdValue)> OnAdPaid;
};

/// A loaded interstitial, rewarded, rewarded-interstitial or app-open ad.
class FullScreenAd {
  public:
    virtual ~FullScreenAd() = default;
    virtual AdFormat format() const = 0;
    /// False once shown or expired.
    virtual bool CanShowAd() const = 0;
    /// Shows the ad; rewarded formats call onEarned when the player earned the reward.
    virtual void Show(std::function<void(Reward)> onEarned = {}) = 0;

    /// Replaces the event handlers (the SDK may be reading them on its own thread).
    void SetEvents(FullScreenEvents events) { events_.Set(std::move(events)); }
    /// A copy of the handlers, for the implementation to call.
    FullScreenEvents Events() const { return events_.Get(); }

  private:
    EventSlot<FullScreenEvents> events_;
};

using AdHandle = std::shared_ptr<FullScreenAd>;
/// Load result: the ad, or null and the error.
using LoadCallback = std::function<void(AdHandle, std::optional<AdError>)>;

struct BannerEvents {
    std::function<void()> OnBannerAdLoaded;
    std::function<void(AdError)> OnBannerAdLoadFailed;
    std::function<void()> OnAdFullScreenContentOpened;
    std::function<void()> OnAdFullScreenContentClosed;
    std::function<void(AdValue)> OnAdPaid;
    std::function<void()> OnAdClicked;
};

/// A banner view at an anchor of the screen. A destroyed view ignores every later call.
class BannerView {
  public:
    virtual ~BannerView() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void SetPosition(AdPosition position) = 0;
    virtual void Destroy() = 0;

    void SetEvents(BannerEvents events) { events_.Set(std::move(events)); }
    BannerEvents Events() const { return events_.Get(); }

  private:
    EventSlot<BannerEvents> events_;
};

class AdSdk {
  public:
    virtual ~AdSdk() = default;

    /// Starts the SDK; onComplete runs once it is ready.
    virtual void Initialize(std::function<void()> onComplete) = 0;
    virtual void LoadInterstitial(const std::string& unitId, const AdRequest& request, LoadCallback done) = 0;
    virtual void LoadRewarded(const std::string& unitId, const AdRequest& request, LoadCallback done) = 0;
    virtual void LoadRewardedInterstitial(const std::string& unitId, const AdRequest& request,
                                          LoadCallback done) = 0;
    virtual void LoadAppOpen(const std::string& unitId, ScreenOrientation orientation,
                             const AdRequest& request, LoadCallback done) = 0;
    virtual std::shared_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size,
                                                         AdPosition position) = 0;

    // Consent reports to the mediation adapters: three take a plain flag, one a metadata entry,
    // one a status with the consent-policy version.
    virtual void SetAdapterConsent(int adapter, bool consented) = 0;
    virtual void SetAdapterConsentMetaData(const std::string& key, bool value) = 0;
    virtual void SetAdapterConsentStatus(bool optedIn, const std::string& policyVersion) = 0;

    /// The run's SDK; null until the app or a test installs one.
    static AdSdk* Installed();
    /// Installs sdk (not owned; null removes it) and returns the one it replaces.
    static AdSdk* Install(AdSdk* sdk);
};

/// Number of adapters that take a plain consent flag.
inline constexpr int kPlainConsentAdapters = 3;

}  // namespace engine::ads
