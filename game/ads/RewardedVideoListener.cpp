/*
 * Connects a screen's callback to both rewarded completion events, either filtered through
 * RewardClaim or unfiltered. The asker is stored even when no manager exists, so destruction still
 * withdraws its claim.
 */
#include "game/ads/RewardedVideoListener.h"

#include "game/ads/AdmobAdsManager.h"
#include "game/ads/RewardClaim.h"

namespace game {

RewardedVideoListener::~RewardedVideoListener() {
    if (asker_) RewardClaim::Withdraw(asker_);
}

void RewardedVideoListener::Listen(const void* asker, std::function<void()> paid) {
    asker_ = asker;
    AdmobAdsManager* ads = AdmobAdsManager::Instance;
    if (!ads) return;
    auto onCompleted = [asker, paid = std::move(paid)] {
        // Take clears the claim before paying, so a second completion finds no claim and pays
        // nothing until the screen begins another.
        if (RewardClaim::Take(asker)) paid();
    };
    video_ = ads->OnRewardedVideoCompleted.Subscribe(onCompleted);
    interstitial_ = ads->OnRewardedInterstitialCompleted.Subscribe(onCompleted);
}

void RewardedVideoListener::ListenToAll(const void* asker, std::function<void()> heard) {
    asker_ = asker;
    AdmobAdsManager* ads = AdmobAdsManager::Instance;
    if (!ads) return;
    video_ = ads->OnRewardedVideoCompleted.Subscribe(heard);
    interstitial_ = ads->OnRewardedInterstitialCompleted.Subscribe(std::move(heard));
}

}  // namespace game
