#include "game/ads/AdmobAdsManager.h"

namespace game {

AdmobAdsManager* AdmobAdsManager::Instance = nullptr;

// No waterfall manager is created yet, so nothing reaches this; the ads work shows and hides the banners.
void AdmobAdsManager::HideBanner() {}
void AdmobAdsManager::ShowBanner() {}
void AdmobAdsManager::ShowRewardedVideo() {}

}  // namespace game
