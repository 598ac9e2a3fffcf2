/*
 * Turns the menu's choices into a playable scene. Awake picks the helicopter from the store and
 * the level from UIController's static selection, then dresses sky, sun and terrain for that
 * level. Start writes the upgrade values into the HelicopterController of the helicopter at
 * CarIndex, so it depends on EnableHelicopter having run. A choice outside the lists is replaced
 * rather than refused, and a scene with no helicopter or level at all is only logged.
 */
#include "game/mission/LevelManager.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/render/Light.h"
#include "engine/render/Skybox.h"
#include "engine/store/PreferenceStore.h"
#include "game/core/Constants.h"
#include "game/core/PrefKeys.h"
#include "game/core/StoredValues.h"
#include "game/core/UIController.h"
#include "game/flight/FollowTargetCamera_.h"
#include "game/flight/HelicopterController.h"
#include "game/menus/VehicleSelection.h"
#include "game/mission/Level.h"

namespace game {

namespace {

constexpr int kModes = 3;
constexpr int kLevelsPerMode = 20;
constexpr int kLevelsPerModeBlock = 10;

/// Highest upgrade level the hangar sells.
constexpr int kTopUpgrade = 4;
/// Flight-model values of upgrade levels 1, 2 and 3.
using UpgradeTable = std::array<float, 3>;
// Entry 0 belongs to upgrade level 1, so a level is used as an index only after subtracting one.
constexpr UpgradeTable kSpeedValues{10.f, 11.f, 12.f};
constexpr UpgradeTable kRotateSpeedValues{3.7f, 3.9f, 4.0f};
constexpr UpgradeTable kHeightValues{37.f, 39.f, 40.f};

/// Texture set of levels 1 to 19; set 0 goes with a dark sun, the others with half intensity.
constexpr std::array<int, 19> kTextureSetOfLevel{0, 1, 2, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2};
constexpr float kSunOfSet[3] = {0.f, 0.5f, 0.5f};

/// Gives a shared material texture `set` of its list.
void ApplyTexture(const engine::MaterialPtr& material, const std::vector<std::string>& textures, int set,
                  std::string_view what) {
    if (!material) return;
    if (set >= static_cast<int>(textures.size())) {
        engine::Log().warn("LevelManager: no {} texture set {}; the {} keeps its texture", what, set, what);
        return;
    }
    material->SetTexture(textures[set]);
}

/// Writes the table's value for the stored upgrade level of the hangar's helicopter into field.
void ApplyUpgrade(const std::string& prefix, const UpgradeTable& values, float& field) {
    // With a stored level of 2 for speed, entry 1 puts 11 into the field. Levels 0 and 4 fall
    // outside the table, and the field keeps the value it had.
    const int level = StoredInt(keys::Upgrade(prefix, VehicleSelection::Counter), 0, 0, kTopUpgrade);
    if (level >= 1 && level <= static_cast<int>(values.size())) field = values[level - 1];
}

// Returns null for an index outside the list, an empty slot or an object with no flight model, so
// each caller tests the result once.
HelicopterController* FlightModelOf(const engine::ObjectList& cars, int index) {
    if (index < 0 || index >= static_cast<int>(cars.size()) || !cars[index]) return nullptr;
    return cars[index]->GetComponent<HelicopterController>();
}

}  // namespace

// EnableLevel has to come before DressScenery: it may reset SelectedLevel to 1, and the scenery
// must match the level that is really played.
void LevelManager::Awake() {
    EnableHelicopter();
    EnableLevel();
    DressScenery(UIController::SelectedLevel);
}

void LevelManager::EnableHelicopter() {
    int i = engine().prefs().GetInt(keys::SelectedVehicle);
    if (i < 0 || i >= static_cast<int>(CarsList.size()) || !CarsList[i]) {
        if (FirstWarningAbout(keys::SelectedVehicle))
            engine::Log().warn(
                "LevelManager: stored helicopter {} is not in the list of {}; flying helicopter 0", i,
                CarsList.size());
        i = 0;
    }
    // Falling back to 0 does not prove that a helicopter exists, so the slot is tested again
    // below. The index is stored first and stays 0 in a scene without one.
    CarIndex = i;
    if (CarsList.empty() || !CarsList[i]) {
        engine::Log().error("LevelManager: the scene has no helicopter");
        return;
    }
    CarsList[i]->SetActive(true);
    // At creation the objects after this one in the scene are not switched on yet: look at all of them.
    if (auto* camera = engine().FindObjectOfType<FollowTargetCamera_>(true)) camera->Target = CarsList[i];
}

void LevelManager::EnableLevel() {
    auto levelAt = [this](int index) -> Level* {
        if (index < 0 || index >= static_cast<int>(LevelList.size()) || !LevelList[index]) return nullptr;
        return LevelList[index]->GetComponent<Level>();
    };
    const int m = UIController::SelectedMissionMode;
    const int l = UIController::SelectedLevel;
    // Mode 2, level 3 gives (2 - 1) x 10 + 3 - 1 = 12. The index may be out of range at this
    // point; mode and level are checked on the next line and the list bounds in levelAt.
    int index = (m - 1) * kLevelsPerModeBlock + l - 1;
    Level* level = m >= 1 && m <= kModes && l >= 1 && l <= kLevelsPerMode ? levelAt(index) : nullptr;
    if (!level) {
        engine::Log().warn(
            "LevelManager: mode {} level {} is not in the list of {} levels; playing level 1 of mode 1", m, l,
            LevelList.size());
        // The selection itself is rewritten, so later readers of it see the level being played.
        UIController::SelectedMissionMode = 1;
        UIController::SelectedLevel = 1;
        index = 0;
        level = levelAt(index);
    }
    if (!level) {
        engine::Log().error("LevelManager: the scene has no level");
        return;
    }
    LevelList[index]->SetActive(true);
    currlevel = level;
}

void LevelManager::DressScenery(int l) {
    // The table has 19 entries, so level 20 returns here.
    if (l < 1 || l > static_cast<int>(kTextureSetOfLevel.size())) return;
    const size_t entry = static_cast<size_t>(l - 1);
    if (mainCamSkybox && entry < skyList.size()) mainCamSkybox->material = skyList[entry];
    const int set = kTextureSetOfLevel[entry];
    if (directionalLight) {
        // Each list is checked on its own, as the colours may be shorter than the skies. Level 5
        // is entry 4, which is texture set 0 and an intensity of 0; level 6 gets set 1 and 0.5.
        if (entry < lightColorList.size()) directionalLight->color = lightColorList[entry];
        directionalLight->intensity = kSunOfSet[set];
    }
    ApplyTexture(mountain_mat, mountain, set, "mountain");
    ApplyTexture(ground_mat, ground, set, "ground");
    ApplyTexture(tree_mat, tree, set, "tree");
}

void LevelManager::Start() {
    EnableSpeed();
    EnableRotateSpeed();
    EnableHeight();
}

void LevelManager::EnableSpeed() {
    if (auto* hc = FlightModelOf(CarsList, CarIndex))
        ApplyUpgrade(Constants::speedUpgradePref, kSpeedValues, hc->ForwardForce);
}

void LevelManager::EnableRotateSpeed() {
    if (auto* hc = FlightModelOf(CarsList, CarIndex))
        ApplyUpgrade(Constants::rotateSpeedUpgradePref, kRotateSpeedValues, hc->TurnForce);
}

void LevelManager::EnableHeight() {
    if (auto* hc = FlightModelOf(CarsList, CarIndex))
        ApplyUpgrade(Constants::heightUpgradePref, kHeightValues, hc->EffectiveHeight);
}

void LevelManager::Describe(engine::ClassBuilder<LevelManager>& c) {
    using engine::FieldKind;
    c.Field("CarsList", &LevelManager::CarsList)
        .Field("LevelList", &LevelManager::LevelList)
        .Field("mountain", &LevelManager::mountain)
        .Field("ground", &LevelManager::ground)
        .Field("tree", &LevelManager::tree)
        .Field("mainCamSkybox", &LevelManager::mainCamSkybox)
        .Field("directionalLight", &LevelManager::directionalLight)
        .Field("currlevel", &LevelManager::currlevel, FieldKind::State)
        .Field("CarIndex", &LevelManager::CarIndex, FieldKind::State)
        .Op("EnableSpeed", &LevelManager::EnableSpeed)
        .Op("EnableRotateSpeed", &LevelManager::EnableRotateSpeed)
        .Op("EnableHeight", &LevelManager::EnableHeight);
}

AIRLIFT_REGISTER(LevelManager);

}  // namespace game
