#include "game/ads/AdsManager.h"

namespace game {

AdsManager* AdsManager::Instance = nullptr;

// No facade is created yet, so nothing reaches these; the ads work forwards them to the waterfall.
void AdsManager::ShowAdmobInterstitial() {}
void AdsManager::ShowAdmobRewardedVideo() {}
void AdsManager::ShowInterstitial() {}

}  // namespace game
