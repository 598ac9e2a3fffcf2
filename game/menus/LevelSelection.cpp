/*
 * Reads and writes the unlock count and stars of each mission mode in the preference store, and
 * draws the level screen from them. The static functions take mode, level and star result from the
 * shared UIController selection, so that has to be in place before they are called. On the screen,
 * Start makes sure the mode has a count and redraws; a level button then puts its number into
 * UIController::SelectedLevel and reveals the play button, which loads the mission scene. Missing
 * scene objects are skipped by the null checks.
 */
#include "game/menus/LevelSelection.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "game/ads/AdsManager.h"
#include "game/audio/SoundController.h"
#include "game/core/Names.h"
#include "game/core/PrefKeys.h"
#include "game/core/StoredValues.h"
#include "game/core/UIController.h"
#include "game/mission/Switch.h"

namespace game {

namespace {

// Also the length of Stars::totalStar, which the star loop indexes up to this bound; the two must
// change together.
constexpr int kMaxStars = 3;
constexpr float kPickedScale = 1.2f;
constexpr float kBackDelay = 0.1f;
constexpr const char* kMissionScene = names::scenes::GamePlay.data();

engine::PreferenceStore& Prefs() {
    return engine::Engine::Current().prefs();
}

// Turns an index outside the list into null, so a scene with fewer than 20 entries is drawn as far
// as it goes. LevelsClick(0) would look up index -1 and get null as well.
template <class List>
auto* At(const List& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[i] : nullptr;
}

void SetInteractable(engine::GameObject* obj, bool on) {
    if (!obj) return;
    if (auto* b = obj->GetComponent<engine::Button>()) b->interactable = on;
}

}  // namespace

int LevelSelection::GetTotalUnlockLevels() {
    return StoredInt(keys::MissionMode(UIController::SelectedMissionMode), 0, 0, kLevels);
}

void LevelSelection::SetTotalUnlockLevels() {
    // Level 1 is open before the level screen has ever written the count: the first run's mission,
    // started from the splash, unlocks level 2 like any other win of the highest open level.
    const int unlocked = std::max(GetTotalUnlockLevels(), 1);
    // Winning level 3 with 3 open stores 4; replaying level 2 then changes nothing, since 2 is not
    // the highest open level. Level 20 fails the first test, so the count stops at 20.
    if (UIController::SelectedLevel < kLevels && UIController::SelectedLevel == unlocked)
        Prefs().SetInt(keys::MissionMode(UIController::SelectedMissionMode), unlocked + 1);
}

int LevelSelection::GetTotalStarsInEachLevel(int levelno) {
    return StoredInt(keys::MissionModeStars(UIController::SelectedMissionMode, levelno), 0, 0, kMaxStars);
}

void LevelSelection::SetTotalStarsInEachLevel(int newVal) {
    const int stored = GetTotalStarsInEachLevel(UIController::SelectedLevel);
    // A replay that does not beat the stored stars writes nothing. With 1 stored, a LevelStar of 2
    // and a newVal of 1, the level ends at 2.
    if (UIController::LevelStar <= stored) return;
    // The sum of stored and new stars, not the larger of the two.
    Prefs().SetInt(keys::MissionModeStars(UIController::SelectedMissionMode, UIController::SelectedLevel),
                   std::min(stored + newVal, kMaxStars));
}

void LevelSelection::Start() {
    Initialize();
    CheckToUpdateLevelsUnlock();
    uiController = engine().FindObjectOfType<UIController>();
    soundController = engine().FindObjectOfType<SoundController>();
}

void LevelSelection::Initialize() {
    const std::string key = keys::MissionMode(UIController::SelectedMissionMode);
    if (!Prefs().HasKey(key)) Prefs().SetInt(key, 1);
}

// Locks the whole list first and then opens the unlocked part, so a redraw after a change of mode
// leaves no entry open from the previous one. A count of 3 opens list entries 0 to 2.
void LevelSelection::CheckToUpdateLevelsUnlock() {
    Initialize();
    for (int i = 0; i < kLevels; ++i) {
        SetInteractable(At(levelList, i), false);
        SetActive(At(backImages, i), true);
    }
    int unlocked = GetTotalUnlockLevels();
    if (unlocked < 1 || unlocked > kLevels) {
        engine::Log().warn("level screen: stored unlock count {} of mode {} is outside 1..{}; showing {}",
                           unlocked, UIController::SelectedMissionMode, kLevels,
                           std::clamp(unlocked, 1, kLevels));
        // A count of 0 is drawn as one open level; the clamp affects this drawing alone and does
        // not rewrite the stored value.
        unlocked = std::clamp(unlocked, 1, kLevels);
    }
    DisableAllStars();
    for (int k = 1; k <= unlocked; ++k) {
        SetInteractable(At(levelList, k - 1), true);
        SetActive(At(backImages, k - 1), false);
        // The star table may be shorter than the button list; the level is still unlocked, just
        // drawn without stars.
        if (k > static_cast<int>(levelwiseStars.size())) continue;
        const int stars = std::clamp(GetTotalStarsInEachLevel(k), 0, kMaxStars);
        for (int s = 0; s < stars; ++s) SetActive(levelwiseStars[k - 1].totalStar[s], true);
    }
}

// Every entry's marks: clearing only the first ten would leave another mode's stars on 11 to 20.
void LevelSelection::DisableAllStars() {
    for (const Stars& entry : levelwiseStars)
        for (engine::GameObject* star : entry.totalStar) SetActive(star, false);
}

void LevelSelection::LevelsClick(int val) {
    LevelObjectiveDescription(val);
    UIController::SelectedLevel = val;
    SetActive(playBtn, true);
    SetActive(bG, true);
    ButtonSound();
    // The entries go back to normal size before the picked one grows, so a second pick does not
    // leave two enlarged.
    for (engine::GameObject* entry : levelList)
        if (entry) entry->transform().SetLocalScale(engine::Vec3(1));
    if (auto* picked = At(levelList, val - 1)) picked->transform().SetLocalScale(engine::Vec3(kPickedScale));
}

// Every level has four tasks in every mode; the objectives panel only ever hides.
void LevelSelection::LevelObjectiveDescription(int /*val*/) {
    for (engine::GameObject* obj : totalObjectivesList) SetActive(obj, false);
}

void LevelSelection::PlayBtnClicked() {
    ButtonSound();
    if (AdsManager::Instance) AdsManager::Instance->ShowAdmobInterstitial();
    engine().LoadScene(kMissionScene);
}

void LevelSelection::BackBtnClicked() {
    StartRoutine(WaitForDelay(0));
    SetActive(playBtn, false);
    ButtonSound();
}

// Hides the objectives 0.1 s after the back press; a val other than 0 waits and then does nothing.
engine::Routine LevelSelection::WaitForDelay(int val) {
    co_await engine::Seconds(kBackDelay);
    if (val == 0)
        for (engine::GameObject* obj : totalObjectivesList) SetActive(obj, false);
}

void LevelSelection::ButtonSound() {
    if (soundController) soundController->ButtonSoundPlay();
}

void LevelSelection::Describe(engine::ClassBuilder<LevelSelection>& c) {
    using engine::FieldKind;
    c.StaticOp("GetTotalUnlockLevels", &GetTotalUnlockLevels)
        .StaticOp("SetTotalUnlockLevels", &SetTotalUnlockLevels)
        .StaticOp("GetTotalStarsInEachLevel", &GetTotalStarsInEachLevel)
        .StaticOp("SetTotalStarsInEachLevel", &SetTotalStarsInEachLevel)
        .Field("levelList", &LevelSelection::levelList)
        .Field("backImages", &LevelSelection::backImages)
        .Field("playBtn", &LevelSelection::playBtn)
        .Field("bG", &LevelSelection::bG)
        .Field("totalObjectivesList", &LevelSelection::totalObjectivesList)
        .Field("uiController", &LevelSelection::uiController, FieldKind::State)
        .Field("soundController", &LevelSelection::soundController, FieldKind::State)
        .Op("CheckToUpdateLevelsUnlock", &LevelSelection::CheckToUpdateLevelsUnlock)
        .Op("LevelsClick", &LevelSelection::LevelsClick)
        .Op("PlayBtnClicked", &LevelSelection::PlayBtnClicked)
        .Op("BackBtnClicked", &LevelSelection::BackBtnClicked);
}

AIRLIFT_REGISTER(LevelSelection);

}  // namespace game
