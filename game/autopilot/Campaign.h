#pragma once
// A whole campaign played as a player would, through the real scenes and by pressing the real
// buttons (their click bindings, the handlers a click reaches): the splash, the first mission, then
// menu, hangar and mission again and again. In the menu it buys the next helicopter when it can pay
// for it, otherwise a first or second step up a track of the helicopter it flies, picks that
// helicopter, and starts the highest unlocked level of the lowest unfinished mode; the autopilot
// flies. It takes the daily bonus and the free cash whenever the menu offers them, and every few
// missions the wall clock moves on a day, so the bonuses come round again. The engine comes set up with the
// game's scenes, a physics world and a store (fresh or not).
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace game {

struct CampaignOptions {
    int missions = 30;
    double frameSeconds = 1.0 / 60.0;
    /// The wall clock moves on a day after every this many missions (0: never).
    int missionsPerDay = 5;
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
    /// What went wrong on the way (a button that could not be pressed, a scene that did not load,
    /// the runner's own count disagreeing with the store); empty when nothing did.
    std::vector<std::string> faults;
};

/// Plays the campaign; `report` receives each mission as it ends.
CampaignSummary PlayCampaign(engine::Engine& engine, const CampaignOptions& options,
                             const std::function<void(const CampaignMission&)>& report);

}  // namespace game
