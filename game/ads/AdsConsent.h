#pragma once
// Whether the player consented to personalised ads. Two sources feed it: the consent SDK's status
// after the consent flow, and the player's answers to the consent popups ("AgePopUp", "Consent",
// "IPPermission"), stored under "ConsentAnswer_" + popup name (1 yes, 0 no). Consent counts as
// obtained when the SDK says so or the "Consent" popup was accepted, and no popup was refused.
// Until then every ad request carries "npa" = "1" and the mediation adapters hear "no consent".
#include <string_view>

#include "engine/ads/ConsentSdk.h"

namespace game {

class AdsConsent {
  public:
    static bool Obtained();
    /// The consent SDK's status, after each step of the consent flow.
    static void SetSdkStatus(engine::ads::ConsentStatus status);
    static engine::ads::ConsentStatus sdkStatus() { return sdkStatus_; }
    /// Stores the player's answer to one of the consent popups; other names are ignored.
    static void Record(std::string_view popupName, bool agreed);
    static bool IsConsentPopup(std::string_view popupName);

    static void ResetRunState();

  private:
    static void Changed(bool before);
    static engine::ads::ConsentStatus sdkStatus_;
};

}  // namespace game
