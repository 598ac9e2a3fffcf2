#pragma once
// The consent-form flow of the consent SDK: update the consent information when the component
// starts, load the form when one is available, show it while consent is required, and load it again
// after each dismissal. Each step hands the SDK's status to AdsConsent, which the ad requests follow.
// Every error is logged and ends the flow.
#include <memory>
#include <optional>
#include <string>

#include "engine/ads/ConsentSdk.h"
#include "engine/core/Engine.h"

namespace game {

class GDPRScript : public engine::Behaviour<GDPRScript> {
    AIRLIFT_CLASS(GDPRScript)

  public:
    GDPRScript() = default;
    GDPRScript(const GDPRScript& o)
        : engine::Behaviour<GDPRScript>(o), testDeviceHashedId(o.testDeviceHashedId) {}

    /// The hashed test-device identifier (configuration).
    std::string testDeviceHashedId;

    std::shared_ptr<engine::ads::ConsentForm> _consentForm;

    void LoadConsentForm();
    void Start() override;

    static void Describe(engine::ClassBuilder<GDPRScript>& c);

  private:
    void OnConsentInfoUpdated(std::optional<engine::ads::FormError> error);
    void OnLoadConsentForm(std::shared_ptr<engine::ads::ConsentForm> form,
                           std::optional<engine::ads::FormError> error);
    void OnShowForm(std::optional<engine::ads::FormError> error);
    void NoteStatus() const;

    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace game
