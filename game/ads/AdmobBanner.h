#pragma once
// One banner slot: up to three units of falling price floor (High, Medium, Low), each with its own
// banner view, walking down the floors when a load fails. The slot lists live on the waterfall
// manager, which also carries the review switch and the banner events.
//
// A view's events are tied to that view: after the slot destroyed or replaced it, late events of the
// old view are ignored, so a destroyed view is never touched again.
#include <memory>
#include <string>

#include "engine/ads/AdSdk.h"
#include "game/ads/AdEvent.h"
#include "game/ads/AdmobBase.h"

namespace game {

enum class BannerType : int { AdaptiveBanner = 0, NormalBanner = 1, SmartBanner = 2, MediumRectangle = 3 };
enum class BannerPos : int {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5
};
enum class Bannerfloor : int { High = 0, Medium = 1, Low = 2 };

/// An event whose argument is a screen anchor.
class PositionEvent : public AdEvent<engine::ads::AdPosition> {};

class AdmobBanner : public engine::Behaviour<AdmobBanner, AdmobBase> {
    AIRLIFT_CLASS(AdmobBanner)

  public:
    AdmobBanner() = default;
    AdmobBanner(const AdmobBanner&) = delete;

    // Per-build settings.
    bool ShowBannerOnLoad = false;
    bool Use3Ids = true;
    engine::ads::AdPosition BannerPosition = engine::ads::AdPosition::Top;
    game::BannerType BannerType = game::BannerType::AdaptiveBanner;
    std::string BannerIdHigh;
    std::shared_ptr<engine::ads::BannerView> bannerViewHigh;
    std::string BannerIdMedium;
    std::shared_ptr<engine::ads::BannerView> bannerViewMedium;
    std::string BannerId;
    std::shared_ptr<engine::ads::BannerView> bannerView;
    bool HighBannerLoaded = false, MediumBannerLoaded = false, LowBannerLoaded = false;

    void RequestHighBanner();
    void RequestBannerMedium();
    void RequestLowBanner();
    void ShowBanner();
    void ShowBanner(engine::ads::AdPosition adpos);
    void HideBanner();
    void DestoryBanner();

    void HandleOnAdLoadedHigh() { Loaded(Bannerfloor::High); }
    void HandleOnAdLoadedMedium() { Loaded(Bannerfloor::Medium); }
    void HandleOnAdLoaded() { Loaded(Bannerfloor::Low); }
    void HandleOnAdFailedToLoadHigh(const engine::ads::AdError& e) { LoadFailed(Bannerfloor::High, e); }
    void HandleOnAdFailedToLoadMedium(const engine::ads::AdError& e) { LoadFailed(Bannerfloor::Medium, e); }
    void HandleOnAdFailedToLoad(const engine::ads::AdError& e) { LoadFailed(Bannerfloor::Low, e); }
    void HandleOnAdOpened();
    void HandleOnAdClosed();

    static void Describe(engine::ClassBuilder<AdmobBanner>& c);

  private:
    std::shared_ptr<engine::ads::BannerView>& ViewOf(Bannerfloor f);
    bool& LoadedFlagOf(Bannerfloor f);
    const std::string& UnitOf(Bannerfloor f) const;
    bool Blocked() const;
    bool IsMediumRectangle() const { return BannerType == game::BannerType::MediumRectangle; }
    /// The view ShowBanner would use; null when none is loaded.
    engine::ads::BannerView* ChosenView();
    void Request(Bannerfloor f);
    void Loaded(Bannerfloor f);
    void LoadFailed(Bannerfloor f, const engine::ads::AdError& e);
    void FireLoaded(engine::ads::AdPosition at) const;
    void FireHide() const;

    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

/// One entry of the manager's banner lists.
struct MyBanner {
    BannerPos BannerPosition = BannerPos::Top;
    AdmobBanner* Banner = nullptr;
};

}  // namespace game
