/*
 * Keeps the menu's balance labels in step with the preference store and turns button presses into
 * sounds, popups, web pages and a reward video. Start looks up the level selection and the sound
 * controller in the scene; both may be missing, so each use tests for null. Update watches the
 * store's revision number and reads the cash again only after it has moved. The selection statics
 * belong to no single controller and go back to 1 through the run-state reset. Describe hands
 * fields and handlers to the engine by name.
 */
#include "game/core/UIController.h"

#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/RunState.h"
#include "engine/services/AppServices.h"
#include "engine/services/WebOpener.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Graphic.h"
#include "game/ads/AdmobAdsManager.h"
#include "game/ads/AdsManager.h"
#include "game/ads/RewardClaim.h"
#include "game/audio/SoundController.h"
#include "game/core/Constants.h"
#include "game/core/PrefKeys.h"
#include "game/menus/LevelSelection.h"
#include "game/mission/Switch.h"

namespace game {

int UIController::SelectedMissionMode = 1;
int UIController::SelectedLevel = 1;
int UIController::LevelStar = 1;

void UIController::ResetRunState() {
    SelectedMissionMode = 1;
    SelectedLevel = 1;
    LevelStar = 1;
}

void UIController::Start() {
    if (AdsManager::Instance && AdmobAdsManager::Instance) AdmobAdsManager::Instance->ShowBanner();
    engine::PreferenceStore& prefs = engine().prefs();
    prefs.SetInt(keys::VideoPlayCounter, 0);
    // Draws the cash at once. The first Update reads it again, but ShowNumber then finds the same
    // number and leaves the label alone.
    UpdateTotalCashUI();
    levelSelection = engine().FindObjectOfType<LevelSelection>(true);
    soundController = engine().FindObjectOfType<SoundController>();
    if (soundController) soundController->MenuMusicPlay();
    prefs.SetInt(keys::IsPlayerDieOnce, 0);
}

void UIController::OnEnable() {
    // soundController is null until Start has found it, so an enable before that plays nothing;
    // this is why Start makes the same call itself.
    if (soundController) soundController->MenuMusicPlay();
}

void UIController::Update() {
    // The cash follows the store; while nothing is written there is nothing to read again.
    const uint64_t revision = engine().prefs().revision();
    // Only the cash is refreshed from here; the score label changes when TotalScoreUIUpdate is
    // called.
    if (revision == shownRevision) return;
    shownRevision = revision;
    ShowNumber(totalCash, Constants::GetTotalCash(), shownCash);
}

void UIController::ShowNumber(engine::Text* label, int value, int& shown) {
    // A missing label leaves shown as it was, so the cache does not claim a number that was never
    // drawn.
    if (!label || value == shown) return;
    shown = value;
    label->text = std::to_string(value);
}

void UIController::UpdateTotalCashUI() {
    // Setting the cache to -1 makes any other balance count as changed, so the label is rewritten
    // even when the cash is what it showed before.
    shownCash = -1;
    ShowNumber(totalCash, Constants::GetTotalCash(), shownCash);
}

void UIController::TotalScoreUIUpdate() {
    shownScore = -1;
    ShowNumber(totalScore, Constants::GetTotalScore(), shownScore);
}

void UIController::PressedMissionMode(int val) {
    // The mode is stored first, so the level list is refreshed with the new choice in place. The
    // value is not checked here: whoever wires the buttons must keep it within 1 to 3.
    SelectedMissionMode = val;
    if (LevelSelectionParent && LevelSelectionParent->activeInHierarchy() && levelSelection)
        levelSelection->CheckToUpdateLevelsUnlock();
    ButtonSound();
}

void UIController::DailyBonusBtnClicked() {
    ButtonSound();
}

void UIController::FreeCashBtnClicked() {
    ButtonSound();
    // One popup at a time. PopUpObj is not cleared when a popup goes, so destroyed() has to tell
    // an old popup from one that still exists.
    if (PopUpObj && !PopUpObj->destroyed()) return;
    if (!freeCash) return;
    PopUpObj = &engine().Instantiate(*freeCash, &gameObject());
    // Activated explicitly, so the copy is switched on whatever state its template is in.
    PopUpObj->SetActive(true);
}

void UIController::MoreGameBtnClicked() {
    ButtonSound();
    SetActive(moreGames, true);
}

void UIController::MoreGamesYes() {
    engine::OpenURL(publisherPage);
    SetActive(moreGames, false);
}

void UIController::MoreGamesNo() {
    SetActive(moreGames, false);
}

void UIController::closemoregames() {
    SetActive(moreGames, false);
}

void UIController::Rateus() {
    // The identifier is joined directly to the prefix, so storePagePrefix must end exactly where
    // the identifier belongs.
    engine::OpenURL(storePagePrefix + engine::ApplicationIdentifier());
}

void UIController::RemoveAdsByVideoForOneLevel() {
    // Leaving before the claim means that no claim is opened when there is no ad manager to play a
    // video. Otherwise the claim goes first, so it is in place before the video can finish.
    if (!AdmobAdsManager::Instance) return;
    // The menu grants nothing for it, and no other screen is paid for a video the menu asked for.
    RewardClaim::Begin(this);
    AdmobAdsManager::Instance->ShowRewardedVideo();
}

void UIController::OnDestroy() {
    // Runs whether or not a video was asked for, so Withdraw must accept a controller that holds
    // no claim.
    RewardClaim::Withdraw(this);
}

void UIController::OnApplicationQuit() {
    // UTC keeps the recorded moment independent of time zone and daylight saving changes.
    engine().prefs().SetString(keys::NowDate, engine::ToStoredTicksText(engine().wallClock().NowUtc()));
}

void UIController::ButtonSound() {
    if (soundController) soundController->ButtonSoundPlay();
}

void UIController::Describe(engine::ClassBuilder<UIController>& c) {
    using engine::FieldKind;
    // The three State fields are filled at run time by Start and FreeCashBtnClicked, unlike the
    // scene data listed before them. The shown... caches are left out.
    c.StaticField("SelectedMissionMode", &SelectedMissionMode)
        .StaticField("SelectedLevel", &SelectedLevel)
        .StaticField("LevelStar", &LevelStar)
        .StaticOp("ResetRunState", &ResetRunState)
        .Field("totalCash", &UIController::totalCash)
        .Field("totalScore", &UIController::totalScore)
        .Field("freeCash", &UIController::freeCash)
        .Field("moreGames", &UIController::moreGames)
        .Field("LevelSelectionParent", &UIController::LevelSelectionParent)
        .Field("storePagePrefix", &UIController::storePagePrefix)
        .Field("publisherPage", &UIController::publisherPage)
        .Field("levelSelection", &UIController::levelSelection, FieldKind::State)
        .Field("soundController", &UIController::soundController, FieldKind::State)
        .Field("PopUpObj", &UIController::PopUpObj, FieldKind::State)
        .Op("PressedMissionMode", &UIController::PressedMissionMode)
        .Op("UpdateTotalCashUI", &UIController::UpdateTotalCashUI)
        .Op("TotalScoreUIUpdate", &UIController::TotalScoreUIUpdate)
        .Op("DailyBonusBtnClicked", &UIController::DailyBonusBtnClicked)
        .Op("FreeCashBtnClicked", &UIController::FreeCashBtnClicked)
        .Op("MoreGameBtnClicked", &UIController::MoreGameBtnClicked)
        .Op("MoreGamesYes", &UIController::MoreGamesYes)
        .Op("MoreGamesNo", &UIController::MoreGamesNo)
        .Op("closemoregames", &UIController::closemoregames)
        .Op("Rateus", &UIController::Rateus)
        .Op("RemoveAdsByVideoForOneLevel", &UIController::RemoveAdsByVideoForOneLevel)
        .Op("OnRewardedVideoCompleted", &UIController::OnRewardedVideoCompleted);
}

AIRLIFT_REGISTER(UIController);
AIRLIFT_RUN_STATE_RESET(UIController, &UIController::ResetRunState);

}  // namespace game
