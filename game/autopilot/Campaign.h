#pragma once
// A whole campaign played as a player would, through the real scenes and by pressing the real
// buttons (their click bindings, the handlers a click reaches): the splash, the first mission, then
// menu, hangar and mission again and again. In the menu it buys the next helicopter when it can pay
// for it, otherwise a first or second step up a track of the helicopter it flies, picks that
// helicopter, and starts the highest unlocked level of the lowest unfinished mode; the autopilot
// flies. It takes the daily bonus and the free cash whenever the menu offers them, and every few
// missions the wall clock moves on a day, so the bonuses come round again. The engine comes set up with the
// game's scenes, a physics world and a store (fresh or not).
//
// With a simulated ad network (stepped, for a reproducible run) it also plays the ads as a player
// does: every test ad is watched to its end and closed with its close button, the consent form is
// agreed to, and it watches the rewarded videos the game offers on its way (the double reward of a
// won mission, the free-cash video, the crash continue, the hangar's video cash and, on every other
// visit short of cash, the one-visit unlock of the next helicopter, which it then flies). Each video
// is checked against what the screens promise: a completion pays once, what it pays is what the
// screens listening to it offered, and every reward the network granted was heard exactly once.
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Engine;
namespace ads {
class SimAdNetwork;
}
}  // namespace engine

namespace game {

struct CampaignOptions {
    int missions = 30;
    double frameSeconds = 1.0 / 60.0;
    /// The wall clock moves on a day after every this many missions (0: never).
    int missionsPerDay = 5;
    /// The network the run's ads play against (installed as the run's SDK); null: no ads.
    const engine::ads::SimAdNetwork* ads = nullptr;
};

struct CampaignMission {
    int mode = 0, level = 0, helicopter = 0;
    bool won = false;
    /// After the mission: the spendable balance, the level's stored stars, the rank.
    int cash = 0, stars = 0, rank = 0;
};

struct CampaignSummary {
    int missions = 0, won = 0;
    /// Unlocked levels of modes 1 to 3, read from the store.
    std::vector<int> unlocked;
    int helicoptersOwned = 0, helicoptersBought = 0, upgradesMade = 0;
    /// Days the wall clock moved on; daily bonuses and timed free cash taken when offered.
    int days = 0, dailyBonuses = 0, freeCash = 0;
    int rank = 0, cash = 0;
    /// The ads, when the campaign played with them.
    struct Ads {
        /// What the network saw: requests, no-fills, shows asked for, shows that failed to open,
        /// rewards granted and refused (closed early or not earned).
        int requests = 0, noFills = 0, showsAsked = 0, openFailures = 0, rewardsEarned = 0,
            rewardsRefused = 0;
        /// Full-screen ads that opened, and those the campaign closed with the close button.
        int shown = 0, closed = 0;
        /// Rewarded videos asked for by offer, and those with nothing ready to show.
        int videosAsked = 0, videosUnavailable = 0;
        int doubleRewards = 0, freeCashVideos = 0, crashContinues = 0, hangarCashVideos = 0,
            sessionUnlocks = 0;
        /// Completion events heard, rewards screens paid, and the cash they paid against the cash
        /// the offers promised for those completions (both balances together).
        int completions = 0, rewardsPaid = 0;
        long long cashPaid = 0, cashPromised = 0;
    };
    bool withAds = false;
    Ads ads;
    /// What went wrong on the way (a button that could not be pressed, a scene that did not load,
    /// the runner's own count disagreeing with the store); empty when nothing did.
    std::vector<std::string> faults;
};

/// Plays the campaign; `report` receives each mission as it ends.
CampaignSummary PlayCampaign(engine::Engine& engine, const CampaignOptions& options,
                             const std::function<void(const CampaignMission&)>& report);

}  // namespace game
