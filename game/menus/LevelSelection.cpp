#include "game/menus/LevelSelection.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/store/PreferenceStore.h"
#include "game/core/PrefKeys.h"
#include "game/core/StoredValues.h"
#include "game/core/UIController.h"

namespace game {

namespace {

constexpr int kLevelsPerMode = 20;
constexpr int kMaxStars = 3;

engine::PreferenceStore& Prefs() {
    return engine::Engine::Current().prefs();
}

}  // namespace

int LevelSelection::GetTotalUnlockLevels() {
    return StoredInt(keys::MissionMode(UIController::SelectedMissionMode), 0, 0, kLevelsPerMode);
}

void LevelSelection::SetTotalUnlockLevels() {
    const int unlocked = GetTotalUnlockLevels();
    if (UIController::SelectedLevel < kLevelsPerMode && UIController::SelectedLevel == unlocked)
        Prefs().SetInt(keys::MissionMode(UIController::SelectedMissionMode), unlocked + 1);
}

int LevelSelection::GetTotalStarsInEachLevel(int levelno) {
    return StoredInt(keys::MissionModeStars(UIController::SelectedMissionMode, levelno), 0, 0, kMaxStars);
}

void LevelSelection::SetTotalStarsInEachLevel(int newVal) {
    const int stored = GetTotalStarsInEachLevel(UIController::SelectedLevel);
    if (UIController::LevelStar <= stored) return;
    // The sum of stored and new stars, not the larger of the two.
    Prefs().SetInt(keys::MissionModeStars(UIController::SelectedMissionMode, UIController::SelectedLevel),
                   std::min(stored + newVal, kMaxStars));
}

void LevelSelection::Describe(engine::ClassBuilder<LevelSelection>& c) {
    c.StaticOp("GetTotalUnlockLevels", &GetTotalUnlockLevels)
        .StaticOp("SetTotalUnlockLevels", &SetTotalUnlockLevels)
        .StaticOp("GetTotalStarsInEachLevel", &GetTotalStarsInEachLevel)
        .StaticOp("SetTotalStarsInEachLevel", &SetTotalStarsInEachLevel);
}

AIRLIFT_REGISTER(LevelSelection);

}  // namespace game
