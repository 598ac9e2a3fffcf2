#pragma once
// The hangar: paging through the helicopters with their locks, prices, stats and colours, and
// acquiring them (bought with the spendable cash "TotalScore", or unlocked for one menu visit); cash
// by rewarded video when the balance is short. Every rewarded completion pays the hangar's video cash
// while it exists, whoever asked, except the one it asked for the one-visit unlock (RewardClaim), which
// grants the unlock instead. The index of the helicopter shown is the run-wide Counter, which the
// mission and the upgrade screen build the upgrade keys from.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "game/ads/RewardedVideoListener.h"
#include "game/menus/MenuData.h"

namespace engine {
class MeshRenderer;
class Text;
}  // namespace engine

namespace game {

class SoundController;
class VehicleUpgrade;

class VehicleSelection : public engine::Behaviour<VehicleSelection> {
    AIRLIFT_CLASS(VehicleSelection)

  public:
    /// 0-based index of the helicopter shown in the hangar.
    static int Counter;

    // Scene data: browsing.
    /// Display models, each with its VehicleUpgrade record.
    engine::ObjectList vehicleList;
    std::vector<int> helicopterPrices;
    engine::ObjectList StatsList;
    engine::ObjectList vehicle_LowerLockList;
    engine::GameObject* vehicle_CenterLock = nullptr;
    engine::GameObject* continueBtn = nullptr;
    engine::GameObject* heliCashPurchase = nullptr;
    engine::GameObject* watchVideoBtn = nullptr;
    engine::Text* helicopterPrice = nullptr;
    /// Bodies of helicopters 0, 1 and 2 and their colour materials by colour number.
    std::vector<engine::MeshRenderer*> vehicleBodyList;
    std::vector<engine::MaterialPtr> vehicleMaterialList_1, vehicleMaterialList_2, vehicleMaterialList_3;
    engine::GameObject* menuScreen = nullptr;
    engine::GameObject* vehicleSelection_UI = nullptr;
    engine::GameObject* mainCam = nullptr;
    engine::GameObject* mainScreen = nullptr;
    engine::GameObject* MsgPopUp = nullptr;
    engine::GameObject* carsPanel = nullptr;
    engine::GameObject* moreGamesObj = nullptr;
    std::string publisherPage;
    std::string socialPage;

    // Scene data: acquiring.
    engine::Text* totalScore = nullptr;
    engine::Text* totalScoree = nullptr;
    engine::Text* getCashText = nullptr;
    engine::Text* rewardCashText = nullptr;
    engine::GameObject* heliPurchasePanel = nullptr;
    engine::GameObject* purchaseSuccessPanel = nullptr;
    engine::GameObject* sessionHeliPanel = nullptr;
    engine::GameObject* watchVideoCashBtn = nullptr;
    engine::GameObject* noCashVideoLabel = nullptr;
    engine::GameObject* noVideoAvailableForCashReward = nullptr;
    engine::GameObject* cashParticle = nullptr;
    /// Cash by rewarded video for selected levels 1, 2, ...
    std::vector<VideoCash> videoCash;

    // Browsing.
    void ArrowBtnClicked(std::string arrowName);
    void DirectVehicleShow(int index);
    void ColorClicked(int index);
    void SetSelectedVehicle(int index);
    void SetSelectedVehicleColor(int index);
    void ContinueBtnClicked();
    void BackBtnClicked();
    void GOBACKClicked();
    void SettingBtnClicked();
    void ShowHeli();
    void CloseMainScreen();
    void LOadGame();
    void BackBtnPopUp();
    void ExitGame();
    void MoreGamesYes();
    void facebookPage();
    void UnlimitedEnergyClicked();
    void ShowVehicle();

    // Acquiring.
    void BuyHeliOnCash();
    void PurchaseActiveVehicle();
    void PurchaseFirstVehicle();
    void closePurchaseSuccessPanel();
    void ShowHeliPurchasePanel();
    void CloseHeliPurchasePanel();
    void ShowSessionHeliPanel();
    void CloseSessionHeliPanel();
    void CashOnVideo();
    void REWARDCASHONVIDEO(std::string id);
    void UnlockForSession();
    /// The unlock for one menu visit: relocked when the player continues from the hangar.
    void UnlockHeliForOneSession();
    /// Asks for a rewarded video whose completion grants UnlockHeliForOneSession.
    void UnlockForSessionByVideo();
    void BuyVehicleViaVideo() {}
    /// Pays the level's video cash.
    void OnRewardedVideoCompleted();

    /// The upgrade record of the shown helicopter; null when the scene gave none.
    VehicleUpgrade* ShownRecord() const;
    /// Shows or hides the model of the shown helicopter.
    void ShowModel(bool on) const;
    /// The cached balance, raised by each video reward.
    int cachedCash() const { return totalCash; }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

    /// Puts the statics back to their values at the start of a run.
    static void ResetRunState();

    static void Describe(engine::ClassBuilder<VehicleSelection>& c);

  private:
    void CenterLock();
    void VehicleLowerLocksEnable();
    void StatsShow();
    void ShowBanner() {}
    void ButtonSound();
    void ShowScore();
    int Count() const { return static_cast<int>(vehicleList.size()); }
    engine::Routine ShowCashParticle();
    engine::Routine ShowNoCashVideoLabel();
    engine::Routine ShowNoVideoForCashReward();
    /// Grants what the hangar's video was for.
    void VideoCompleted();
    /// Marks the hangar as the asker of the next video, for the unlock or the cash, and asks for it.
    void AskForVideo(bool sessionUnlock);

    RewardedVideoListener videos_;
    /// What the video asked for pays: the one-visit unlock, or else the level's cash.
    bool videoForSessionUnlock_ = false;

    struct HeliKeys {
        std::string owned;
        std::array<std::string, 3> upgrade;
    };
    std::vector<HeliKeys> keys_;
    SoundController* soundController = nullptr;
    int totalCash = 0;
    std::string cashId;
    bool heliSession = false;
    bool SessionUnlock = false;
    /// The helicopter unlocked for this visit; -1 when none.
    int sessionIndex = -1;
    int shownScore = -1;
    uint64_t shownRevision = ~uint64_t{0};
    std::string shownOffer;
};

}  // namespace game
