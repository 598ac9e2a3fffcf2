/*
 * Carries out one upgrade step for the helicopter at VehicleSelection::Counter. The three public
 * upgrade methods pass a track number to Upgrade, which reads the level from the store, runs its
 * checks, then writes the new level, charges the cash and redraws the indicators and price. Each
 * outcome panel hides the model, and the Hide methods bring it back. The hangar shares the result
 * through the store and the score label.
 */
#include "game/menus/VehicleStatsManager.h"

#include "engine/store/PreferenceStore.h"
#include "engine/ui/Graphic.h"
#include "game/core/Constants.h"
#include "game/core/PrefKeys.h"
#include "game/menus/VehicleSelection.h"
#include "game/menus/VehicleUpgrade.h"
#include "game/mission/Switch.h"
#include "game/mission/XPs.h"

namespace game {

namespace {

// Positions in the array returned by TracksOf; the two orders must stay the same.
constexpr int kSpeed = 0, kRotateSpeed = 1, kHeight = 2;

}  // namespace

void VehicleStatsManager::Start() {
    levelRank = engine().FindObjectOfType<XPs>(true);
    vehicleSelection = engine().FindObjectOfType<VehicleSelection>(true);
}

void VehicleStatsManager::UpgradeSpeed() {
    Upgrade(kSpeed);
}

void VehicleStatsManager::UpgradeRotateSpeed() {
    Upgrade(kRotateSpeed);
}

void VehicleStatsManager::UpgradeHeight() {
    Upgrade(kHeight);
}

// t must be 0, 1 or 2, since it indexes the track array unchecked. A bad Counter, an empty slot or
// a model without a record ends the call with nothing changed.
void VehicleStatsManager::Upgrade(int t) {
    const int n = VehicleSelection::Counter;
    if (n < 0 || n >= static_cast<int>(gameHelicopters.size()) || !gameHelicopters[n]) return;
    const auto* record = gameHelicopters[n]->GetComponent<VehicleUpgrade>();
    if (!record) return;
    const UpgradeTrack track = TracksOf(*record)[t];
    const int level = StoredUpgradeLevel(track.prefix, n);
    // The step costs the price the screen shows and the check uses: the entry at the current level.
    const int price = track.prices[level];
    if (Constants::GetTotalScore() < price) {
        SetActive(noCashPanel, true);
        ShowModel(false);
        return;
    }
    // Without an XPs object in the scene, the rank comes from the stored level, or from its
    // default if none was saved.
    const int rank =
        levelRank ? levelRank->LevelNo() : engine().prefs().GetInt(keys::XPLevel, keys::DefaultXPLevel);
    if (rank < record->requireLevelToUpgrade) {
        SetActive(noLevelPanel, true);
        if (noLevelText)
            noLevelText->text = "You Need Level " + std::to_string(record->requireLevelToUpgrade) +
                                " To Upgrade This Helicopter";
        ShowModel(false);
        return;
    }
    // Also keeps level + 1 inside the price table for the lines below.
    if (level >= VehicleUpgrade::kMaxLevel) return;
    // Going from level 3, this stores 4, lights four indicators, charges prices[3] and then shows
    // prices[4]. The price was read before the write, so the charge is still the one the player
    // saw.
    engine().prefs().SetInt(keys::Upgrade(track.prefix, n), level + 1);
    LightIndicators(track.indicators, level + 1);
    Constants::ConsumeTotalScore(price);
    if (vehicleSelection && vehicleSelection->totalScore)
        vehicleSelection->totalScore->text = std::to_string(Constants::GetTotalScore());
    if (track.price) track.price->text = std::to_string(track.prices[level + 1]);
    ShowUpgradeSuccessPanel();
}

// Uses this screen's own list with the hangar's Counter, so gameHelicopters must be in the same
// order as vehicleList.
void VehicleStatsManager::ShowModel(bool on) const {
    const int n = VehicleSelection::Counter;
    if (n >= 0 && n < static_cast<int>(gameHelicopters.size())) SetActive(gameHelicopters[n], on);
}

void VehicleStatsManager::ShowUpgradeSuccessPanel() {
    SetActive(upgradeSuccessPanel, true);
    ShowModel(false);
}

void VehicleStatsManager::HideUpgradePanel() {
    SetActive(upgradeSuccessPanel, false);
    ShowModel(true);
}

void VehicleStatsManager::HideLevelPanel() {
    SetActive(noLevelPanel, false);
    ShowModel(true);
}

// The two State entries are the pointers Start looks up, so the scene does not supply them.
void VehicleStatsManager::Describe(engine::ClassBuilder<VehicleStatsManager>& c) {
    using engine::FieldKind;
    using M = VehicleStatsManager;
    c.Field("gameHelicopters", &M::gameHelicopters)
        .Field("noCashPanel", &M::noCashPanel)
        .Field("noLevelPanel", &M::noLevelPanel)
        .Field("noLevelText", &M::noLevelText)
        .Field("upgradeSuccessPanel", &M::upgradeSuccessPanel)
        .Field("levelRank", &M::levelRank, FieldKind::State)
        .Field("vehicleSelection", &M::vehicleSelection, FieldKind::State)
        .Op("UpgradeSpeed", &M::UpgradeSpeed)
        .Op("UpgradeRotateSpeed", &M::UpgradeRotateSpeed)
        .Op("UpgradeHeight", &M::UpgradeHeight)
        .Op("ShowUpgradeSuccessPanel", &M::ShowUpgradeSuccessPanel)
        .Op("HideUpgradePanel", &M::HideUpgradePanel)
        .Op("HideLevelPanel", &M::HideLevelPanel);
}

AIRLIFT_REGISTER(VehicleStatsManager);

}  // namespace game
