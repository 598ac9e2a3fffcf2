/*
 * Drives the hangar from two pieces of state: the static Counter, which says which helicopter is
 * shown, and the preference store, which holds ownership, selection and upgrade levels. The paging
 * handlers move Counter and call ShowVehicle, which redraws price, stats, locks and upgrade
 * tracks. The handlers that grant a helicopter write the store and then call CenterLock; Update
 * repeats that when the store revision moves, so writes from other screens show up too. Video
 * requests go out through AskForVideo and come back through VideoCompleted. Awake has to run
 * first, because CenterLock does nothing until keys_ is filled.
 */
#include "game/menus/VehicleSelection.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/RunState.h"
#include "engine/render/MeshRenderer.h"
#include "engine/services/WebOpener.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/ads/AdmobAdsManager.h"
#include "game/ads/AdsManager.h"
#include "game/ads/RewardClaim.h"
#include "game/audio/SoundController.h"
#include "game/core/Constants.h"
#include "game/core/PrefKeys.h"
#include "game/core/UIController.h"
#include "game/menus/VehicleUpgrade.h"
#include "game/mission/Switch.h"

namespace game {

// Static, so it outlives the component and other screens can read it without a pointer to the
// hangar; ResetRunState and Awake put it back to 0.
int VehicleSelection::Counter = 0;

namespace {

constexpr float kBannerDelay = 2;
// How long each of the two "no video" labels stays up before its routine hides it again.
constexpr float kLabelSeconds = 2;
constexpr float kParticleSeconds = 1;

// The free helpers below have no component to ask for its engine, so they go through the current
// one.
engine::PreferenceStore& Prefs() {
    return engine::Engine::Current().prefs();
}

// Any nonzero value counts as owned, whether it was written by a purchase or by the one-visit
// unlock.
bool Owned(int index) {
    return Prefs().GetInt(keys::Vehicle(index)) != 0;
}

// Tolerates a null button, so a helicopter record may leave out a plus button.
void SetInteractable(engine::Button* b, bool on) {
    if (b) b->interactable = on;
}

/// The video cash of the selected level; null past the table (no offer, no pay).
const VideoCash* CashFor(const std::vector<VideoCash>& table) {
    // SelectedLevel counts from 1 and the table from 0: level 3 reads table[2], and with a table
    // of two entries it gets null. Level 0 or below also gives null.
    const int level = UIController::SelectedLevel;
    return level >= 1 && level <= static_cast<int>(table.size()) ? &table[level - 1] : nullptr;
}

}  // namespace

void VehicleSelection::ResetRunState() {
    Counter = 0;
}

// Prepares the key cache and the ownership defaults before anything is drawn, since CenterLock and
// ShowVehicle read both.
void VehicleSelection::Awake() {
    // The lock display runs every frame: its keys are spelled once.
    keys_.clear();
    // One entry per display model. The three upgrade keys must stay in the order of TracksOf
    // (speed, rotate speed, height), because CenterLock pairs upgrade[t] with track t.
    for (int i = 0; i < Count(); ++i)
        keys_.push_back({keys::Vehicle(i),
                         {keys::Upgrade(Constants::speedUpgradePref, i),
                          keys::Upgrade(Constants::rotateSpeedUpgradePref, i),
                          keys::Upgrade(Constants::heightUpgradePref, i)}});
    // A store that has never seen the hangar: only the first helicopter is owned.
    if (!Prefs().HasKey(keys::Vehicle(0)))
        for (int i = 1; i < Count(); ++i) Prefs().SetInt(keys::Vehicle(i), 0);
    // Must come after the HasKey test above: this write creates the very key whose absence marks a
    // new store. It runs at each Awake, so helicopter 0 is owned whatever was stored.
    Prefs().SetInt(keys::Vehicle(0), 1);
    CenterLock();
    totalCash = Constants::GetTotalScore();
    ShowVehicle();
    soundController = engine().FindObjectOfType<SoundController>();
    Counter = 0;
}

void VehicleSelection::OnEnable() {
    CenterLock();
}

// Fills the screen once the scene is up. The balance is shown before the locks, and ShowVehicle
// runs again here because Awake set Counter to 0 after its own call.
void VehicleSelection::Start() {
    // The callback arrives for every rewarded completion, not just those the hangar asked for;
    // VideoCompleted sorts them out.
    videos_.ListenToAll(this, [this] { VideoCompleted(); });
    // Invoke finds the method by its name, so the string has to match the "ShowBanner" entry in
    // Describe.
    Invoke("ShowBanner", kBannerDelay);
    if (mainScreen && mainScreen->activeInHierarchy()) ShowModel(false);
    totalCash = Constants::GetTotalScore();
    ShowScore();
    // With no table entry for the level, the label keeps its scene text. Level 1 gets the offer
    // label, but the watch button is switched on here only from level 2.
    if (const VideoCash* cash = CashFor(videoCash)) {
        if (getCashText) getCashText->text = CashLabel(cash->offer);
        if (UIController::SelectedLevel >= 2) SetActive(watchVideoCashBtn, true);
    }
    VehicleLowerLocksEnable();
    ShowVehicle();
    CenterLock();
    SetActive(moreGamesObj, false);
}

void VehicleSelection::Update() {
    // Locks and balance follow the store; while nothing is written, nothing has changed.
    const uint64_t revision = Prefs().revision();
    // shownRevision starts at the largest uint64_t value, which makes the first frame differ from
    // an ordinary revision and so refresh the locks.
    if (revision != shownRevision) {
        shownRevision = revision;
        CenterLock();
        if (Constants::GetTotalScore() != shownScore) ShowScore();
    }
    // The question follows the offer label; it is rebuilt only when the label changes.
    if (getCashText && rewardCashText && getCashText->text != shownOffer) {
        // Keeping a copy of the label avoids building the string each frame.
        // OnRewardedVideoCompleted rewrites the label too, and the question then follows on the
        // next Update.
        shownOffer = getCashText->text;
        rewardCashText->text = "Do You Really Want to  " + shownOffer + " " + "by watching a rewarded video";
    }
}

// Records the amount it draws in shownScore, which lets Update skip the text work when a store
// write did not touch the balance.
void VehicleSelection::ShowScore() {
    shownScore = Constants::GetTotalScore();
    const std::string text = std::to_string(shownScore);
    if (totalScore) totalScore->text = text;
    if (totalScoree) totalScoree->text = text;
}

// Null covers three cases: Counter out of range, an empty slot in vehicleList, or a model without
// the component. Callers have to test the result.
VehicleUpgrade* VehicleSelection::ShownRecord() const {
    if (Counter < 0 || Counter >= Count() || !vehicleList[Counter]) return nullptr;
    return vehicleList[Counter]->GetComponent<VehicleUpgrade>();
}

// Acts on the model at Counter alone, so a caller that moves Counter first must have hidden the
// old model; ShowVehicle hides them all.
void VehicleSelection::ShowModel(bool on) const {
    if (Counter >= 0 && Counter < Count()) SetActive(vehicleList[Counter], on);
}

// Redraws everything that depends on Counter but leaves every model hidden. Showing the model is
// up to the caller, as in ArrowBtnClicked, because a panel or the main screen may be in front.
void VehicleSelection::ShowVehicle() {
    if (Count() == 0) return;
    // DirectVehicleShow stores its index unchecked, so a bad one is caught here. With four models,
    // index 4 is logged and becomes 0 before it is used for any lookup or store write.
    if (Counter < 0 || Counter >= Count()) {
        engine::Log().warn("hangar: helicopter {} is outside 0..{}; showing 0", Counter, Count() - 1);
        Counter = 0;
    }
    for (engine::GameObject* model : vehicleList) SetActive(model, false);
    if (helicopterPrice && Counter < static_cast<int>(helicopterPrices.size()))
        helicopterPrice->text = std::to_string(helicopterPrices[Counter]);
    // The selection is stored on each page turn, for locked helicopters as well; CenterLock
    // switches the continue button off for those.
    SetSelectedVehicle(Counter);
    StatsShow();
    CenterLock();
    VehicleUpgrade* record = ShownRecord();
    if (!record) return;
    for (const UpgradeTrack& track : TracksOf(*record)) {
        // The level is clamped to 0..kMaxLevel, so prices needs an entry for each of those values.
        // At level 2, two indicators are lit and the price shown is prices[2], the cost of the
        // next step.
        const int level = StoredUpgradeLevel(track.prefix, Counter);
        LightIndicators(track.indicators, level);
        if (track.price) track.price->text = std::to_string(track.prices[level]);
    }
}

// Hides all panels first so that at most one is up. StatsList may be shorter than vehicleList; a
// helicopter past its end simply has no panel.
void VehicleSelection::StatsShow() {
    for (engine::GameObject* panel : StatsList) SetActive(panel, false);
    if (Counter >= 0 && Counter < static_cast<int>(StatsList.size())) SetActive(StatsList[Counter], true);
}

// Makes the lock, purchase and continue controls match the stored ownership of the shown
// helicopter. It only reads the store, so Update can call it after a revision change without
// causing another one.
void VehicleSelection::CenterLock() {
    if (Counter < 0 || Counter >= Count()) return;
    // keys_ is built in Awake, so a call that comes before it, or a model added after it, has no
    // entry and is skipped.
    if (Counter >= static_cast<int>(keys_.size())) return;
    VehicleUpgrade* record = ShownRecord();
    const HeliKeys& k = keys_[Counter];
    const bool owned = Prefs().GetInt(k.owned) != 0;
    SetActive(vehicle_CenterLock, !owned);
    SetActive(heliCashPurchase, !owned);
    SetActive(continueBtn, owned);
    if (owned) SetActive(watchVideoBtn, false);
    if (!record) return;
    const auto tracks = TracksOf(*record);
    // A plus button works only for an owned helicopter whose track is below the top level. Using
    // the cached keys avoids building strings on each refresh.
    for (size_t t = 0; t < tracks.size(); ++t)
        SetInteractable(tracks[t].plus,
                        owned && StoredUpgradeLevel(k.upgrade[t]) < VehicleUpgrade::kMaxLevel);
}

// Small locks for the whole list, while CenterLock handles just the shown helicopter. Update does
// not call this, so code that changes ownership has to do so itself if these locks should follow.
void VehicleSelection::VehicleLowerLocksEnable() {
    for (int i = 0; i < static_cast<int>(vehicle_LowerLockList.size()); ++i)
        SetActive(vehicle_LowerLockList[i], !Owned(i));
}

// Pages with wrap-around. With five helicopters, "Left" at 0 sets Counter to 5 and then 4; a step
// right at 4 sets it to -1 and then 0. Any name other than "Left" steps right.
void VehicleSelection::ArrowBtnClicked(std::string arrowName) {
    if (Count() == 0) return;
    if (arrowName == "Left") {
        if (Counter == 0) Counter = Count();
        --Counter;
    } else {
        if (Counter == Count() - 1) Counter = -1;
        ++Counter;
    }
    ShowVehicle();
    // Needed because ShowVehicle has just hidden every model.
    ShowModel(true);
    ButtonSound();
}

void VehicleSelection::DirectVehicleShow(int index) {
    Counter = index;
    ShowVehicle();
    ButtonSound();
}

// Stores the colour number first, then repaints the body if it can. The number is kept even when
// the checks below find no body or material to change.
void VehicleSelection::ColorClicked(int index) {
    ButtonSound();
    SetSelectedVehicleColor(index);
    const std::vector<engine::MaterialPtr>* lists[] = {&vehicleMaterialList_1, &vehicleMaterialList_2,
                                                       &vehicleMaterialList_3};
    // There are three material lists, so only helicopters 0 to 2 can be repainted; the bound also
    // protects the lists array from a higher Counter.
    if (Counter < 0 || Counter > 2 || Counter >= static_cast<int>(vehicleBodyList.size())) return;
    const auto& materials = *lists[Counter];
    if (index < 0 || index >= static_cast<int>(materials.size()) || !vehicleBodyList[Counter]) return;
    vehicleBodyList[Counter]->material = materials[index];
}

void VehicleSelection::SetSelectedVehicle(int index) {
    Prefs().SetInt(keys::SelectedVehicle, index);
}

void VehicleSelection::SetSelectedVehicleColor(int index) {
    Prefs().SetInt(keys::SelectedVehicleColor, index);
}

// Leaves the hangar for the menu. If helicopter 2 was unlocked for the visit, its key goes back to
// 0 here even when the player has since paged to another one.
void VehicleSelection::ContinueBtnClicked() {
    // Only the helicopter unlocked for this visit locks again, never one bought meanwhile.
    if (heliSession && sessionIndex >= 0) {
        Prefs().SetInt(keys::Vehicle(sessionIndex), 0);
        CenterLock();
    }
    ButtonSound();
    SetActive(menuScreen, true);
    SetActive(vehicleSelection_UI, false);
    ShowModel(false);
}

void VehicleSelection::BackBtnClicked() {
    ButtonSound();
    SetActive(vehicleSelection_UI, false);
    SetActive(mainCam, true);
    // The menu keeps its own cash display, which may be out of date after purchases or rewards in
    // the hangar.
    if (auto* menu = engine().FindObjectOfType<UIController>()) menu->UpdateTotalCashUI();
}

void VehicleSelection::GOBACKClicked() {
    ShowModel(false);
    ButtonSound();
}

void VehicleSelection::SettingBtnClicked() {
    ButtonSound();
    ShowModel(false);
}

// The model stays hidden while the main screen is up; a scene without a main screen counts as not
// covered.
void VehicleSelection::ShowHeli() {
    if (!mainScreen || !mainScreen->activeInHierarchy()) ShowModel(true);
}

void VehicleSelection::CloseMainScreen() {
    SetActive(mainScreen, false);
    ShowModel(true);
}

// Loads nothing: it only brings the shown model back.
void VehicleSelection::LOadGame() {
    ShowModel(true);
}

void VehicleSelection::BackBtnPopUp() {
    ButtonSound();
    SetActive(MsgPopUp, false);
    SetActive(carsPanel, true);
}

// Only asks for an interstitial, and does nothing without an ads manager; nothing here quits the
// game.
void VehicleSelection::ExitGame() {
    if (AdsManager::Instance) AdsManager::Instance->ShowInterstitial();
}

void VehicleSelection::MoreGamesYes() {
    engine::OpenURL(publisherPage);
}

void VehicleSelection::facebookPage() {
    engine::OpenURL(socialPage);
}

void VehicleSelection::UnlimitedEnergyClicked() {
    ButtonSound();
}

// A balance equal to the price is enough. When cash is short, the purchase panel opens with the
// model hidden, and nothing is charged or stored.
void VehicleSelection::BuyHeliOnCash() {
    if (Counter < 0 || Counter >= static_cast<int>(helicopterPrices.size())) return;
    const int price = helicopterPrices[Counter];
    if (Constants::GetTotalScore() < price) {
        ShowModel(false);
        SetActive(heliPurchasePanel, true);
        return;
    }
    Constants::ConsumeTotalScore(price);
    PurchaseActiveVehicle();
}

// Grants the shown helicopter without checking or charging cash; BuyHeliOnCash does both
// beforehand. Counter must be a valid index, because it goes straight into the key.
void VehicleSelection::PurchaseActiveVehicle() {
    Prefs().SetInt(keys::Vehicle(Counter), 1);
    // Bought for good: Continue must not lock it again.
    if (Counter == sessionIndex) sessionIndex = -1;
    CenterLock();
    SetActive(purchaseSuccessPanel, true);
    ShowModel(false);
}

void VehicleSelection::PurchaseFirstVehicle() {
    Prefs().SetInt(keys::Vehicle(0), 1);
    CenterLock();
}

// Closes the session panel as well, so neither panel is left over the model when it returns.
void VehicleSelection::closePurchaseSuccessPanel() {
    SetActive(sessionHeliPanel, false);
    SetActive(purchaseSuccessPanel, false);
    ShowModel(true);
}

void VehicleSelection::ShowHeliPurchasePanel() {
    SetActive(heliPurchasePanel, true);
    ShowModel(false);
}

void VehicleSelection::CloseHeliPurchasePanel() {
    SetActive(heliPurchasePanel, false);
    ShowModel(true);
}

void VehicleSelection::ShowSessionHeliPanel() {
    SetActive(sessionHeliPanel, true);
    ShowModel(false);
}

void VehicleSelection::CloseSessionHeliPanel() {
    SetActive(sessionHeliPanel, false);
    ShowModel(true);
}

void VehicleSelection::CashOnVideo() {
    if (AdmobAdsManager::Instance)
        AskForVideo(false);
    else
        StartRoutine(ShowNoCashVideoLabel());
}

// The id is kept only when a video can be requested; otherwise the label is shown and cashId stays
// as it was.
void VehicleSelection::REWARDCASHONVIDEO(std::string id) {
    if (!AdmobAdsManager::Instance) {
        StartRoutine(ShowNoVideoForCashReward());
        return;
    }
    cashId = std::move(id);
    AskForVideo(false);
}

void VehicleSelection::UnlockForSessionByVideo() {
    if (AdmobAdsManager::Instance)
        AskForVideo(true);
    else
        StartRoutine(ShowNoVideoForCashReward());
}

// Callers must have checked that the ads manager exists. The purpose and the claim are recorded
// before the video is requested, so they are in place however soon the completion arrives.
void VehicleSelection::AskForVideo(bool sessionUnlock) {
    videoForSessionUnlock_ = sessionUnlock;
    RewardClaim::Begin(this);
    AdmobAdsManager::Instance->ShowRewardedVideo();
}

void VehicleSelection::VideoCompleted() {
    // The one-visit unlock is granted only by the video asked for it; every other completion pays
    // the hangar's video cash, whoever asked.
    if (RewardClaim::Take(this) && videoForSessionUnlock_) {
        videoForSessionUnlock_ = false;
        UnlockHeliForOneSession();
        return;
    }
    OnRewardedVideoCompleted();
}

// Past the end of the table nothing is paid, but the panel still closes and the model returns.
void VehicleSelection::OnRewardedVideoCompleted() {
    if (const VideoCash* cash = CashFor(videoCash)) {
        if (getCashText) getCashText->text = CashLabel(cash->reward);
        totalCash += cash->reward;
        Constants::SetTotalScore(cash->reward);
    }
    ShowScore();
    SetActive(heliPurchasePanel, false);
    ShowModel(true);
    StartRoutine(ShowCashParticle());
}

// Writes the same key as a purchase, so the store alone cannot tell the two apart; sessionIndex is
// what remembers that the unlock is temporary.
void VehicleSelection::UnlockForSession() {
    Prefs().SetInt(keys::Vehicle(Counter), 1);
    CenterLock();
    VehicleLowerLocksEnable();
}

void VehicleSelection::UnlockHeliForOneSession() {
    SessionUnlock = true;
    heliSession = true;
    // Has to be read before UnlockForSession writes the key, or the helicopter would always look
    // owned. One already owned is not recorded, so Continue will not lock it.
    if (!Owned(Counter)) sessionIndex = Counter;
    UnlockForSession();
    SetActive(sessionHeliPanel, false);
    ShowModel(true);
}

// Runs beside the caller: the effect goes on at once, and the score is drawn again after the wait
// in case the balance changed meanwhile.
engine::Routine VehicleSelection::ShowCashParticle() {
    SetActive(cashParticle, true);
    co_await engine::RealSeconds(kParticleSeconds);
    ShowScore();
    SetActive(cashParticle, false);
}

engine::Routine VehicleSelection::ShowNoCashVideoLabel() {
    SetActive(noCashVideoLabel, true);
    co_await engine::RealSeconds(kLabelSeconds);
    SetActive(noCashVideoLabel, false);
}

engine::Routine VehicleSelection::ShowNoVideoForCashReward() {
    SetActive(noVideoAvailableForCashReward, true);
    co_await engine::RealSeconds(kLabelSeconds);
    SetActive(noVideoAvailableForCashReward, false);
}

void VehicleSelection::ButtonSound() {
    if (soundController) soundController->ButtonSoundPlay();
}

// Binds members to the names by which scenes, buttons and Invoke reach them, so renaming a string
// breaks those users. Entries marked State are values set while running, not scene data.
void VehicleSelection::Describe(engine::ClassBuilder<VehicleSelection>& c) {
    using engine::FieldKind;
    using V = VehicleSelection;
    c.StaticField("Counter", &Counter)
        .StaticOp("ResetRunState", &ResetRunState)
        .Field("vehicleList", &V::vehicleList)
        .Field("StatsList", &V::StatsList)
        .Field("vehicle_LowerLockList", &V::vehicle_LowerLockList)
        .Field("vehicle_CenterLock", &V::vehicle_CenterLock)
        .Field("continueBtn", &V::continueBtn)
        .Field("heliCashPurchase", &V::heliCashPurchase)
        .Field("watchVideoBtn", &V::watchVideoBtn)
        .Field("helicopterPrice", &V::helicopterPrice)
        .Field("vehicleBodyList", &V::vehicleBodyList)
        .Field("menuScreen", &V::menuScreen)
        .Field("vehicleSelection_UI", &V::vehicleSelection_UI)
        .Field("mainCam", &V::mainCam)
        .Field("mainScreen", &V::mainScreen)
        .Field("MsgPopUp", &V::MsgPopUp)
        .Field("carsPanel", &V::carsPanel)
        .Field("moreGamesObj", &V::moreGamesObj)
        .Field("publisherPage", &V::publisherPage)
        .Field("socialPage", &V::socialPage)
        .Field("totalScore", &V::totalScore)
        .Field("totalScoree", &V::totalScoree)
        .Field("getCashText", &V::getCashText)
        .Field("rewardCashText", &V::rewardCashText)
        .Field("heliPurchasePanel", &V::heliPurchasePanel)
        .Field("purchaseSuccessPanel", &V::purchaseSuccessPanel)
        .Field("sessionHeliPanel", &V::sessionHeliPanel)
        .Field("watchVideoCashBtn", &V::watchVideoCashBtn)
        .Field("noCashVideoLabel", &V::noCashVideoLabel)
        .Field("noVideoAvailableForCashReward", &V::noVideoAvailableForCashReward)
        .Field("cashParticle", &V::cashParticle)
        .Field("soundController", &V::soundController, FieldKind::State)
        .Field("totalCash", &V::totalCash, FieldKind::State)
        .Field("cashId", &V::cashId, FieldKind::State)
        .Field("heliSession", &V::heliSession, FieldKind::State)
        .Field("SessionUnlock", &V::SessionUnlock, FieldKind::State)
        .Op("ArrowBtnClicked", &V::ArrowBtnClicked)
        .Op("DirectVehicleShow", &V::DirectVehicleShow)
        .Op("ColorClicked", &V::ColorClicked)
        .Op("SetSelectedVehicle", &V::SetSelectedVehicle)
        .Op("SetSelectedVehicleColor", &V::SetSelectedVehicleColor)
        .Op("ContinueBtnClicked", &V::ContinueBtnClicked)
        .Op("BackBtnClicked", &V::BackBtnClicked)
        .Op("GOBACKClicked", &V::GOBACKClicked)
        .Op("SettingBtnClicked", &V::SettingBtnClicked)
        .Op("ShowHeli", &V::ShowHeli)
        .Op("CloseMainScreen", &V::CloseMainScreen)
        .Op("LOadGame", &V::LOadGame)
        .Op("BackBtnPopUp", &V::BackBtnPopUp)
        .Op("ExitGame", &V::ExitGame)
        .Op("MoreGamesYes", &V::MoreGamesYes)
        .Op("facebookPage", &V::facebookPage)
        .Op("UnlimitedEnergyClicked", &V::UnlimitedEnergyClicked)
        .Op("ShowVehicle", &V::ShowVehicle)
        .Op("ShowBanner", &V::ShowBanner)
        .Op("BuyHeliOnCash", &V::BuyHeliOnCash)
        .Op("PurchaseActiveVehicle", &V::PurchaseActiveVehicle)
        .Op("PurchaseFirstVehicle", &V::PurchaseFirstVehicle)
        .Op("closePurchaseSuccessPanel", &V::closePurchaseSuccessPanel)
        .Op("ShowHeliPurchasePanel", &V::ShowHeliPurchasePanel)
        .Op("CloseHeliPurchasePanel", &V::CloseHeliPurchasePanel)
        .Op("ShowSessionHeliPanel", &V::ShowSessionHeliPanel)
        .Op("CloseSessionHeliPanel", &V::CloseSessionHeliPanel)
        .Op("CashOnVideo", &V::CashOnVideo)
        .Op("REWARDCASHONVIDEO", &V::REWARDCASHONVIDEO)
        .Op("UnlockForSession", &V::UnlockForSession)
        .Op("UnlockForSessionByVideo", &V::UnlockForSessionByVideo)
        .Op("BuyVehicleViaVideo", &V::BuyVehicleViaVideo)
        .Op("OnRewardedVideoCompleted", &V::OnRewardedVideoCompleted);
}

AIRLIFT_REGISTER(VehicleSelection);
// Counter is static and would otherwise carry its last value into the next run.
AIRLIFT_RUN_STATE_RESET(VehicleSelection, &VehicleSelection::ResetRunState);

}  // namespace game
