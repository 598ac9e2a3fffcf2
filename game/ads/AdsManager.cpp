/*
 * Forwards the game's ad calls to the waterfall manager, which holds the banner slots and the
 * full-screen ads. Each operation fetches the manager anew and does nothing when there is none, so
 * callers need no check of their own. Banner calls walk one of the manager's two slot lists or
 * pick its Top slot. Full-screen calls go to the manager's own request and show methods.
 */
#include "game/ads/AdsManager.h"

#include "game/ads/AdmobAdsManager.h"

namespace game {

AdsManager* AdsManager::Instance = nullptr;

namespace {

// Looked up on each call instead of being stored, so no pointer to a destroyed manager is kept
// here as long as the manager keeps its own Instance up to date.
AdmobAdsManager* Waterfall() {
    return AdmobAdsManager::Instance;
}

/// The first slot of the list labelled Top; null when none.
AdmobBanner* TopSlot(const std::vector<MyBanner>& slots) {
    // The first Top entry decides, even if its Banner is null: a later Top entry is then not
    // tried, and the callers' null test skips the call.
    for (const MyBanner& slot : slots)
        if (slot.BannerPosition == BannerPos::Top) return slot.Banner;
    return nullptr;
}

}  // namespace

// Clears the shared pointer only if it still points here, so destroying an older facade leaves a
// newer one in place. OnDestroy makes the same test; whichever runs second finds nothing to do.
AdsManager::~AdsManager() {
    if (Instance == this) Instance = nullptr;
}

void AdsManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void AdsManager::LoadBannerAll() {
    // Starts each slot at its High floor; the walk down to Medium and Low after a failed load is
    // the slot's own work. Entries without a banner are skipped.
    if (AdmobAdsManager* w = Waterfall())
        for (const MyBanner& slot : w->Banners)
            if (slot.Banner) slot.Banner->RequestHighBanner();
}

void AdsManager::ShowBannerAll() {
    if (AdmobAdsManager* w = Waterfall())
        for (const MyBanner& slot : w->Banners)
            if (slot.Banner) slot.Banner->ShowBanner();
}

// Hands the same anchor to every regular slot, whatever label the slot has in the list.
void AdsManager::ShowBannerAll(engine::ads::AdPosition adpos) {
    if (AdmobAdsManager* w = Waterfall())
        for (const MyBanner& slot : w->Banners)
            if (slot.Banner) slot.Banner->ShowBanner(adpos);
}

void AdsManager::HideBannerAll() {
    if (AdmobAdsManager* w = Waterfall())
        for (const MyBanner& slot : w->Banners)
            if (slot.Banner) slot.Banner->HideBanner();
}

void AdsManager::ShowBannerTop() {
    if (AdmobAdsManager* w = Waterfall())
        if (AdmobBanner* top = TopSlot(w->Banners)) top->ShowBanner();
}

void AdsManager::HideBannerTop() {
    if (AdmobAdsManager* w = Waterfall())
        if (AdmobBanner* top = TopSlot(w->Banners)) top->HideBanner();
}

void AdsManager::LoadBigBannerAll() {
    if (AdmobAdsManager* w = Waterfall())
        for (const MyBanner& slot : w->BigBanners)
            if (slot.Banner) slot.Banner->RequestHighBanner();
}

void AdsManager::ShowBigBannnerAll() {
    // The null test must come before UseBigBanner is read. With that switch off, showing and
    // hiding big banners both have no effect.
    if (AdmobAdsManager* w = Waterfall(); w && w->UseBigBanner)
        for (const MyBanner& slot : w->BigBanners)
            if (slot.Banner) slot.Banner->ShowBanner();
}

void AdsManager::HideBigBannnerAll() {
    if (AdmobAdsManager* w = Waterfall(); w && w->UseBigBanner)
        for (const MyBanner& slot : w->BigBanners)
            if (slot.Banner) slot.Banner->HideBanner();
}

void AdsManager::LoadAdmobInterstial() {
    if (AdmobAdsManager* w = Waterfall()) w->RequestInterstitialHigh();
}

void AdsManager::ShowAdmobInterstitial() {
    // Readiness is asked first, so without a ready interstitial the manager's show method is not
    // called at all.
    if (AdmobAdsManager* w = Waterfall(); w && w->HasInterstitialAvailable()) w->ShowInterstitial();
}

void AdsManager::ShowInterstitial() {
    // With AdmobFirst false this ends without showing an ad. The inner call is virtual, so a
    // derived facade's override would run here.
    if (AdmobFirst) ShowAdmobInterstitial();
}

void AdsManager::LoadRewardeVideo() {
    if (AdmobAdsManager* w = Waterfall()) w->RequestRewardedVideoHigh();
}

void AdsManager::ShowAdmobRewardedVideo() {
    if (AdmobAdsManager* w = Waterfall(); w && w->IsRewardedVideoAvaialable()) w->ShowRewardedVideo();
}

void AdsManager::LoadRewardeInterstitial() {
    if (AdmobAdsManager* w = Waterfall()) w->RequestRewardedInterstitialHigh();
}

void AdsManager::ShowAdmobRewardedInterstitial() {
    if (AdmobAdsManager* w = Waterfall()) w->ShowRewardedVideo();
}

void AdsManager::Describe(engine::ClassBuilder<AdsManager>& c) {
    // ShowBannerAll is overloaded, so each registration needs a cast to pick one member function;
    // a bare &AdsManager::ShowBannerAll would be ambiguous. Both overloads share one operation
    // name and differ in their argument.
    c.Field("AdmobFirst", &AdsManager::AdmobFirst)
        .Op("LoadBannerAll", &AdsManager::LoadBannerAll)
        .Op("ShowBannerAll", static_cast<void (AdsManager::*)()>(&AdsManager::ShowBannerAll))
        .Op("ShowBannerAll",
            static_cast<void (AdsManager::*)(engine::ads::AdPosition)>(&AdsManager::ShowBannerAll))
        .Op("HideBannerAll", &AdsManager::HideBannerAll)
        .Op("ShowBannerTop", &AdsManager::ShowBannerTop)
        .Op("HideBannerTop", &AdsManager::HideBannerTop)
        .Op("LoadBigBannerAll", &AdsManager::LoadBigBannerAll)
        .Op("ShowBigBannnerAll", &AdsManager::ShowBigBannnerAll)
        .Op("HideBigBannnerAll", &AdsManager::HideBigBannnerAll)
        .Op("LoadAdmobInterstial", &AdsManager::LoadAdmobInterstial)
        .Op("ShowAdmobInterstitial", &AdsManager::ShowAdmobInterstitial)
        .Op("ShowInterstitial", &AdsManager::ShowInterstitial)
        .Op("ShowMediationInterstitial", &AdsManager::ShowMediationInterstitial)
        .Op("LoadRewardeVideo", &AdsManager::LoadRewardeVideo)
        .Op("ShowAdmobRewardedVideo", &AdsManager::ShowAdmobRewardedVideo)
        .Op("LoadRewardeInterstitial", &AdsManager::LoadRewardeInterstitial)
        .Op("ShowAdmobRewardedInterstitial", &AdsManager::ShowAdmobRewardedInterstitial);
}

AIRLIFT_REGISTER(AdsManager);

}  // namespace game
