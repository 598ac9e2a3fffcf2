#pragma once
// The consent SDK as the game sees it: update the consent information, ask whether a form is
// available and what the status is, load a form and show it. Callbacks may arrive on the SDK's own
// thread, as with AdSdk; the game queues them onto the main loop.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::ads {

/// Denied: the player answered the form and refused personalised ads.
enum class ConsentStatus : int { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3, Denied = 4 };
enum class DebugGeography : int { Disabled = 0, EEA = 1, NotEEA = 2 };

struct ConsentDebugSettings {
    DebugGeography geography = DebugGeography::Disabled;
    std::vector<std::string> testDeviceHashedIds;
};

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
    ConsentDebugSettings debugSettings;
};

struct FormError {
    int code = 0;
    std::string message;
};

class ConsentForm {
  public:
    virtual ~ConsentForm() = default;
    /// Shows the form; onDismissed runs when the player closed it (with an error when it failed).
    virtual void Show(std::function<void(std::optional<FormError>)> onDismissed) = 0;
};

class ConsentSdk {
  public:
    virtual ~ConsentSdk() = default;
    virtual void Update(const ConsentRequestParameters& parameters,
                        std::function<void(std::optional<FormError>)> done) = 0;
    virtual bool IsConsentFormAvailable() const = 0;
    virtual ConsentStatus GetConsentStatus() const = 0;
    virtual void LoadConsentForm(
        std::function<void(std::shared_ptr<ConsentForm>, std::optional<FormError>)> done) = 0;

    static ConsentSdk* Installed();
    static ConsentSdk* Install(ConsentSdk* sdk);
};

}  // namespace engine::ads
