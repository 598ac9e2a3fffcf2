/*
 * Gives the player two ways out of a crash. BackBtn hands the mission to the HUD's GameOver, while
 * WatchVideoToContinue claims and requests a rewarded video whose completion, heard through the
 * listener set in Start, leads to RestartGame. Both ways hide the popup and restore the sound.
 */
#include "game/mission/CrashPopUP.h"

#include "engine/audio/AudioSystem.h"
#include "engine/physics/Rigidbody.h"
#include "game/ads/AdmobAdsManager.h"
#include "game/ads/RewardClaim.h"
#include "game/mission/PlayerController.h"
#include "game/mission/Switch.h"
#include "game/mission/UIManager.h"

namespace game {

void CrashPopUP::MsgChange(std::string text) {
    if (msg) msg->text = std::move(text);
}

void CrashPopUP::BackBtn() {
    uiManager = engine().FindObjectOfType<UIManager>();
    if (uiManager) uiManager->GameOver();
    gameObject().SetActive(false);
    engine().audio().SetVolume(1);
    engine().audio().SetPaused(false);
}

void CrashPopUP::Start() {
    videos_.Listen(this, [this] { OnRewardedVideoCompleted(); });
}

void CrashPopUP::WatchVideoToContinue() {
    if (!AdmobAdsManager::Instance) return;
    // The claim comes before the request, so that the completion can be matched to this popup.
    RewardClaim::Begin(this);
    AdmobAdsManager::Instance->ShowRewardedVideo();
}

void CrashPopUP::OnRewardedVideoCompleted() {
    RestartGame();
}

void CrashPopUP::RestartGame() {
    gameObject().SetActive(false);
    // The crash muted and paused the sound; continuing brings it back, as the back button does.
    engine().audio().SetVolume(1);
    engine().audio().SetPaused(false);
    uiManager = engine().FindObjectOfType<UIManager>();
    // Hiding the popup and restoring the sound are already done here, so they happen even in a
    // scene with no HUD.
    if (!uiManager) return;
    SetActive(uiManager->crashedImg, false);
    // The crash made the body kinematic; clearing the flag lets physics move the helicopter again.
    if (PlayerController* player = uiManager->player())
        if (engine::Rigidbody* body = player->body()) body->isKinematic = false;
    SetActive(uiManager->vehiclesBtn, true);
}

void CrashPopUP::Describe(engine::ClassBuilder<CrashPopUP>& c) {
    c.Field("msg", &CrashPopUP::msg)
        .Field("uiManager", &CrashPopUP::uiManager, engine::FieldKind::State)
        .Op("MsgChange", &CrashPopUP::MsgChange)
        .Op("BackBtn", &CrashPopUP::BackBtn)
        .Op("WatchVideoToContinue", &CrashPopUP::WatchVideoToContinue)
        .Op("OnRewardedVideoCompleted", &CrashPopUP::OnRewardedVideoCompleted)
        .Op("RestartGame", &CrashPopUP::RestartGame);
}

AIRLIFT_REGISTER(CrashPopUP);

}  // namespace game
