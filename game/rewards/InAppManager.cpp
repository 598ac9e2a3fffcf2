/*
 * Keeps a label in step with the saved balance and plays a paid pack as two routines side by side.
 * OnRewardedVideoCompleted looks up cashId in cashPacks, then starts AddCoins for the money and
 * ShowCoinsEffect for the picture, which ends in CountUpToTarget. The two share no signal, only
 * waits of equal length, one in game time and one in real time. shown_ links the count to
 * ShowBalance: the count resets it so that the true balance is written again.
 */
#include "game/rewards/InAppManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdsManager.h"
#include "game/core/Constants.h"
#include "game/core/PrefKeys.h"

namespace game {

namespace {

engine::Vec3 PlaceOf(const engine::GameObject& obj) {
    // An anchored position has only x and y, so z comes from the transform.
    if (auto* rect = obj.GetComponent<engine::RectTransform>())
        return {rect->anchoredPosition.x, rect->anchoredPosition.y, obj.transform().localPosition().z};
    return obj.transform().localPosition();
}

/// A UI object moves its anchored position, anything else its local position.
void Place(engine::GameObject& obj, engine::Vec3 at) {
    if (auto* rect = obj.GetComponent<engine::RectTransform>()) rect->anchoredPosition = {at.x, at.y};
    obj.transform().SetLocalPosition(at);
}

}  // namespace

int CountUpStep(int targetVal, float duration, float frameSeconds) {
    // Also keeps the clamp below valid, since its lower bound of 1 must not exceed the target.
    if (targetVal <= 0) return 1;
    const double frames = frameSeconds > 0 ? static_cast<double>(duration) / frameSeconds : 0;
    // No frame time or no duration: the whole way in one step.
    if (!(frames > 1)) return targetVal;
    // 1000 over 0.3 s at 60 frames a second is 18 frames and a step of 55; 18 steps reach 990 and
    // a nineteenth lands on 1000. A target of 5 truncates to 0 and is raised to 1, taking five
    // frames.
    const double step = std::trunc(static_cast<double>(targetVal) / frames);
    return static_cast<int>(std::clamp(step, 1.0, static_cast<double>(targetVal)));
}

void InAppManager::Start() {
    // Every completion pays the chosen pack again, whoever asked (nothing before a pack is chosen).
    videos_.ListenToAll(this, [this] { OnRewardedVideoCompleted(); });
    ShowBalance();
}

void InAppManager::Update() {
    ShowBalance();
}

void InAppManager::ShowBalance() {
    const int balance = Constants::GetTotalScore();
    if (!totalCash || balance == shown_) return;
    shown_ = balance;
    totalCash->text = std::to_string(balance);
}

void InAppManager::CoinsOnReward(const std::string& cId) {
    if (!AdsManager::Instance) return;
    // Kept after the payment, and left unchanged when there is no ads manager.
    cashId = cId;
    AdsManager::Instance->ShowAdmobRewardedVideo();
}

void InAppManager::OnRewardedVideoCompleted() {
    // An empty cashId matches nothing, not even a table entry whose id is empty.
    const auto pack = std::find_if(cashPacks.begin(), cashPacks.end(),
                                   [&](const CashPack& p) { return !cashId.empty() && p.id == cashId; });
    if (pack == cashPacks.end()) return;
    // The payment starts first: in the frame where both 0.9 s waits end it runs first, so the count
    // reads a balance that already holds the pack.
    StartRoutine(AddCoins(pack->amount));
    StartRoutine(ShowCoinsEffect());
}

engine::Routine InAppManager::ShowCoinsEffect() {
    if (coinEffectPanel) coinEffectPanel->SetActive(true);
    if (packOnecoins) {
        packOnecoins->SetActive(true);
        StartRoutine(MovePack(packTo, kFlightSeconds));
    }
    co_await engine::RealSeconds(kFlightSeconds);
    if (packOnecoins) {
        // Hidden before the trip back, so only the flight out is seen. The move runs on this
        // component, not on the hidden picture.
        packOnecoins->SetActive(false);
        StartRoutine(MovePack(packFrom, kReturnSeconds));
    }
    StartRoutine(CountUpToTarget(totalCash, Constants::GetTotalScore(), kCountUpSeconds, 0, ""));
    if (coinEffectPanel) coinEffectPanel->SetActive(false);
}

engine::Routine InAppManager::MovePack(engine::Vec3 to, float seconds) {
    // Starts from where the picture is now, not from packFrom. The caller must have checked that
    // packOnecoins is set.
    const engine::Vec3 from = PlaceOf(*packOnecoins);
    for (float t = 0; t < seconds;) {
        co_await engine::NextFrame();
        t += engine().time().unscaledDeltaTime;
        // Halfway through a flight from x -797 to 529 the picture is at -134. The cap at 1 stops a
        // long last frame from carrying it past the target.
        Place(*packOnecoins, from + (to - from) * std::min(t / seconds, 1.f));
    }
}

engine::Routine InAppManager::AddCoins(int value) {
    co_await engine::Seconds(kFlightSeconds);
    coinsValue = value;
    Constants::SetTotalScore(value);
}

engine::Routine InAppManager::CountUpToTarget(engine::Text* label, int targetVal, float duration, float delay,
                                              std::string prefix) {
    engine().time().timeScale = 1;
    if (delay > 0) co_await engine::RealSeconds(delay);
    int current = 0;
    // A target of zero or less skips the loop and leaves the label untouched.
    while (current < targetVal) {
        // Real frame time: the count takes its duration even if something stops game time meanwhile.
        const int step = CountUpStep(targetVal, duration, engine().time().unscaledDeltaTime);
        // Added in 64 bits, so a balance near the int limit cannot overflow before it is capped.
        current = static_cast<int>(std::min<int64_t>(static_cast<int64_t>(current) + step, targetVal));
        if (label) label->text = prefix + std::to_string(current);
        // Makes the next ShowBalance write the real balance, so the last counted text does not
        // stay on the label.
        shown_ = -1;
        co_await engine::NextFrame();
    }
}

// Only hides the screen; cashId and the other state remain.
void InAppManager::GoBack() {
    gameObject().SetActive(false);
}

void InAppManager::Describe(engine::ClassBuilder<InAppManager>& c) {
    using engine::FieldKind;
    c.Field("totalCash", &InAppManager::totalCash)
        .Field("packOnecoins", &InAppManager::packOnecoins)
        .Field("coinEffectPanel", &InAppManager::coinEffectPanel)
        .Field("packFrom", &InAppManager::packFrom)
        .Field("packTo", &InAppManager::packTo)
        .Field("coinsValue", &InAppManager::coinsValue, FieldKind::State)
        .Field("cashId", &InAppManager::cashId, FieldKind::State)
        .Op("CoinsOnReward", &InAppManager::CoinsOnReward)
        .Op("OnRewardedVideoCompleted", &InAppManager::OnRewardedVideoCompleted)
        .Op("GoBack", &InAppManager::GoBack);
}

AIRLIFT_REGISTER(InAppManager);

}  // namespace game
