/*
 * Simulates an ad network and its consent form: loads, shows and consent steps become delayed
 * jobs, and ad outcomes are drawn from a seeded generator. SDK callbacks run on the thread that
 * runs the jobs; whatever goes on screen is posted to the main-loop queue for the presenter, whose
 * answer returns as a new job. Ads, banners and forms hold the shared Core weakly, so they may
 * outlive the network and then do nothing. When stepped, a full-screen ad needs an Advance to
 * open, a Drain of the main-loop queue to be presented and a further Advance to finish.
 */
#include "engine/ads/SimAdNetwork.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <random>

namespace engine::ads {

// The network's clock and its jobs: each job is due at a time on that clock and jobs run in due
// order (those due together in the order they were asked for). Threaded, the clock is real time and
// a worker thread runs the jobs; stepped, the clock moves only by Advance, which runs them.
struct SimAdNetwork::Core {
    using Clock = std::chrono::steady_clock;

    Core(SimSettings s, CallbackQueue& q) : settings(s), mainLoop(q), random(s.seed), start(Clock::now()) {
        // Started in the body, not in the initialiser list, so that Run finds the mutex, the
        // condition variable and the job list already built.
        if (!settings.stepped) worker = std::thread([this] { Run(); });
    }
    ~Core() { Stop(); }

    void Stop() {
        {
            // Set under the lock: otherwise the worker could test stopping, miss the notification
            // and then sleep on.
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        // The test covers stepped mode, which has no worker, and the second Stop from the
        // destructor of Core. Jobs the worker has not started are dropped.
        if (worker.joinable()) worker.join();
    }

    /// Microseconds on the network's clock.
    int64_t Now() const {
        if (settings.stepped) return steppedNow;
        return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
    }

    /// Runs fn ms milliseconds from now on the network's clock.
    void After(int ms, std::function<void()> fn) {
        {
            std::lock_guard lock(mutex);
            // Widened before the multiplication: 3000000 ms is 3000000000 microseconds, more than
            // a 32-bit int holds. A multimap keeps equal keys in insertion order, which is what
            // orders jobs due together.
            jobs.emplace(Now() + int64_t{ms} * 1000, std::move(fn));
        }
        // The worker may be sleeping towards a later due time; waking it lets an earlier job run
        // on time.
        wake.notify_all();
    }

    /// A draw in [0, 1); on the thread that runs the jobs.
    float Roll() { return std::uniform_real_distribution<float>(0, 1)(random); }

    /// The next job due by `now`, taken off the queue; empty when none is. Called with the lock held.
    std::function<void()> TakeDue(int64_t now) {
        if (jobs.empty() || jobs.begin()->first > now) return {};
        std::function<void()> fn = std::move(jobs.begin()->second);
        jobs.erase(jobs.begin());
        return fn;
    }

    void Run() {
        std::unique_lock lock(mutex);
        while (!stopping) {
            if (jobs.empty()) {
                wake.wait(lock);
                continue;
            }
            std::function<void()> fn = TakeDue(Now());
            if (!fn) {
                // The wait gives up the lock and ends at the due time, on a new job or on Stop.
                // Each wake goes back to the top and looks again, so waking early does no harm.
                wake.wait_until(lock, start + std::chrono::microseconds(jobs.begin()->first));
                continue;
            }
            // Jobs call After, which takes this same mutex, so running one with the lock held
            // would deadlock.
            lock.unlock();
            fn();
            lock.lock();
        }
    }

    // Moves the clock the whole way first, then runs what is due. Jobs queued meanwhile count from
    // the new time: in an Advance of 1 second from 0, a job due at 100 ms that asks for 250 ms
    // more gets 1250 ms, not 350, and waits for a later call. A negative step counts as 0.
    void Advance(double seconds) {
        steppedNow += std::llround(std::max(0.0, seconds) * 1e6);
        for (;;) {
            std::function<void()> fn;
            {
                std::lock_guard lock(mutex);
                fn = TakeDue(steppedNow);
            }
            if (!fn) return;
            fn();  // may queue more; what falls due by now runs in this same call
        }
    }

    const SimSettings settings;
    CallbackQueue& mainLoop;
    AdPresenter* presenter = nullptr;  // main loop only
    Stats stats;
    // Written by the form's answer on the main loop and by the job of Update, and read by
    // GetConsentStatus, hence atomic.
    std::atomic<int> consentStatus{static_cast<int>(ConsentStatus::Unknown)};
    int nextBanner = 1;  // main loop only

    std::mt19937_64 random;  // the thread that runs the jobs only
    const Clock::time_point start;
    std::atomic<int64_t> steppedNow{0};
    std::mutex mutex;
    std::condition_variable wake;
    std::multimap<int64_t, std::function<void()>> jobs;
    bool stopping = false;
    std::thread worker;
};

namespace {

using Core = SimAdNetwork::Core;

class SimAd final : public FullScreenAd {
  public:
    SimAd(std::weak_ptr<Core> core, AdFormat format, std::string unitId)
        : core_(std::move(core)), format_(format), unitId_(std::move(unitId)) {}

    AdFormat format() const override { return format_; }
    bool CanShowAd() const override { return !shown_; }

    void Show(std::function<void(Reward)> onEarned) override {
        auto core = core_.lock();
        // The exchange lets only the first Show through; a later one returns without any event. If
        // the network is gone, the ad is not marked as shown.
        if (!core || shown_.exchange(true)) return;
        ++core->stats.shows;
        const bool rewarded = format_ == AdFormat::Rewarded || format_ == AdFormat::RewardedInterstitial;
        const TestAd ad{format_, unitId_, rewarded, core->settings.adSeconds};
        // Jobs live inside the Core, so a strong pointer captured in one would make a cycle that
        // keeps the Core alive.
        std::weak_ptr<Core> weak = core;
        // The ad keeps itself alive until it closed.
        std::shared_ptr<SimAd> self = std::static_pointer_cast<SimAd>(Self());
        // Opening takes a quarter of the load latency, in whole milliseconds: 200 gives 50.
        core->After(core->settings.latencyMs / 4, [weak, self, ad, onEarned] {
            auto c = weak.lock();
            if (!c) return;
            const FullScreenEvents events = self->Events();
            // A failed opening ends the show: no closed event follows and no reward is decided. A
            // rate of 0 never fails, as no draw is below 0.
            if (c->Roll() < c->settings.failToOpenRate) {
                ++c->stats.openFailures;
                if (events.OnAdFullScreenContentFailed)
                    events.OnAdFullScreenContentFailed(AdError{11, "failed to open"});
                return;
            }
            if (events.OnAdFullScreenContentOpened) events.OnAdFullScreenContentOpened();
            if (events.OnAdImpressionRecorded) events.OnAdImpressionRecorded();
            if (events.OnAdPaid) events.OnAdPaid(AdValue{1500, "USD"});
            // The presenter calls this on the main loop. The After(0) takes the result back to the
            // job thread, where Roll and the events belong.
            auto finish = [weak, self, ad, onEarned](bool watched) {
                auto c2 = weak.lock();
                if (!c2) return;
                c2->After(0, [weak, self, ad, onEarned, watched] {
                    auto c3 = weak.lock();
                    if (!c3) return;
                    if (ad.rewarded) {
                        // A skipped ad uses up no draw, since watched is tested first. With a
                        // rewardNotEarnedRate of 0.25, a draw of 0.25 earns the reward and 0.2
                        // does not; an empty onEarned counts as refused. The reward is reported
                        // before the closed event.
                        if (watched && c3->Roll() >= c3->settings.rewardNotEarnedRate && onEarned) {
                            ++c3->stats.rewardsEarned;
                            onEarned(Reward{"coins", 1});
                        } else {
                            ++c3->stats.rewardsRefused;
                        }
                    }
                    // Read again rather than taken from the copy made at opening, as the handlers
                    // may have been replaced while the ad was on screen.
                    if (auto closed = self->Events().OnAdFullScreenContentClosed) closed();
                });
            };
            // The presenter may only be touched on the main loop. Without one, a timer of the ad's
            // length stands in and the ad counts as watched.
            c->mainLoop.Post([weak, ad, finish] {
                auto c2 = weak.lock();
                if (!c2) return;
                if (c2->presenter)
                    c2->presenter->PresentFullScreen(ad, finish);
                else
                    c2->After(static_cast<int>(ad.seconds * 1000), [finish] { finish(true); });
            });
        });
    }

    // Must be called right after creation, before any Show, which locks self_ to keep the ad
    // alive. The pointer is weak because a strong one would make the ad own itself.
    void SetSelf(const std::shared_ptr<SimAd>& self) { self_ = self; }

  private:
    std::shared_ptr<FullScreenAd> Self() { return self_.lock(); }

    std::weak_ptr<Core> core_;
    AdFormat format_;
    std::string unitId_;
    std::atomic<bool> shown_{false};
    std::weak_ptr<SimAd> self_;
};

class SimBanner final : public BannerView {
  public:
    SimBanner(std::weak_ptr<Core> core, int id, std::string unitId, AdSize size, AdPosition position)
        : core_(std::move(core)), id_(id), unitId_(std::move(unitId)), size_(size), position_(position) {}

    void LoadAd(const AdRequest&) override {
        auto core = core_.lock();
        if (!core || destroyed_) return;
        ++core->stats.requests;
        std::weak_ptr<Core> weak = core;
        // Weak, unlike in a full-screen show: a view that was released or destroyed before the
        // answer gets no event, and its request counts as neither fill nor no-fill.
        std::weak_ptr<SimBanner> self = self_;
        core->After(core->settings.latencyMs, [weak, self] {
            auto c = weak.lock();
            auto b = self.lock();
            if (!c || !b || b->destroyed_) return;
            const BannerEvents events = b->Events();
            if (c->Roll() < c->settings.fillRate) {
                ++c->stats.fills;
                if (events.OnBannerAdLoaded) events.OnBannerAdLoaded();
            } else {
                ++c->stats.noFills;
                if (events.OnBannerAdLoadFailed) events.OnBannerAdLoadFailed(AdError{3, "no fill"});
            }
        });
    }
    void Show() override { Draw(true); }
    void Hide() override { Draw(false); }
    void SetPosition(AdPosition p) override {
        position_ = p;
        // Redraws with the visibility unchanged, so moving a hidden banner does not show it.
        Draw(visible_);
    }
    void Destroy() override {
        // The exchange makes a repeated Destroy harmless: RemoveBanner is called at most once for
        // an id.
        if (destroyed_.exchange(true)) return;
        if (auto core = core_.lock(); core && core->presenter) core->presenter->RemoveBanner(id_);
    }
    void SetSelf(const std::shared_ptr<SimBanner>& self) { self_ = self; }

  private:
    void Draw(bool visible) {
        if (destroyed_) return;
        // Stored even when there is no presenter; a later Show, Hide or SetPosition then passes
        // the current state to one that has been set.
        visible_ = visible;
        if (auto core = core_.lock(); core && core->presenter)
            core->presenter->UpdateBanner(id_, unitId_, size_, position_, visible_);
    }

    std::weak_ptr<Core> core_;
    int id_;
    std::string unitId_;
    AdSize size_;
    AdPosition position_;
    bool visible_ = false;
    std::atomic<bool> destroyed_{false};
    std::weak_ptr<SimBanner> self_;
};

class SimConsentForm final : public ConsentForm {
  public:
    explicit SimConsentForm(std::weak_ptr<Core> core) : core_(std::move(core)) {}
    void Show(std::function<void(std::optional<FormError>)> onDismissed) override {
        auto core = core_.lock();
        if (!core) return;
        std::weak_ptr<Core> weak = core;
        auto answered = [weak, onDismissed](bool agreed) {
            auto c = weak.lock();
            if (!c) return;
            // The status is stored before the dismissal is queued, so an onDismissed that asks for
            // the status sees the player's answer. With no presenter the form answers itself with
            // a refusal, giving Denied.
            c->consentStatus = static_cast<int>(agreed ? ConsentStatus::Obtained : ConsentStatus::Denied);
            c->After(0, [onDismissed] {
                if (onDismissed) onDismissed(std::nullopt);
            });
        };
        core->mainLoop.Post([weak, answered] {
            auto c = weak.lock();
            if (!c) return;
            if (c->presenter)
                c->presenter->PresentConsentForm(answered);
            else
                answered(false);
        });
    }

  private:
    std::weak_ptr<Core> core_;
};

}  // namespace

SimAdNetwork::SimAdNetwork(SimSettings settings, CallbackQueue& mainLoop)
    : core_(std::make_shared<Core>(settings, mainLoop)) {}

SimAdNetwork::~SimAdNetwork() {
    // Joins the worker while core_ still holds the Core. Otherwise a running job could hold the
    // last reference, and the Core would be destroyed on the worker, which cannot join itself.
    core_->Stop();
}

void SimAdNetwork::SetPresenter(AdPresenter* presenter) {
    // Not owned: a presenter that goes away first must be replaced by null here, since queued
    // calls look the pointer up when they run.
    core_->presenter = presenter;
}

const SimAdNetwork::Stats& SimAdNetwork::stats() const {
    return core_->stats;
}

bool SimAdNetwork::stepped() const {
    return core_->settings.stepped;
}

void SimAdNetwork::Advance(double seconds) {
    // Ignored when threaded, where real time moves the clock and the worker runs the jobs.
    if (core_->settings.stepped) core_->Advance(seconds);
}

void SimAdNetwork::Initialize(std::function<void()> onComplete) {
    core_->After(core_->settings.latencyMs / 2, [onComplete] {
        if (onComplete) onComplete();
    });
}

void SimAdNetwork::Load(AdFormat format, const std::string& unitId, const AdRequest&, ScreenOrientation,
                        LoadCallback done) {
    ++core_->stats.requests;
    std::weak_ptr<Core> weak = core_;
    core_->After(core_->settings.latencyMs, [weak, format, unitId, done] {
        auto c = weak.lock();
        // An empty done ends the job before the draw, so the request adds to neither fills nor
        // noFills.
        if (!c || !done) return;
        // With a fillRate of 0.75, a draw of 0.5 fills and one of 0.75 does not; a rate of 0 never
        // fills.
        if (c->Roll() >= c->settings.fillRate) {
            ++c->stats.noFills;
            done(nullptr, AdError{3, "no fill"});
            return;
        }
        ++c->stats.fills;
        auto ad = std::make_shared<SimAd>(weak, format, unitId);
        ad->SetSelf(ad);
        done(ad, std::nullopt);
    });
}

std::shared_ptr<BannerView> SimAdNetwork::CreateBannerView(const std::string& unitId, AdSize size,
                                                           AdPosition position) {
    // The id is what the presenter knows the view by, so two views of one unit stay distinct. The
    // presenter hears of the view only at its first Show, Hide or SetPosition.
    auto banner = std::make_shared<SimBanner>(core_, core_->nextBanner++, unitId, size, position);
    banner->SetSelf(banner);
    return banner;
}

void SimAdNetwork::Update(const ConsentRequestParameters&,
                          std::function<void(std::optional<FormError>)> done) {
    std::weak_ptr<Core> weak = core_;
    core_->After(core_->settings.latencyMs / 2, [weak, done] {
        auto c = weak.lock();
        if (!c) return;
        const auto now = static_cast<ConsentStatus>(c->consentStatus.load());
        // An answer the player gave earlier survives the update: Obtained and Denied stay, while
        // Unknown becomes Required or NotRequired according to the settings.
        if (now != ConsentStatus::Obtained && now != ConsentStatus::Denied)
            c->consentStatus = static_cast<int>(c->settings.consentRequired ? ConsentStatus::Required
                                                                            : ConsentStatus::NotRequired);
        if (done) done(std::nullopt);
    });
}

bool SimAdNetwork::IsConsentFormAvailable() const {
    // Follows the setting alone, so the form stays available after the player has answered and can
    // be shown again.
    return core_->settings.consentRequired;
}

ConsentStatus SimAdNetwork::GetConsentStatus() const {
    return static_cast<ConsentStatus>(core_->consentStatus.load());
}

void SimAdNetwork::LoadConsentForm(
    std::function<void(std::shared_ptr<ConsentForm>, std::optional<FormError>)> done) {
    std::weak_ptr<Core> weak = core_;
    core_->After(core_->settings.latencyMs / 2, [weak, done] {
        // Loading never fails here, and each load makes a new form that reaches the Core only
        // while the network exists.
        if (done) done(std::make_shared<SimConsentForm>(weak), std::nullopt);
    });
}

}  // namespace engine::ads
