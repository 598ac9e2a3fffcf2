/*
 * Funnels the load calls of the four formats into one Load, which the derived SDK implements, and
 * appends each consent report to the public consent member. Each kind of report has its own list,
 * so order is kept within a kind but not between kinds.
 */
#include "engine/ads/LocalAdSdk.h"

namespace engine::ads {

// done is moved along, so the Load of the derived class owns the callback and can keep it until it
// answers.
void LocalAdSdk::LoadInterstitial(const std::string& unitId, const AdRequest& request, LoadCallback done) {
    Load(AdFormat::Interstitial, unitId, request, ScreenOrientation::AutoRotation, std::move(done));
}

void LocalAdSdk::LoadRewarded(const std::string& unitId, const AdRequest& request, LoadCallback done) {
    Load(AdFormat::Rewarded, unitId, request, ScreenOrientation::AutoRotation, std::move(done));
}

void LocalAdSdk::LoadRewardedInterstitial(const std::string& unitId, const AdRequest& request,
                                          LoadCallback done) {
    Load(AdFormat::RewardedInterstitial, unitId, request, ScreenOrientation::AutoRotation, std::move(done));
}

void LocalAdSdk::LoadAppOpen(const std::string& unitId, ScreenOrientation orientation,
                             const AdRequest& request, LoadCallback done) {
    Load(AdFormat::AppOpen, unitId, request, orientation, std::move(done));
}

void LocalAdSdk::SetAdapterConsent(int adapter, bool consented) {
    // Repeats are appended and not merged; the last entry for an adapter is what it was told last.
    consent.flags.emplace_back(adapter, consented);
}

void LocalAdSdk::SetAdapterConsentMetaData(const std::string& key, bool value) {
    consent.metaData.emplace_back(key, value);
}

void LocalAdSdk::SetAdapterConsentStatus(bool optedIn, const std::string& policyVersion) {
    consent.statuses.emplace_back(optedIn, policyVersion);
}

}  // namespace engine::ads
