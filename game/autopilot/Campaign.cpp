#include "game/autopilot/Campaign.h"

#include <chrono>

#include "engine/core/Engine.h"
#include "engine/core/RunState.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/UISystem.h"
#include "game/autopilot/Pilot.h"
#include "game/core/Constants.h"
#include "game/core/PrefKeys.h"
#include "game/core/UIController.h"
#include "game/menus/LevelSelection.h"
#include "game/menus/VehicleSelection.h"
#include "game/menus/VehicleUpgrade.h"
#include "game/mission/Level.h"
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
constexpr const char* kTrackButtons[] = {"SpeedPlus", "RotatePlus", "HeightPlus"};

class Player {
  public:
    Player(engine::Engine& engine, const CampaignOptions& options, CampaignSummary& summary)
        : eng_(engine), options_(options), summary_(summary) {}

    /// Clicks the button of that name as a touch at its centre does.
    bool Press(const std::string& name) {
        engine::GameObject* obj = eng_.Find(name);
        std::string why = "not shown";
        if (!obj || !eng_.ui().Click(*obj, &why)) {
            summary_.faults.push_back("cannot press '" + name + "' in " + eng_.activeScene().name() + ": " +
                                      why);
            return false;
        }
        return true;
    }
    bool Click(engine::GameObject& obj) {
        std::string why;
        if (eng_.ui().Click(obj, &why)) return true;
        summary_.faults.push_back("cannot press '" + obj.name + "' in " + eng_.activeScene().name() + ": " +
                                  why);
        return false;
    }
    bool Shown(const std::string& name) const {
        const engine::GameObject* obj = eng_.Find(name);
        return obj && obj->activeInHierarchy();
    }
    void Run(double seconds) {
        for (double t = 0; t < seconds; t += options_.frameSeconds) eng_.RunFrame(options_.frameSeconds);
    }
    bool WaitForScene(const char* scene) {
        for (double t = 0; t < kLoadSeconds; t += options_.frameSeconds) {
            if (eng_.activeScene().name() == scene) return true;
            eng_.RunFrame(options_.frameSeconds);
        }
        summary_.faults.push_back(std::string("scene '") + scene + "' did not load");
        return false;
    }
    engine::PreferenceStore& prefs() { return eng_.prefs(); }
    engine::Engine& engine() { return eng_; }
    const CampaignOptions& options() const { return options_; }

  private:
    engine::Engine& eng_;
    const CampaignOptions& options_;
    CampaignSummary& summary_;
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

/// The daily bonus opens by itself on a due day: take the day it offers, then close the panel.
void TakeDailyBonus(Player& p, CampaignSummary& summary) {
    engine::GameObject* panel = p.engine().Find("DailyBonus");
    if (!panel || !panel->activeInHierarchy()) return;
    const int cash = Constants::GetTotalCash();
    const std::string day = "Day" + std::to_string(p.prefs().GetInt(keys::CurrentGiftCollected) + 1);
    engine::Transform* button = panel->transform().Find(day);
    const auto* clickable = button ? button->gameObject().GetComponent<engine::Button>() : nullptr;
    if (clickable && clickable->interactable && p.Click(button->gameObject()) &&
        Constants::GetTotalCash() > cash)
        ++summary.dailyBonuses;
    if (engine::Transform* close = panel->transform().Find("CloseBtn")) p.Click(close->gameObject());
}

/// Opens the free-cash popup, collects the timed cash when it is due, and closes the popup again.
void TakeFreeCash(Player& p, CampaignSummary& summary) {
    if (!p.Press("FreeCashBtn")) return;
    p.Run(p.options().frameSeconds);
    auto* popup = p.engine().FindObjectOfType<FreeCashPanel>();
    if (!popup) return;
    engine::Transform& root = popup->gameObject().transform();
    auto click = [&](const char* path) {
        if (engine::Transform* t = root.Find(path)) return p.Click(t->gameObject());
        return false;
    };
    const int cash = Constants::GetTotalCash();
    if (popup->canCollectReward && click("MainPanel/CollectBtn")) {
        if (Constants::GetTotalCash() > cash) ++summary.freeCash;
        click("TimerRewardPanel_No_Timer/CloseBtn");
    }
    click("MainPanel/CloseBtn");
    p.Run(p.options().frameSeconds);  // the popup goes at the end of the frame
}

/// In the hangar: buy the next helicopter when affordable, else one step up the flown one; returns
/// the index to fly.
int Shop(Player& p, CampaignSummary& summary) {
    if (!p.Press("HangarBtn")) return 0;
    p.Run(p.options().frameSeconds);
    auto* hangar = p.engine().FindObjectOfType<VehicleSelection>();
    const int count = hangar ? static_cast<int>(hangar->vehicleList.size()) : 0;
    int best = 0;
    for (int i = 0; i < count; ++i)
        if (p.prefs().GetInt(keys::Vehicle(i)) != 0) best = i;
    const int next = best + 1;
    if (next < count && Constants::GetTotalScore() >= hangar->helicopterPrices[next]) {
        p.Press("Thumb_" + std::to_string(next));
        p.Run(p.options().frameSeconds);
        if (p.Press("BuyBtn") && p.prefs().GetInt(keys::Vehicle(next)) != 0) {
            ++summary.helicoptersBought;
            best = next;
            p.Press("SuccessOkBtn");
        }
    } else {
        p.Press("Thumb_" + std::to_string(best));
        p.Run(p.options().frameSeconds);
        const VehicleUpgrade* record = hangar ? hangar->ShownRecord() : nullptr;
        const int rank = p.prefs().GetInt(keys::XPLevel, keys::DefaultXPLevel);
        for (int t = 0; record && t < 3; ++t) {
            const UpgradeTrack track = TracksOf(*record)[t];
            const int level = StoredUpgradeLevel(track.prefix, best);
            if (level >= kUpgradeGoal || rank < record->requireLevelToUpgrade ||
                Constants::GetTotalScore() < track.prices[level])
                continue;
            if (p.Press(kTrackButtons[t]) && StoredUpgradeLevel(track.prefix, best) == level + 1) {
                ++summary.upgradesMade;
                p.Press("UpgradeOkBtn");
            }
            break;
        }
    }
    p.Press("Thumb_" + std::to_string(best));
    p.Run(p.options().frameSeconds);
    p.Press("ContinueBtn");
    return best;
}

/// Flies the loaded mission with the autopilot until a result screen shows or time runs out.
bool Fly(Player& p) {
    auto* manager = p.engine().FindObjectOfType<LevelManager>();
    auto* hud = p.engine().FindObjectOfType<UIManager>();
    if (!manager || !manager->currlevel || !hud) return false;
    p.engine().CreateObject("Autopilot").AddComponent<Pilot>();
    const double giveUp = p.engine().time().time + manager->currlevel->time + kGraceSeconds;
    while (p.engine().time().time < giveUp) {
        if (hud->levelComplete && hud->levelComplete->activeInHierarchy()) {
            p.Run(0.1);  // the screen starts and pays
            return true;
        }
        if (hud->gameOver && hud->gameOver->activeInHierarchy()) return false;
        p.engine().RunFrame(p.options().frameSeconds);
    }
    return false;
}

}  // namespace

CampaignSummary PlayCampaign(engine::Engine& engine, const CampaignOptions& options,
                             const std::function<void(const CampaignMission&)>& report) {
    engine::RunState::ResetAll();
    CampaignSummary summary;
    Player p(engine, options, summary);
    engine.LoadSceneNow("Splash");
    p.Run(options.frameSeconds);
    p.Press("TapToStart");
    p.Run(options.frameSeconds);

    int expectedUnlocks[kModes + 1] = {0, 1, 0, 0};
    int flown = 0;
    for (int i = 0; i < options.missions && summary.faults.empty(); ++i) {
        int mode = 1, level = 1;
        if (engine.activeScene().name() == "MainMenu") {
            p.Run(kSettleSeconds);
            TakeDailyBonus(p, summary);
            TakeFreeCash(p, summary);
            flown = Shop(p, summary);
            std::tie(mode, level) = NextMission(p.prefs());
            // Continue from the hangar leads to the mode choice.
            p.Press("Mode" + std::to_string(mode) + "Btn");
            p.Run(options.frameSeconds);
            p.Press("Level_" + std::to_string(level));
            p.Press("PlayLevelBtn");
            if (!p.WaitForScene("GamePlay")) break;
        }
        CampaignMission m;
        m.mode = UIController::SelectedMissionMode;
        m.level = UIController::SelectedLevel;
        m.helicopter = engine.prefs().GetInt(keys::SelectedVehicle);
        if (m.helicopter != flown)
            summary.faults.push_back("flew helicopter " + std::to_string(m.helicopter) + ", picked " +
                                     std::to_string(flown));
        m.won = Fly(p);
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
        if (!p.Press(m.won ? "NextBtn" : "HomeBtn") || !p.WaitForScene("MainMenu")) break;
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
    return summary;
}

}  // namespace game
