/*
 * Combines the SDK status, held in a static, with the popup answers kept in the preferences into
 * one yes or no. Both writers, SetSdkStatus and Record, take the result of Obtained before their
 * write and hand it to Changed, which tells the waterfall manager only when the result has
 * flipped.
 */
#include "game/ads/AdsConsent.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/RunState.h"
#include "engine/store/PreferenceStore.h"
#include "game/ads/AdmobAdsManager.h"

namespace game {

using engine::ads::ConsentStatus;

ConsentStatus AdsConsent::sdkStatus_ = ConsentStatus::Unknown;

namespace {

constexpr std::string_view kPopups[] = {"AgePopUp", "Consent", "IPPermission"};
constexpr int kUnanswered = -1;

std::string AnswerKey(std::string_view popup) {
    return "ConsentAnswer_" + std::string(popup);
}

int Answer(std::string_view popup) {
    // Without an engine or preferences a popup reads as unanswered, which neither grants nor
    // refuses consent.
    if (!engine::Engine::HasCurrent() || !engine::Engine::Current().HasPrefs()) return kUnanswered;
    return engine::Engine::Current().prefs().GetInt(AnswerKey(popup), kUnanswered);
}

}  // namespace

bool AdsConsent::IsConsentPopup(std::string_view popupName) {
    for (std::string_view p : kPopups)
        if (p == popupName) return true;
    return false;
}

bool AdsConsent::Obtained() {
    // Refusals are tested first because they outweigh the SDK: with status Obtained and a stored
    // "AgePopUp" answer of 0 the result is false, while an unanswered popup (-1) blocks nothing.
    for (std::string_view p : kPopups)
        if (Answer(p) == 0) return false;
    if (sdkStatus_ == ConsentStatus::Denied) return false;
    return sdkStatus_ == ConsentStatus::Obtained || Answer("Consent") == 1;
}

void AdsConsent::SetSdkStatus(ConsentStatus status) {
    const bool before = Obtained();
    sdkStatus_ = status;
    Changed(before);
}

void AdsConsent::Record(std::string_view popupName, bool agreed) {
    if (!IsConsentPopup(popupName) || !engine::Engine::HasCurrent()) return;
    const bool before = Obtained();
    engine::Engine::Current().prefs().SetInt(AnswerKey(popupName), agreed ? 1 : 0);
    Changed(before);
}

void AdsConsent::Changed(bool before) {
    if (Obtained() != before && AdmobAdsManager::Instance) AdmobAdsManager::Instance->ReportConsent();
}

void AdsConsent::ResetRunState() {
    // Only the in-memory status is reset; stored popup answers stay.
    sdkStatus_ = ConsentStatus::Unknown;
}

AIRLIFT_RUN_STATE_RESET(AdsConsent, &AdsConsent::ResetRunState);

}  // namespace game
