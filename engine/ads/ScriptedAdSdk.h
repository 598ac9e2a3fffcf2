#pragma once
// An AdSdk that does nothing by itself: it records every call, and a test answers loads and fires any
// event of any ad or banner view, in any order, as often as it likes. With hopThreads set, every
// answer and event is delivered from a thread of its own, as a phone's SDK does.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/ConsentSdk.h"
#include "engine/ads/LocalAdSdk.h"

namespace engine::ads {

class ScriptedAdSdk;

class ScriptedAd final : public FullScreenAd {
  public:
    ScriptedAd(ScriptedAdSdk& sdk, AdFormat format, std::string unitId)
        : unitId(std::move(unitId)), sdk_(sdk), format_(format) {}

    AdFormat format() const override { return format_; }
    bool CanShowAd() const override { return canShow; }
    void Show(std::function<void(Reward)> onEarned) override;

    const std::string unitId;
    /// What CanShowAd answers; a show clears it, as a real ad can be shown once.
    bool canShow = true;
    int shows = 0;

    void Impression();
    void Opened();
    void FailToOpen(std::string message = "failed to open");
    void Closed();
    void Clicked();
    void Paid(long long micros = 1000);
    /// Calls the earned-reward callback of the last show (nothing when there was none).
    void Earn();

  private:
    ScriptedAdSdk& sdk_;
    AdFormat format_;
    std::function<void(Reward)> onEarned_;
};

class ScriptedBanner final : public BannerView {
  public:
    ScriptedBanner(ScriptedAdSdk& sdk, std::string unitId, AdSize size, AdPosition position)
        : unitId(std::move(unitId)), size(size), position(position), sdk_(sdk) {}

    void LoadAd(const AdRequest& request) override;
    void Show() override;
    void Hide() override;
    void SetPosition(AdPosition p) override;
    void Destroy() override;

    const std::string unitId;
    const AdSize size;
    AdPosition position;
    std::vector<AdRequest> requests;
    bool visible = false;
    bool destroyed = false;
    int shows = 0, hides = 0, moves = 0;
    /// Calls made after Destroy (a sound caller makes none).
    int callsAfterDestroy = 0;

    void Loaded();
    void LoadFailed(std::string message = "no fill");

  private:
    ScriptedAdSdk& sdk_;
};

class ScriptedAdSdk final : public LocalAdSdk {
  public:
    struct LoadCall {
        AdFormat format;
        std::string unitId;
        AdRequest request;
        ScreenOrientation orientation;
        LoadCallback done;
        bool answered = false;
    };

    void Initialize(std::function<void()> onComplete) override;
    std::shared_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size,
                                                 AdPosition position) override;

    /// Deliver every answer and event from a new thread (joined before returning).
    bool hopThreads = false;

    int initializeCalls = 0;
    /// Runs the initialisation callback.
    void CompleteInit();

    std::vector<LoadCall> loads;
    /// Loads of one unit id so far.
    int LoadsOf(const std::string& unitId) const;
    /// Index of the latest unanswered load of unitId; -1 when none.
    int Pending(const std::string& unitId) const;
    /// Answers load i with a new ad and returns it.
    std::shared_ptr<ScriptedAd> Fill(size_t i);
    /// Answers load i with an error.
    void Fail(size_t i, std::string message = "no fill");

    std::vector<std::shared_ptr<ScriptedBanner>> banners;
    /// The latest view created for unitId; null when none.
    ScriptedBanner* BannerOf(const std::string& unitId) const;

    /// Runs fn now, or on a fresh thread when hopThreads is set.
    void Deliver(const std::function<void()>& fn) const;

  private:
    void Load(AdFormat format, const std::string& unitId, const AdRequest& request, ScreenOrientation o,
              LoadCallback done) override;
    std::function<void()> onInit_;
};

/// A ConsentSdk a test answers by hand.
class ScriptedConsentSdk final : public ConsentSdk {
  public:
    void Update(const ConsentRequestParameters& parameters,
                std::function<void(std::optional<FormError>)> done) override;
    bool IsConsentFormAvailable() const override { return formAvailable; }
    ConsentStatus GetConsentStatus() const override { return status; }
    void LoadConsentForm(
        std::function<void(std::shared_ptr<ConsentForm>, std::optional<FormError>)> done) override;

    bool formAvailable = true;
    ConsentStatus status = ConsentStatus::Unknown;
    std::vector<ConsentRequestParameters> updates;
    std::function<void(std::optional<FormError>)> updateDone;
    int formLoads = 0;
    std::function<void(std::shared_ptr<ConsentForm>, std::optional<FormError>)> loadDone;
    int formShows = 0;
    std::function<void(std::optional<FormError>)> dismissed;

    /// A form whose Show counts and keeps the dismiss callback here.
    std::shared_ptr<ConsentForm> MakeForm();
};

}  // namespace engine::ads
