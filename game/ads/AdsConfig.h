#pragma once
// The per-build ad configuration (data/ads.json): unit ids, format switches, the review-switch key,
// the banner slots, the consent test device, the policy pages, and the simulated network's settings.
// Loaded once; a fault throws engine::DataError naming the file and the field.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/ads/AdSdk.h"
#include "engine/ads/SimAdNetwork.h"
#include "game/ads/AdmobBanner.h"

namespace game {

struct BannerSlotConfig {
    BannerPos label = BannerPos::Top;
    engine::ads::AdPosition position = engine::ads::AdPosition::Top;
    BannerType type = BannerType::AdaptiveBanner;
    bool showOnLoad = false;
    bool use3Ids = true;
    std::string high, medium, low;
};

struct AdsConfig {
    bool UseInterstitial3Ids = true, UseRewarded3Ids = true, UseRewardedInterstitial3Ids = true;
    bool UseAppOpen = false, UseRewardedVideo = false, UseBigBanner = false;
    bool FamilyGame = false, UseDeviceCheck = false, AdmobFirst = false;
    std::string ReviewBool;
    std::string AppOpenId;
    std::array<std::string, 3> interstitial, rewarded, rewardedInterstitial;  // high, medium, low/default
    std::vector<BannerSlotConfig> banners, bigBanners;
    std::string testDeviceHashedId;
    std::string pingAddress;
    std::string storePagePrefix, applicationId;
    int policyAccount = 0;
    std::vector<std::string> policyPages;
    /// The local network the desktop build plays against, and its ping reply time.
    engine::ads::SimSettings simulation;
    int pingReplyMs = 45;

    static AdsConfig Load(const std::filesystem::path& file);
    /// data/ads.json, loaded on first use.
    static const AdsConfig& Shared();
};

}  // namespace game
