#pragma once
// A simulated ad network and consent service that stay on this machine. Loads answer after a
// latency with a configurable fill rate; a shown ad may fail to open; a rewarded ad pays only when
// the player watched it to the end (and not even then at the "reward not earned" rate). Like a
// phone's SDK it answers on a thread of its own; stepped, it has no thread: its clock moves only by
// Advance, which runs what has come due on the calling thread, so a seed gives the same answers in
// the same order on every run (the campaign, the tests). Either way the answers reach the game
// through the same callbacks, which queue them onto the main loop. What the player sees (the full-screen test
// ads with their countdown and close button, the banner views at their anchors, the consent form) is drawn by
// the game's UI through an AdPresenter, always called on the main loop; without a presenter a
// full-screen ad plays to its end by itself and the consent form is refused.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/ads/CallbackQueue.h"
#include "engine/ads/ConsentSdk.h"
#include "engine/ads/LocalAdSdk.h"

namespace engine::ads {

struct SimSettings {
    float fillRate = 0.8f;
    int latencyMs = 300;
    float failToOpenRate = 0.05f;
    float rewardNotEarnedRate = 0;
    /// Length of a full-screen test ad.
    float adSeconds = 5;
    bool consentRequired = true;
    uint64_t seed = 1;
    /// No thread of its own: time moves only by Advance (latencies count in the stepper's time).
    bool stepped = false;
};

/// A full-screen test ad as the player sees it.
struct TestAd {
    AdFormat format = AdFormat::Interstitial;
    std::string unitId;
    bool rewarded = false;
    float seconds = 5;
};

/// The game's drawing of what the simulated network shows. Every call comes on the main loop.
class AdPresenter {
  public:
    virtual ~AdPresenter() = default;
    /// Shows a full-screen test ad; done(watchedToEnd) once the player closed it.
    virtual void PresentFullScreen(const TestAd& ad, std::function<void(bool watchedToEnd)> done) = 0;
    /// Places, shows or hides banner view `id`.
    virtual void UpdateBanner(int id, const std::string& unitId, AdSize size, AdPosition position,
                              bool visible) = 0;
    virtual void RemoveBanner(int id) = 0;
    /// Shows the consent form; done(agreed).
    virtual void PresentConsentForm(std::function<void(bool agreed)> done) = 0;
};

class SimAdNetwork final : public LocalAdSdk, public ConsentSdk {
  public:
    struct Stats {
        std::atomic<int> requests{0}, fills{0}, noFills{0}, shows{0}, openFailures{0}, rewardsEarned{0},
            rewardsRefused{0};
    };
    struct Core;

    explicit SimAdNetwork(SimSettings settings, CallbackQueue& mainLoop = CallbackQueue::Main());
    ~SimAdNetwork() override;
    SimAdNetwork(const SimAdNetwork&) = delete;
    SimAdNetwork& operator=(const SimAdNetwork&) = delete;

    /// Main loop only; null removes it.
    void SetPresenter(AdPresenter* presenter);
    const Stats& stats() const;
    /// Stepped mode: moves the network's clock on and runs, here and in due order, everything that
    /// has come due (answers queued for the main loop as usual). Does nothing on the threaded network.
    void Advance(double seconds);
    bool stepped() const;

    // AdSdk
    void Initialize(std::function<void()> onComplete) override;
    std::shared_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size,
                                                 AdPosition position) override;

    // ConsentSdk
    void Update(const ConsentRequestParameters& parameters,
                std::function<void(std::optional<FormError>)> done) override;
    bool IsConsentFormAvailable() const override;
    ConsentStatus GetConsentStatus() const override;
    void LoadConsentForm(
        std::function<void(std::shared_ptr<ConsentForm>, std::optional<FormError>)> done) override;

  private:
    void Load(AdFormat format, const std::string& unitId, const AdRequest& request,
              ScreenOrientation orientation, LoadCallback done) override;

    std::shared_ptr<Core> core_;
};

}  // namespace engine::ads
