// Random sequences of SDK events against the waterfall: loads answered or failed, ads opened,
// failing, closed, rewarding (sometimes twice), thread hops, listeners that throw, screens destroyed
// while their video plays, pauses and banner events. Whatever the order, nothing crashes, the game is
// never left frozen once every ad has closed, nothing pays without an earned reward, and no screen is
// paid twice for one completion. Seeds are fixed, so a failure names a sequence that replays.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <stdexcept>

#include "engine/audio/AudioSystem.h"
#include "game/ads/RewardClaim.h"
#include "tests/NodeSkip.h"
#include "tests/game/ads/AdsFixture.h"

namespace {

using namespace game;
using engine::ads::ScriptedAd;

/// What a screen was paid, kept outside the screen so it outlives it.
struct Ledger {
    int payments = 0;
    int completionsHeard = 0;
    bool destroyed = false;
};

/// A screen that offers a rewarded video, as the game's screens do: it claims the reward before
/// asking and pays only when its claim is taken.
class VideoScreen : public engine::Behaviour<VideoScreen> {
    AIRLIFT_CLASS(VideoScreen)
  public:
    VideoScreen() = default;
    VideoScreen(const VideoScreen&) = delete;

    Ledger* ledger = nullptr;
    bool throws = false;

    void Start() override {
        auto& ads = *AdmobAdsManager::Instance;
        video_ = ads.OnRewardedVideoCompleted.Subscribe([this] { Completed(); });
        interstitial_ = ads.OnRewardedInterstitialCompleted.Subscribe([this] { Completed(); });
    }
    void OnDestroy() override {
        RewardClaim::Withdraw(this);
        ledger->destroyed = true;
    }
    void Ask(int how) {
        RewardClaim::Begin(this);
        if (how == 0) AdmobAdsManager::Instance->ShowRewardedVideo();
        if (how == 1) AdsManager::Instance->ShowAdmobRewardedVideo();
        if (how == 2) AdsManager::Instance->ShowAdmobRewardedInterstitial();
        if (how == 3) AdmobAdsManager::Instance->ShowRewardedInterstitialAd();
    }
    static void Describe(engine::ClassBuilder<VideoScreen>&) {}

  private:
    void Completed() {
        EXPECT_FALSE(ledger->destroyed) << "a destroyed screen was called";
        ++ledger->completionsHeard;
        if (RewardClaim::Take(this)) ++ledger->payments;
        if (throws) throw std::runtime_error("screen failed");
    }
    AdEvent<>::Subscription video_, interstitial_;
};

AIRLIFT_REGISTER(VideoScreen);

class AdsPropertyTest : public game::test::AdsFixture {
  protected:
    struct Run {
        std::mt19937 random;
        std::vector<std::shared_ptr<ScriptedAd>> ads;
        std::set<std::pair<const ScriptedAd*, int>> earnedShows;  // (ad, its show count) that earned
        std::set<const ScriptedAd*> onScreen;                     // opened, not yet closed or failed
        std::vector<std::unique_ptr<Ledger>> ledgers;
        std::vector<VideoScreen*> screens;
        int completions = 0;
        bool hops = false;
    };

    int Pick(Run& r, int n) { return std::uniform_int_distribution<int>(0, n - 1)(r.random); }

    void AddScreen(Run& r) {
        r.ledgers.push_back(std::make_unique<Ledger>());
        auto& s = eng.CreateObject("Screen").AddComponent<VideoScreen>();
        s.ledger = r.ledgers.back().get();
        s.throws = Pick(r, 4) == 0;
        r.screens.push_back(&s);
    }

    /// True when the manager reacts to this ad's open and close (its handlers are attached).
    static bool Tracked(const ScriptedAd& ad) {
        return static_cast<bool>(ad.Events().OnAdFullScreenContentClosed);
    }

    void Step(Run& r) {
        switch (Pick(r, 12)) {
            case 0:
            case 1: {  // answer a load
                std::vector<size_t> open;
                for (size_t i = 0; i < sdk.loads.size(); ++i)
                    if (!sdk.loads[i].answered) open.push_back(i);
                if (open.empty()) break;
                const size_t i = open[static_cast<size_t>(Pick(r, static_cast<int>(open.size())))];
                if (Pick(r, 10) < 7)
                    r.ads.push_back(sdk.Fill(i));
                else
                    sdk.Fail(i);
                break;
            }
            case 2:
            case 3:
            case 4: {  // an event of some ad
                if (r.ads.empty()) break;
                ScriptedAd& ad = *r.ads[static_cast<size_t>(Pick(r, static_cast<int>(r.ads.size())))];
                const bool tracked = Tracked(ad);
                const bool ri = ad.format() == engine::ads::AdFormat::RewardedInterstitial;
                switch (Pick(r, 7)) {
                    case 0:
                        if (tracked) r.onScreen.insert(&ad);
                        ad.Opened();
                        break;
                    case 1:
                        if (tracked && ri) r.onScreen.insert(&ad);
                        ad.Impression();
                        break;
                    case 2:
                        if (tracked) r.onScreen.erase(&ad);
                        ad.FailToOpen();
                        break;
                    case 3:
                        if (tracked) r.onScreen.erase(&ad);
                        ad.Closed();
                        break;
                    case 4:
                    case 5:
                        if (ad.shows > 0) r.earnedShows.insert({&ad, ad.shows});
                        ad.Earn();
                        if (Pick(r, 3) == 0) ad.Earn();
                        break;
                    default:
                        ad.Clicked();
                        ad.Paid();
                }
                break;
            }
            case 5:
            case 6:  // a screen asks for a video
                if (!r.screens.empty())
                    r.screens[static_cast<size_t>(Pick(r, static_cast<int>(r.screens.size())))]->Ask(
                        Pick(r, 4));
                break;
            case 7:  // interstitials and the app-open ad
                if (Pick(r, 2) == 0)
                    facade->ShowAdmobInterstitial();
                else
                    manager->ShowInterstitial();
                break;
            case 8: {  // a screen goes (perhaps while its video plays) and another comes
                if (!r.screens.empty() && Pick(r, 2) == 0) {
                    const size_t i = static_cast<size_t>(Pick(r, static_cast<int>(r.screens.size())));
                    eng.Destroy(&r.screens[i]->gameObject());
                    r.screens.erase(r.screens.begin() + static_cast<std::ptrdiff_t>(i));
                }
                AddScreen(r);
                break;
            }
            case 9:  // the application goes to the background and back
                eng.SetApplicationPaused(true);
                eng.SetApplicationPaused(false);
                break;
            case 10: {  // banners
                if (sdk.banners.empty()) break;
                auto& view = *sdk.banners[static_cast<size_t>(Pick(r, static_cast<int>(sdk.banners.size())))];
                const int what = Pick(r, 5);
                if (what == 0) view.Loaded();
                if (what == 1) view.LoadFailed();
                if (what == 2) facade->ShowBannerAll(engine::ads::AdPosition::Bottom);
                if (what == 3) facade->HideBannerAll();
                if (what == 4) Slot(0).DestoryBanner();
                break;
            }
            default:
                // Thread hops are slow on a busy machine: one sequence in sixteen takes them.
                sdk.hopThreads = r.hops && Pick(r, 4) == 0;
                Frame(1 + Pick(r, 30));
        }
    }

    void Check(Run& r, int seed) {
        int paid = 0;
        for (const auto& l : r.ledgers) paid += l->payments;
        ASSERT_LE(r.completions, static_cast<int>(r.earnedShows.size()))
            << "seed " << seed << ": a completion without an earned reward";
        ASSERT_LE(paid, r.completions) << "seed " << seed << ": paid more than once for a completion";
        for (const auto& banner : sdk.banners) ASSERT_EQ(banner->callsAfterDestroy, 0) << "seed " << seed;
        if (r.onScreen.empty() && engine::ads::CallbackQueue::Main().pending() == 0) {
            ASSERT_EQ(eng.time().timeScale, 1.f) << "seed " << seed << ": frozen with no ad up";
            ASSERT_FALSE(eng.audio().paused()) << "seed " << seed << ": sound paused with no ad up";
        }
    }
};

TEST_F(AdsPropertyTest, RandomSdkEventSequencesNeverFreezeTheGameNorPayWhatWasNotEarned) {
    AIRLIFT_SKIP_UNDER_NODE("its sequences hop threads");
    constexpr int kSequences = 4000;
    constexpr int kSteps = 80;
    slots = {game::test::SlotSpec{}};
    // Thousands of listener failures are logged on purpose; keep the test's output readable.
    const auto level = engine::Log().level();
    engine::Log().set_level(spdlog::level::off);
    struct Restore {
        spdlog::level::level_enum level;
        ~Restore() { engine::Log().set_level(level); }
    } restore{level};
    for (int seed = 0; seed < kSequences; ++seed) {
        AdmobAdsManager::ResetRunState();
        RewardClaim::Withdraw(RewardClaim::current());
        sdk = engine::ads::ScriptedAdSdk();
        Run r;
        r.random.seed(static_cast<uint32_t>(seed));
        r.hops = seed % 16 == 0;
        Build();
        Seconds(5.1);
        auto countVideo = manager->OnRewardedVideoCompleted.Subscribe([&] { ++r.completions; });
        auto countInterstitial = manager->OnRewardedInterstitialCompleted.Subscribe([&] { ++r.completions; });
        for (int i = 0; i < 3; ++i) AddScreen(r);
        Frame();
        for (int step = 0; step < kSteps; ++step) {
            Step(r);
            Frame();
            Check(r, seed);
            if (HasFatalFailure()) return;
        }
        // Every ad closes in the end: the game must then run and sound again.
        sdk.hopThreads = false;
        for (auto& ad : r.ads) ad->Closed();
        r.onScreen.clear();
        Frame(2);
        Check(r, seed);
        if (HasFatalFailure()) return;
        for (VideoScreen* s : r.screens) eng.Destroy(&s->gameObject());
        eng.Destroy(&manager->gameObject());
        Frame();
        ASSERT_EQ(AdmobAdsManager::Instance, nullptr);
        engine::ads::CallbackQueue::Main().Drain();
    }
}

}  // namespace
