/*
 * Gives the hangar screens one common view of a helicopter's three upgrade tracks. TracksOf
 * gathers each track's key prefix, prices, indicators, price label and plus button from the
 * record, so callers can loop over tracks or pick one by number. StoredUpgradeLevel supplies the
 * level that indexes the prices, and LightIndicators draws it.
 */
#include "game/menus/VehicleUpgrade.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/core/Constants.h"
#include "game/core/PrefKeys.h"

namespace game {

namespace {

constexpr engine::Color kGreen{0, 1, 0, 1};

}  // namespace

// The order speed, rotate speed, height is relied on by the cached keys in VehicleSelection and
// the track numbers in VehicleStatsManager.
std::array<UpgradeTrack, 3> TracksOf(const VehicleUpgrade& r) {
    return {UpgradeTrack{Constants::speedUpgradePref, r.requireSpeedUpgradeCash, r.vehicleSpeedButtons,
                         r.vehicleSpeedPrice, r.gameCarData.vehicleSpeedPlusButton},
            UpgradeTrack{Constants::rotateSpeedUpgradePref, r.requireRotateSpeedUpgradeCash,
                         r.vehicleRotateSpeedButtons, r.vehicleRotateSpeedPrice,
                         r.gameCarData.vehicleRotateSpeedPlusButton},
            UpgradeTrack{Constants::heightUpgradePref, r.requireHeightUpgradeCash, r.vehicleHeightButtons,
                         r.vehicleHeightPrice, r.gameCarData.vehicleHeightPlusButton}};
}

int StoredUpgradeLevel(const std::string& prefix, int helicopter) {
    return StoredUpgradeLevel(keys::Upgrade(prefix, helicopter));
}

int StoredUpgradeLevel(const std::string& key) {
    const int stored = engine::Engine::Current().prefs().GetInt(key);
    // Callers use the level as an index into the prices, so a damaged value must not get through:
    // -1 becomes 0 and 9 becomes 4. The store itself is left unchanged.
    const int level = std::clamp(stored, 0, VehicleUpgrade::kMaxLevel);
    if (level != stored)
        engine::Log().warn("hangar: stored {} = {} is outside 0..4; using {}", key, stored, level);
    return level;
}

// Lights the first count buttons and leaves the rest as they are. A count above the list size is
// cut down, and empty slots are skipped.
void LightIndicators(const std::vector<engine::Button*>& indicators, int count) {
    const int n = std::min(count, static_cast<int>(indicators.size()));
    for (int k = 0; k < n; ++k) {
        engine::Button* b = indicators[k];
        if (!b) continue;
        b->interactable = true;
        if (auto* image = b->gameObject().GetComponent<engine::Image>()) image->color = kGreen;
    }
}

// The indicator lists and price labels named here are the ones TracksOf groups by track.
void VehicleUpgrade::Describe(engine::ClassBuilder<VehicleUpgrade>& c) {
    c.Field("requireLevelToUpgrade", &VehicleUpgrade::requireLevelToUpgrade)
        .Field("vehicleSpeedButtons", &VehicleUpgrade::vehicleSpeedButtons)
        .Field("vehicleRotateSpeedButtons", &VehicleUpgrade::vehicleRotateSpeedButtons)
        .Field("vehicleHeightButtons", &VehicleUpgrade::vehicleHeightButtons)
        .Field("vehicleSpeedPrice", &VehicleUpgrade::vehicleSpeedPrice)
        .Field("vehicleRotateSpeedPrice", &VehicleUpgrade::vehicleRotateSpeedPrice)
        .Field("vehicleHeightPrice", &VehicleUpgrade::vehicleHeightPrice);
}

AIRLIFT_REGISTER(VehicleUpgrade);

}  // namespace game
