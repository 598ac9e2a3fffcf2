#pragma once
// What our own ad SDKs share (the simulated network, the tests' scripted one): the loads of the four
// formats funnel into one Load that takes the format, and the consent reports to the mediation
// adapters are kept, in order, to be read back.
#include <string>
#include <utility>
#include <vector>

#include "engine/ads/AdSdk.h"

namespace engine::ads {

/// What the mediation adapters were told, in order. Main loop only.
struct ConsentReports {
    std::vector<std::pair<int, bool>> flags;
    std::vector<std::pair<std::string, bool>> metaData;
    std::vector<std::pair<bool, std::string>> statuses;
};

class LocalAdSdk : public AdSdk {
  public:
    void LoadInterstitial(const std::string& unitId, const AdRequest& request, LoadCallback done) final;
    void LoadRewarded(const std::string& unitId, const AdRequest& request, LoadCallback done) final;
    void LoadRewardedInterstitial(const std::string& unitId, const AdRequest& request,
                                  LoadCallback done) final;
    void LoadAppOpen(const std::string& unitId, ScreenOrientation orientation, const AdRequest& request,
                     LoadCallback done) final;
    void SetAdapterConsent(int adapter, bool consented) final;
    void SetAdapterConsentMetaData(const std::string& key, bool value) final;
    void SetAdapterConsentStatus(bool optedIn, const std::string& policyVersion) final;

    ConsentReports consent;

  protected:
    /// A load of any format; the orientation is the app-open ad's (AutoRotation for the others).
    virtual void Load(AdFormat format, const std::string& unitId, const AdRequest& request,
                      ScreenOrientation orientation, LoadCallback done) = 0;
};

}  // namespace engine::ads
