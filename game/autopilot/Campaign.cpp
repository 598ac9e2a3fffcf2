#include "game/autopilot/Campaign.h"

#include <chrono>

#include "engine/ads/SimAdNetwork.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RunState.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/UISystem.h"
#include "game/ads/AdEvent.h"
#include "game/ads/AdmobAdsManager.h"
#include "game/ads/TestAdOverlay.h"
#include "game/autopilot/Pilot.h"
#include "game/core/Constants.h"
#include "game/core/Names.h"
#include "game/core/PrefKeys.h"
#include "game/core/UIController.h"
#include "game/menus/LevelSelection.h"
#include "game/menus/VehicleSelection.h"
#include "game/menus/VehicleUpgrade.h"
#include "game/mission/Level.h"
#include "game/mission/LevelCompleteUI.h"
#include "game/mission/LevelManager.h"
#include "game/mission/UIManager.h"
#include "game/rewards/FreeCashPanel.h"

namespace game {

namespace {

constexpr int kModes = 3;
/// Game seconds past the countdown after which a mission that has not ended counts as lost.
constexpr double kGraceSeconds = 30;
/// Real seconds a scene may take to appear after the button that loads it (the result screens
/// wait 2 s behind their loading screen).
constexpr double kLoadSeconds = 5;
/// Seconds in the menu before the player acts: the loading cover and the rank flourish are done.
constexpr double kSettleSeconds = 1.5;
/// Tracks are raised this far before the campaign saves for the next helicopter.
constexpr int kUpgradeGoal = 2;
/// Real seconds a test ad asked for may take to open, or to fail to (a fraction of the latency).
constexpr double kAdOpenSeconds = 3;
/// Real seconds an ad may stay up, countdown and all, before the campaign reports it stuck.
constexpr double kLongestAdSeconds = 130;
/// Real seconds for a closed ad's reward and close events to reach the screens.
constexpr double kAdEventsSeconds = 0.25;

/// Where a rewarded video was asked for, and what one completion of it should pay.
struct Offer {
    int CampaignSummary::Ads::*count;
    int score = 0, cash = 0;
};

class Player {
  public:
    Player(engine::Engine& engine, const CampaignOptions& options, CampaignSummary& summary)
        : eng_(engine), options_(options), summary_(summary) {}

    /// Clicks the button of that name as a touch at its centre does (once no ad is in the way).
    bool Press(std::string_view name) {
        WaitForAds();
        engine::GameObject* obj = eng_.Find(name);
        std::string why = "not shown";
        if (!obj || !eng_.ui().Click(*obj, &why)) {
            summary_.faults.push_back("cannot press '" + std::string(name) + "' in " +
                                      eng_.activeScene().name() + ": " + why);
            return false;
        }
        return true;
    }
    bool Click(engine::GameObject& obj) {
        WaitForAds();
        return ClickNow(obj);
    }
    bool Shown(const std::string& name) const {
        const engine::GameObject* obj = eng_.Find(name);
        return obj && obj->activeInHierarchy();
    }
    /// One frame, then what a player does about the ads on screen.
    void Frame() {
        eng_.RunFrame(options_.frameSeconds);
        ServeAds();
    }
    void Run(double seconds) {
        for (double t = 0; t < seconds; t += options_.frameSeconds) Frame();
    }
    bool WaitForScene(std::string_view scene) {
        for (double t = 0; t < kLoadSeconds; t += options_.frameSeconds) {
            if (eng_.activeScene().name() == scene) return true;
            Frame();
        }
        summary_.faults.push_back("scene '" + std::string(scene) + "' did not load");
        return false;
    }

    bool withAds() const { return options_.ads != nullptr; }
    /// The overlay that draws the network's ads; null without ads.
    TestAdOverlay* Overlay() const {
        if (!options_.ads || !AdmobAdsManager::Instance) return nullptr;
        return AdmobAdsManager::Instance->gameObject().GetComponentInChildren<TestAdOverlay>(true);
    }
    /// Counts the rewarded completions the game raises, from the moment the run's ads exist.
    void ListenToCompletions() {
        if (!withAds() || !AdmobAdsManager::Instance) return;
        auto heard = [this] {
            ++summary_.ads.completions;
            if (!watching_)
                engine::Log().warn("campaign: a rewarded completion in {} that it did not ask for",
                                   eng_.activeScene().name());
        };
        videoDone_ = AdmobAdsManager::Instance->OnRewardedVideoCompleted.Subscribe(heard);
        interstitialDone_ = AdmobAdsManager::Instance->OnRewardedInterstitialCompleted.Subscribe(heard);
    }

    /// Asks for a rewarded video with `ask` (false: the asking failed) and watches it to its end.
    /// Checks that it paid at most once and what `offer` promised per completion; true when it paid.
    bool Watch(const Offer& offer, const std::function<bool()>& ask) {
        if (!withAds()) return false;
        WaitForAds();
        const engine::ads::SimAdNetwork::Stats& net = options_.ads->stats();
        const int shows = net.shows, failures = net.openFailures, heard = summary_.ads.completions;
        const int score = Constants::GetTotalScore(), cash = Constants::GetTotalCash();
        ++summary_.ads.videosAsked;
        ++(summary_.ads.*offer.count);
        watching_ = true;
        const bool asked = ask();
        if (asked && net.shows == shows) ++summary_.ads.videosUnavailable;  // the screen said so, or stayed
        if (!asked || net.shows == shows) {
            watching_ = false;
            return false;
        }
        // It opens after a moment, or fails to (another ad's failure says nothing of this one).
        for (double t = 0; t < kAdOpenSeconds && !AdsInTheWay(); t += options_.frameSeconds) Frame();
        WaitForAds();
        Run(kAdEventsSeconds);
        watching_ = false;
        const int completions = summary_.ads.completions - heard;
        const int paidScore = Constants::GetTotalScore() - score, paidCash = Constants::GetTotalCash() - cash;
        if (completions > 1)
            summary_.faults.push_back("one rewarded video completed " + std::to_string(completions) +
                                      " times");
        if (paidScore != completions * offer.score || paidCash != completions * offer.cash)
            summary_.faults.push_back("a rewarded video with " + std::to_string(completions) +
                                      " completions paid " + std::to_string(paidScore) + " score and " +
                                      std::to_string(paidCash) + " cash; its offer was " +
                                      std::to_string(offer.score) + " and " + std::to_string(offer.cash));
        engine::Log().debug(
            "campaign: video asked in {}: {} shows, {} open failures, {} completions, paid {} + {}",
            eng_.activeScene().name(), net.shows - shows, net.openFailures - failures, completions, paidScore,
            paidCash);
        summary_.ads.rewardsPaid += completions;
        summary_.ads.cashPaid += paidScore + paidCash;
        summary_.ads.cashPromised += static_cast<long long>(completions) * (offer.score + offer.cash);
        return completions > 0;
    }

    /// Runs frames while an ad or the consent form is on screen (the player watches it through), and
    /// then while what the ad froze (a cover, a fade) finishes.
    void WaitForAds() {
        for (double t = 0; AdsInTheWay(); t += options_.frameSeconds) {
            if (t >= kLongestAdSeconds) {
                summary_.faults.push_back("an ad stayed on screen for " + std::to_string(t) + " s");
                return;
            }
            Frame();
            for (double s = 0; s < kSettleSeconds && !AdsInTheWay(); s += options_.frameSeconds) Frame();
        }
    }

    void Fault(std::string what) { summary_.faults.push_back(std::move(what)); }
    engine::PreferenceStore& prefs() { return eng_.prefs(); }
    engine::Engine& engine() { return eng_; }
    const CampaignOptions& options() const { return options_; }

  private:
    bool ClickNow(engine::GameObject& obj) {
        std::string why;
        if (eng_.ui().Click(obj, &why)) return true;
        summary_.faults.push_back("cannot press '" + obj.name + "' in " + eng_.activeScene().name() + ": " +
                                  why);
        return false;
    }
    bool AdsInTheWay() const {
        const TestAdOverlay* o = Overlay();
        return o && (o->showingFullScreen() || (o->consentPanel && o->consentPanel->activeInHierarchy()));
    }
    /// Agrees to the consent form, and closes a test ad once its countdown has run out.
    void ServeAds() {
        TestAdOverlay* o = Overlay();
        if (!o) return;
        if (o->consentPanel && o->consentPanel->activeInHierarchy())
            if (engine::Transform* agree = o->consentPanel->transform().Find("Agree"))
                ClickNow(agree->gameObject());
        if (o->showingFullScreen() && o->secondsLeft() <= 0 && o->closeButton &&
            ClickNow(o->closeButton->gameObject()))
            ++summary_.ads.closed;
    }

    engine::Engine& eng_;
    const CampaignOptions& options_;
    CampaignSummary& summary_;
    AdEvent<>::Subscription videoDone_, interstitialDone_;
    bool watching_ = false;
};

int Unlocked(engine::PreferenceStore& prefs, int mode) {
    return prefs.GetInt(keys::MissionMode(mode));
}

/// The lowest mode whose last level has not been won yet, and its highest unlocked level.
std::pair<int, int> NextMission(engine::PreferenceStore& prefs) {
    for (int m = 1; m <= kModes; ++m) {
        const int unlocked = std::max(1, Unlocked(prefs, m));
        if (prefs.GetInt(keys::MissionModeStars(m, LevelSelection::kLevels)) == 0) return {m, unlocked};
    }
    return {kModes, LevelSelection::kLevels};
}

/// What the hangar pays for any completion in the menu while it listens (it has started).
int HangarVideoCash(Player& p) {
    const auto* hangar = p.engine().FindObjectOfType<VehicleSelection>();
    const int level = UIController::SelectedLevel;
    if (!hangar || !hangar->started() || level < 1 || level > static_cast<int>(hangar->videoCash.size()))
        return 0;
    return hangar->videoCash[static_cast<size_t>(level - 1)].reward;
}

/// The daily bonus opens by itself on a due day: take the day it offers, then close the panel.
void TakeDailyBonus(Player& p, CampaignSummary& summary) {
    engine::GameObject* panel = p.engine().Find(names::objects::DailyBonus);
    if (!panel || !panel->activeInHierarchy()) return;
    const int cash = Constants::GetTotalCash();
    const std::string day = "Day" + std::to_string(p.prefs().GetInt(keys::CurrentGiftCollected) + 1);
    engine::Transform* button = panel->transform().Find(day);
    const auto* clickable = button ? button->gameObject().GetComponent<engine::Button>() : nullptr;
    if (clickable && clickable->interactable && p.Click(button->gameObject()) &&
        Constants::GetTotalCash() > cash)
        ++summary.dailyBonuses;
    if (engine::Transform* close = panel->transform().Find(names::buttons::CloseBtn))
        p.Click(close->gameObject());
}

/// Opens the free-cash popup, collects the timed cash when it is due, and closes the popup again.
void TakeFreeCash(Player& p, CampaignSummary& summary) {
    if (!p.Press(names::buttons::FreeCashBtn)) return;
    p.Run(p.options().frameSeconds);
    auto* popup = p.engine().FindObjectOfType<FreeCashPanel>();
    if (!popup) return;
    engine::Transform& root = popup->gameObject().transform();
    auto click = [&](std::string_view panel, std::string_view button) {
        if (engine::Transform* t = root.Find(std::string(panel) + "/" + std::string(button)))
            return p.Click(t->gameObject());
        return false;
    };
    const int cash = Constants::GetTotalCash();
    if (popup->canCollectReward && click(names::objects::MainPanel, names::buttons::CollectBtn)) {
        if (Constants::GetTotalCash() > cash) ++summary.freeCash;
        click(names::objects::TimerRewardPanel_No_Timer, names::buttons::CloseBtn);
    }
    if (p.withAds() && click(names::objects::MainPanel, "VideoCashBtn")) {
        // The popup pays its video cash; the hangar, listening to every completion, its own.
        p.Watch({&CampaignSummary::Ads::freeCashVideos, HangarVideoCash(p), popup->videoReward},
                [&] { return click(names::objects::VideoCashPanel, "WatchBtn"); });
        click(names::objects::VideoCashPanel, names::buttons::CloseBtn);
    }
    click(names::objects::MainPanel, names::buttons::CloseBtn);
    p.Run(p.options().frameSeconds);  // the popup goes at the end of the frame
}

/// Short of cash for the next helicopter: the hangar's video cash, or on every other visit the
/// one-visit unlock of that helicopter by video. Returns whether the unlock was granted.
bool VideoInHangar(Player& p, int next, bool tryUnlock) {
    p.Press(names::buttons::ThumbButton(next));
    p.Run(p.options().frameSeconds);
    if (!p.Press(names::buttons::BuyBtn)) return false;  // short of cash: the purchase panel opens
    bool unlocked = false;
    if (tryUnlock) {
        if (!p.Press("TryHeliBtn")) return false;
        // The unlock's own video pays no hangar cash.
        unlocked = p.Watch({&CampaignSummary::Ads::sessionUnlocks, 0, 0},
                           [&] { return p.Press("SessionVideoBtn"); });
        if (unlocked && p.prefs().GetInt(keys::Vehicle(next)) == 0)
            p.Fault("the one-visit unlock's video completed but helicopter " + std::to_string(next) +
                    " stayed locked");
        if (p.Shown("SessionHeliPanel")) p.Press("SessionCloseBtn");
        return unlocked;
    }
    if (p.Shown("WatchVideoCashBtn"))
        p.Watch({&CampaignSummary::Ads::hangarCashVideos, HangarVideoCash(p), 0},
                [&] { return p.Press("WatchVideoCashBtn"); });
    if (p.Shown("HeliPurchasePanel")) p.Press("ClosePurchaseBtn");
    return false;
}

/// In the hangar: buy the next helicopter when affordable, else one step up the flown one; returns
/// the index to fly.
int Shop(Player& p, CampaignSummary& summary, int visit) {
    if (!p.Press(names::buttons::HangarBtn)) return 0;
    p.Run(p.options().frameSeconds);
    auto* hangar = p.engine().FindObjectOfType<VehicleSelection>();
    const int count = hangar ? static_cast<int>(hangar->vehicleList.size()) : 0;
    int best = 0;
    for (int i = 0; i < count; ++i)
        if (p.prefs().GetInt(keys::Vehicle(i)) != 0) best = i;
    const int next = best + 1;
    if (next < count && Constants::GetTotalScore() >= hangar->helicopterPrices[next]) {
        p.Press(names::buttons::ThumbButton(next));
        p.Run(p.options().frameSeconds);
        if (p.Press(names::buttons::BuyBtn) && p.prefs().GetInt(keys::Vehicle(next)) != 0) {
            ++summary.helicoptersBought;
            best = next;
            p.Press(names::buttons::SuccessOkBtn);
        }
    } else {
        if (p.withAds() && next < count && VideoInHangar(p, next, visit % 2 == 1)) {
            // Flown this visit; continuing relocks it.
            p.Press(names::buttons::ThumbButton(next));
            p.Run(p.options().frameSeconds);
            p.Press(names::buttons::ContinueBtn);
            if (p.prefs().GetInt(keys::Vehicle(next)) != 0)
                p.Fault("helicopter " + std::to_string(next) + " stayed owned after the one-visit unlock");
            return next;
        }
        p.Press(names::buttons::ThumbButton(best));
        p.Run(p.options().frameSeconds);
        const VehicleUpgrade* record = hangar ? hangar->ShownRecord() : nullptr;
        const int rank = p.prefs().GetInt(keys::XPLevel, keys::DefaultXPLevel);
        for (int t = 0; record && t < 3; ++t) {
            const UpgradeTrack track = TracksOf(*record)[t];
            const int level = StoredUpgradeLevel(track.prefix, best);
            if (level >= kUpgradeGoal || rank < record->requireLevelToUpgrade ||
                Constants::GetTotalScore() < track.prices[level])
                continue;
            if (p.Press(names::buttons::PlusButton(names::buttons::UpgradeTracks[t])) &&
                StoredUpgradeLevel(track.prefix, best) == level + 1) {
                ++summary.upgradesMade;
                p.Press(names::buttons::UpgradeOkBtn);
            }
            break;
        }
    }
    p.Press(names::buttons::ThumbButton(best));
    p.Run(p.options().frameSeconds);
    p.Press(names::buttons::ContinueBtn);
    return best;
}

/// Flies the loaded mission with the autopilot until a result screen shows or time runs out.
bool Fly(Player& p) {
    auto* manager = p.engine().FindObjectOfType<LevelManager>();
    auto* hud = p.engine().FindObjectOfType<UIManager>();
    if (!manager || !manager->currlevel || !hud) return false;
    p.engine().CreateObject(std::string(names::objects::Autopilot)).AddComponent<Pilot>();
    const double giveUp = p.engine().time().time + manager->currlevel->time + kGraceSeconds;
    bool crashVideoAsked = false;
    while (p.engine().time().time < giveUp) {
        if (hud->levelComplete && hud->levelComplete->activeInHierarchy()) {
            p.Run(0.1);  // the screen starts and pays
            return true;
        }
        if (hud->gameOver && hud->gameOver->activeInHierarchy()) return false;
        if (p.withAds() && hud->crashPopUp && hud->crashPopUp->activeInHierarchy() && !crashVideoAsked) {
            // A continue costs a video; without one the crash runs its course.
            crashVideoAsked = true;
            engine::Transform* video = hud->crashPopUp->transform().Find("WatchVideoBtn");
            p.Watch({&CampaignSummary::Ads::crashContinues, 0, 0},
                    [&] { return video && p.Click(video->gameObject()); });
            continue;
        }
        p.Frame();
    }
    return false;
}

/// On the level-complete screen, once its interstitial is watched: the double reward pays the
/// mission's bonus again.
void DoubleReward(Player& p) {
    if (!p.withAds()) return;
    p.Run(kAdOpenSeconds);  // the screen's interstitial opens first, and is watched
    p.WaitForAds();
    auto* screen = p.engine().FindObjectOfType<LevelCompleteUI>();
    if (!screen || !screen->doubleBonusBtn || !screen->doubleBonusBtn->activeInHierarchy()) return;
    p.Watch({&CampaignSummary::Ads::doubleRewards, screen->paidBonus(), 0},
            [&] { return p.Click(*screen->doubleBonusBtn); });
}

/// The network's side of the run, and the checks that no reward went astray.
void CountAds(const engine::ads::SimAdNetwork& network, CampaignSummary& summary) {
    const engine::ads::SimAdNetwork::Stats& net = network.stats();
    CampaignSummary::Ads& ads = summary.ads;
    ads.requests = net.requests;
    ads.noFills = net.noFills;
    ads.showsAsked = net.shows;
    ads.openFailures = net.openFailures;
    ads.shown = net.shows - net.openFailures;
    ads.rewardsEarned = net.rewardsEarned;
    ads.rewardsRefused = net.rewardsRefused;
    if (ads.completions != ads.rewardsEarned)
        summary.faults.push_back("the game heard " + std::to_string(ads.completions) +
                                 " rewarded completions; the network granted " +
                                 std::to_string(ads.rewardsEarned));
    if (ads.rewardsPaid != ads.completions)
        summary.faults.push_back(std::to_string(ads.completions - ads.rewardsPaid) +
                                 " completions came for no video the campaign asked for");
    if (ads.cashPaid != ads.cashPromised)
        summary.faults.push_back("rewarded videos paid " + std::to_string(ads.cashPaid) +
                                 " cash; their offers " + std::to_string(ads.cashPromised));
    if (ads.closed != ads.shown)
        summary.faults.push_back(std::to_string(ads.shown) + " ads opened, " + std::to_string(ads.closed) +
                                 " closed by the player");
}

}  // namespace

CampaignSummary PlayCampaign(engine::Engine& engine, const CampaignOptions& options,
                             const std::function<void(const CampaignMission&)>& report) {
    engine::RunState::ResetAll();
    CampaignSummary summary;
    Player p(engine, options, summary);
    summary.withAds = options.ads != nullptr;
    engine.LoadSceneNow(names::scenes::Splash);
    p.ListenToCompletions();
    p.Run(options.frameSeconds);
    p.Press(names::buttons::TapToStart);
    p.Run(options.frameSeconds);

    int expectedUnlocks[kModes + 1] = {0, 1, 0, 0};
    int flown = 0;
    for (int i = 0; i < options.missions && summary.faults.empty(); ++i) {
        int mode = 1, level = 1;
        if (engine.activeScene().name() == names::scenes::MainMenu) {
            p.Run(kSettleSeconds);
            TakeDailyBonus(p, summary);
            TakeFreeCash(p, summary);
            flown = Shop(p, summary, i);
            std::tie(mode, level) = NextMission(p.prefs());
            // Continue from the hangar leads to the mode choice.
            p.Press(names::buttons::ModeButton(mode));
            p.Run(options.frameSeconds);
            p.Press(names::buttons::LevelButton(level));
            p.Press(names::buttons::PlayLevelBtn);
            if (!p.WaitForScene(names::scenes::GamePlay)) break;
        }
        CampaignMission m;
        m.mode = UIController::SelectedMissionMode;
        m.level = UIController::SelectedLevel;
        m.helicopter = engine.prefs().GetInt(keys::SelectedVehicle);
        if (m.helicopter != flown)
            summary.faults.push_back("flew helicopter " + std::to_string(m.helicopter) + ", picked " +
                                     std::to_string(flown));
        m.won = Fly(p);
        if (m.won) DoubleReward(p);
        if (m.won && m.level == std::max(1, expectedUnlocks[m.mode]) && m.level < LevelSelection::kLevels)
            expectedUnlocks[m.mode] = m.level + 1;
        if (m.mode > 1 && expectedUnlocks[m.mode] == 0) expectedUnlocks[m.mode] = 1;
        m.cash = Constants::GetTotalScore();
        m.stars = engine.prefs().GetInt(keys::MissionModeStars(m.mode, m.level));
        m.rank = engine.prefs().GetInt(keys::XPLevel, keys::DefaultXPLevel);
        ++summary.missions;
        if (m.won) ++summary.won;
        report(m);
        if (options.missionsPerDay > 0 && (i + 1) % options.missionsPerDay == 0 && i + 1 < options.missions) {
            // A little over a day: the daily bonus is due only after more than 24 hours.
            engine.wallClock().Shift(std::chrono::hours(24) + std::chrono::minutes(1));
            ++summary.days;
        }
        if (!p.Press(m.won ? names::buttons::NextBtn : names::buttons::HomeBtn) ||
            !p.WaitForScene(names::scenes::MainMenu))
            break;
    }
    if (summary.faults.empty()) p.Run(kSettleSeconds);

    // What the campaign saw happen must be what the store holds.
    for (int m = 1; m <= kModes; ++m) {
        summary.unlocked.push_back(Unlocked(engine.prefs(), m));
        if (expectedUnlocks[m] != 0 && Unlocked(engine.prefs(), m) != expectedUnlocks[m])
            summary.faults.push_back("mode " + std::to_string(m) + ": store unlocks " +
                                     std::to_string(Unlocked(engine.prefs(), m)) +
                                     ", the campaign won up to " + std::to_string(expectedUnlocks[m]));
    }
    auto* hangar = engine.FindObjectOfType<VehicleSelection>();
    const int count = hangar ? static_cast<int>(hangar->vehicleList.size()) : 0;
    int upgrades = 0;
    for (int i = 0; i < count; ++i) {
        summary.helicoptersOwned += engine.prefs().GetInt(keys::Vehicle(i)) != 0;
        for (const std::string* prefix : {&Constants::speedUpgradePref, &Constants::rotateSpeedUpgradePref,
                                          &Constants::heightUpgradePref})
            upgrades += StoredUpgradeLevel(*prefix, i);
    }
    if (summary.helicoptersOwned != 1 + summary.helicoptersBought)
        summary.faults.push_back("the store owns " + std::to_string(summary.helicoptersOwned) +
                                 " helicopters");
    if (upgrades != summary.upgradesMade)
        summary.faults.push_back("the store holds " + std::to_string(upgrades) + " upgrade steps");
    if (engine.prefs().GetInt(keys::CurrentGiftCollected) != summary.dailyBonuses % 7)
        summary.faults.push_back("the store's next bonus day is " +
                                 std::to_string(engine.prefs().GetInt(keys::CurrentGiftCollected)) +
                                 " after " + std::to_string(summary.dailyBonuses) + " bonuses");
    summary.rank = engine.prefs().GetInt(keys::XPLevel, keys::DefaultXPLevel);
    summary.cash = Constants::GetTotalScore();
    if (options.ads) CountAds(*options.ads, summary);
    return summary;
}

}  // namespace game
