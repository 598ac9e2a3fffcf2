/*
 * Settles a won mission. Start first counts the completion star, then opens the next level and
 * records the stars, and finally has UpdateUI add up and pay the bonus from the level's cash and
 * UIManager's static ring and star results. totalBonus keeps the paid sum, which GetDoubleReward
 * offers once more against a rewarded video; OnRewardedVideoCompleted then pays it.
 */
#include "game/mission/LevelCompleteUI.h"

#include <string>

#include "engine/audio/ClipFields.h"
#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"
#include "game/ads/AdmobAdsManager.h"
#include "game/ads/AdsManager.h"
#include "game/ads/RewardClaim.h"
#include "game/core/Constants.h"
#include "game/core/PrefKeys.h"
#include "game/core/UIController.h"
#include "game/menus/LevelSelection.h"
#include "game/mission/Level.h"
#include "game/mission/Switch.h"
#include "game/mission/UIManager.h"

namespace game {

namespace {

constexpr int kStarBonus = 50;
constexpr int kBonusPerRing = 5;
constexpr float kNoVideoSeconds = 2.f;

void ShowAmount(engine::Text* label, int amount) {
    if (label) label->text = std::to_string(amount);
}

}  // namespace

void LevelCompleteUI::OnEnable() {
    engine().time().timeScale = 1;
    if (UIManager::sessionCounter == 3) engine::Log().debug("level complete: third outcome of the run");
}

void LevelCompleteUI::Start() {
    BaseUI::Start();
    // This must come before the star comparison below, or the record would miss the star given
    // when isPlayerDieOnce is unset.
    if (!UIManager::isPlayerDieOnce) ++UIController::LevelStar;
    // The first run goes straight into a mission, before the level selection has ever written the
    // mode's count: level 1 is open all the same, so winning it unlocks level 2.
    const std::string unlocked = keys::MissionMode(UIController::SelectedMissionMode);
    if (!engine().prefs().HasKey(unlocked)) engine().prefs().SetInt(unlocked, 1);
    LevelSelection::SetTotalUnlockLevels();
    level = engine().FindObjectOfType<Level>();
    // Only a better count is written, so a replay with fewer stars keeps the earlier record.
    if (LevelSelection::GetTotalStarsInEachLevel(UIController::SelectedLevel) < UIController::LevelStar)
        LevelSelection::SetTotalStarsInEachLevel(UIController::LevelStar);
    UpdateUI();
    videos_.Listen(this, [this] { OnRewardedVideoCompleted(); });
}

void LevelCompleteUI::UpdateUI() {
    // Without a level the ring and star bonuses are still paid.
    levelBonus = level ? level->levelCash : 0;
    if (!level) engine::Log().error("LevelCompleteUI: no active level; the level bonus is 0");
    starBonus = UIManager::isStarCollect ? kStarBonus : 0;
    ringBonus = kBonusPerRing * UIManager::RingCrossingCounter;
    // With a level cash of 100, five rings and the star this is 100 + 25 + 50 = 175.
    totalBonus = levelBonus + ringBonus + starBonus;
    ShowAmount(levelBonus_lbl, levelBonus);
    ShowAmount(starCollectBonus_lbl, starBonus);
    ShowAmount(ringBonus_lbl, ringBonus);
    ShowAmount(totalBonus_lbl, totalBonus);
    Constants::SetTotalScore(totalBonus);
}

void LevelCompleteUI::GetDoubleReward() {
    if (!AdmobAdsManager::Instance) {
        // Without an ads manager no video can be asked for, so the player gets the notice instead.
        StartRoutine(ShowNoVideoLabel());
        return;
    }
    if (!AdsManager::Instance) return;
    // Registers this screen as the one asking before the video is shown, so its completion comes
    // back here.
    RewardClaim::Begin(this);
    AdsManager::Instance->ShowAdmobRewardedVideo();
}

void LevelCompleteUI::OnRewardedVideoCompleted() {
    Constants::SetTotalScore(totalBonus);
    // The label shows both payments together: a bonus of 175 reads 350. Hiding the button takes
    // the offer off the screen once it has paid.
    ShowAmount(totalBonus_lbl, 2 * totalBonus);
    SetActive(doubleBonusBtn, false);
}

// Runs as a routine, so the screen carries on during the two seconds between showing and hiding.
engine::Routine LevelCompleteUI::ShowNoVideoLabel() {
    SetActive(noVideoLabel, true);
    co_await engine::RealSeconds(kNoVideoSeconds);
    SetActive(noVideoLabel, false);
}

void LevelCompleteUI::NextPressed() {
    engine().time().timeScale = 1;
    Next();
}

void LevelCompleteUI::Describe(engine::ClassBuilder<LevelCompleteUI>& c) {
    using engine::FieldKind;
    c.Base<BaseUI>()
        .Field("levelBonus_lbl", &LevelCompleteUI::levelBonus_lbl)
        .Field("starCollectBonus_lbl", &LevelCompleteUI::starCollectBonus_lbl)
        .Field("ringBonus_lbl", &LevelCompleteUI::ringBonus_lbl)
        .Field("totalBonus_lbl", &LevelCompleteUI::totalBonus_lbl)
        .Field("doubleBonusBtn", &LevelCompleteUI::doubleBonusBtn)
        .Field("noVideoLabel", &LevelCompleteUI::noVideoLabel)
        .Field("scoreCounter_Clip", &LevelCompleteUI::scoreCounter_Clip)
        .Field("levelBonus", &LevelCompleteUI::levelBonus, FieldKind::State)
        .Field("starBonus", &LevelCompleteUI::starBonus, FieldKind::State)
        .Field("ringBonus", &LevelCompleteUI::ringBonus, FieldKind::State)
        .Field("totalBonus", &LevelCompleteUI::totalBonus, FieldKind::State)
        .Field("level", &LevelCompleteUI::level, FieldKind::State)
        .Op("GetDoubleReward", &LevelCompleteUI::GetDoubleReward)
        .Op("NextPressed", &LevelCompleteUI::NextPressed)
        .Op("OnRewardedVideoCompleted", &LevelCompleteUI::OnRewardedVideoCompleted);
}

AIRLIFT_REGISTER(LevelCompleteUI);

}  // namespace game
