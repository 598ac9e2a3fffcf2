/*
 * Drives the consent form as a chain of callbacks: Start asks for an update, OnConsentInfoUpdated
 * loads a form, OnLoadConsentForm shows it and OnShowForm loads the next. Each step asks for the
 * installed SDK again and stops quietly if it is gone. NoteStatus passes the SDK's status on after
 * the update and after each dismissal, which is how the ad requests learn of a change.
 */
#include "game/ads/GDPRScript.h"

#include "engine/ads/CallbackQueue.h"
#include "engine/core/Log.h"
#include "game/ads/AdsConsent.h"

namespace game {

using engine::ads::ConsentForm;
using engine::ads::ConsentSdk;
using engine::ads::ConsentStatus;
using engine::ads::FormError;

void GDPRScript::Start() {
    ConsentSdk* sdk = ConsentSdk::Installed();
    if (!sdk) {
        engine::Log().warn("consent: no consent SDK installed");
        return;
    }
    engine::ads::ConsentRequestParameters parameters;
    parameters.tagForUnderAgeOfConsent = false;
    parameters.debugSettings.geography = engine::ads::DebugGeography::EEA;
    // An empty identifier must not be added, as it would name no device.
    if (!testDeviceHashedId.empty())
        parameters.debugSettings.testDeviceHashedIds.push_back(testDeviceHashedId);
    // The lambda captures a bare this, so it must not run once the component is gone; alive_, a
    // token owned by this component, is passed along with it.
    sdk->Update(parameters,
                engine::ads::OnMainLoop<std::optional<FormError>>(
                    alive_, std::function<void(std::optional<FormError>)>(
                                [this](std::optional<FormError> e) { OnConsentInfoUpdated(e); })));
}

void GDPRScript::NoteStatus() const {
    if (ConsentSdk* sdk = ConsentSdk::Installed()) AdsConsent::SetSdkStatus(sdk->GetConsentStatus());
}

void GDPRScript::OnConsentInfoUpdated(std::optional<FormError> error) {
    // A failed update leaves AdsConsent with the status it had before.
    if (error) {
        engine::Log().error("consent: update failed: {}", error->message);
        return;
    }
    NoteStatus();
    if (ConsentSdk* sdk = ConsentSdk::Installed(); sdk && sdk->IsConsentFormAvailable()) LoadConsentForm();
}

void GDPRScript::LoadConsentForm() {
    ConsentSdk* sdk = ConsentSdk::Installed();
    if (!sdk) return;
    sdk->LoadConsentForm(engine::ads::OnMainLoop<std::shared_ptr<ConsentForm>, std::optional<FormError>>(
        alive_, std::function<void(std::shared_ptr<ConsentForm>, std::optional<FormError>)>(
                    [this](std::shared_ptr<ConsentForm> form, std::optional<FormError> e) {
                        OnLoadConsentForm(std::move(form), e);
                    })));
}

void GDPRScript::OnLoadConsentForm(std::shared_ptr<ConsentForm> form, std::optional<FormError> error) {
    // Success needs both no error and a form; a null form without an error is logged as "no form".
    if (error || !form) {
        engine::Log().error("consent: form failed to load: {}", error ? error->message : "no form");
        return;
    }
    // The form is kept even when it is not shown, so a loaded one stays at hand after consent is
    // settled.
    _consentForm = std::move(form);
    ConsentSdk* sdk = ConsentSdk::Installed();
    if (!sdk || sdk->GetConsentStatus() != ConsentStatus::Required) return;
    _consentForm->Show(engine::ads::OnMainLoop<std::optional<FormError>>(
        alive_, std::function<void(std::optional<FormError>)>(
                    [this](std::optional<FormError> e) { OnShowForm(e); })));
}

void GDPRScript::OnShowForm(std::optional<FormError> error) {
    if (error) {
        engine::Log().error("consent: form failed: {}", error->message);
        return;
    }
    NoteStatus();
    // Loading again closes the loop: if the status is still Required the new form is shown at
    // once, otherwise it is only stored and the flow rests.
    LoadConsentForm();
}

void GDPRScript::Describe(engine::ClassBuilder<GDPRScript>& c) {
    c.Field("testDeviceHashedId", &GDPRScript::testDeviceHashedId)
        .Op("LoadConsentForm", &GDPRScript::LoadConsentForm);
}

AIRLIFT_REGISTER(GDPRScript);

}  // namespace game
