/*
 * Runs one banner slot over up to three ad units, trying High, then Medium, then Low as each load
 * fails. Every tier has its own view, loaded flag and unit id; load results set the flags, and
 * showing picks the best tier whose flag is set. A banner must therefore be requested, and its
 * result delivered, before ShowBanner can put anything on screen. Shows and hides are announced
 * through AdmobAdsManager::Instance, except for medium rectangles.
 */
#include "game/ads/AdmobBanner.h"

#include <exception>

#include "engine/ads/CallbackQueue.h"
#include "engine/core/Log.h"
#include "game/ads/AdmobAdsManager.h"
#include "game/ads/AdsConsent.h"

namespace game {

using engine::ads::AdError;
using engine::ads::AdPosition;
using engine::ads::AdSize;
using engine::ads::BannerView;

namespace {

AdSize SizeOf(BannerType t) {
    switch (t) {
        case BannerType::NormalBanner:
            return AdSize::Banner;
        case BannerType::SmartBanner:
            return AdSize::SmartBanner;
        case BannerType::MediumRectangle:
            return AdSize::MediumRectangle;
        // Leaves the switch to share the final return, which also covers values outside the enum.
        case BannerType::AdaptiveBanner:
            break;
    }
    return AdSize::AnchoredAdaptive;
}

}  // namespace

// Returns a reference to the slot itself, so Request can fill it and DestoryBanner can empty it.
// Anything but High or Medium means Low.
std::shared_ptr<BannerView>& AdmobBanner::ViewOf(Bannerfloor f) {
    return f == Bannerfloor::High ? bannerViewHigh : f == Bannerfloor::Medium ? bannerViewMedium : bannerView;
}

bool& AdmobBanner::LoadedFlagOf(Bannerfloor f) {
    return f == Bannerfloor::High     ? HighBannerLoaded
           : f == Bannerfloor::Medium ? MediumBannerLoaded
                                      : LowBannerLoaded;
}

const std::string& AdmobBanner::UnitOf(Bannerfloor f) const {
    return f == Bannerfloor::High ? BannerIdHigh : f == Bannerfloor::Medium ? BannerIdMedium : BannerId;
}

bool AdmobBanner::Blocked() const {
    return AdmobAdsManager::Reviewbool || !IsValidSDK();
}

void AdmobBanner::RequestHighBanner() {
    // With a single id only the Low tier is used, and ChosenView makes the same choice.
    if (!Use3Ids) {
        RequestLowBanner();
        return;
    }
    Request(Bannerfloor::High);
}

void AdmobBanner::RequestBannerMedium() {
    Request(Bannerfloor::Medium);
}

void AdmobBanner::RequestLowBanner() {
    Request(Bannerfloor::Low);
}

void AdmobBanner::Request(Bannerfloor f) {
    if (Blocked()) return;
    engine::ads::AdSdk* sdk = engine::ads::AdSdk::Installed();
    if (!sdk) return;
    try {
        std::shared_ptr<BannerView>& view = ViewOf(f);
        // The view is made once per tier and reused: later requests only load again, with the
        // unit, size and position given at creation.
        if (!view) {
            view = sdk->CreateBannerView(UnitOf(f), SizeOf(BannerType), BannerPosition);
            // Caught and logged below. The slot stays null, so the next request tries to create
            // the view again.
            if (!view) throw std::runtime_error("the SDK made no banner view");
            // Each handler checks that the view it belongs to is still this tier's view.
            const BannerView* self = view.get();
            // Weak, so callbacks held by the SDK do not prolong the life of alive_. It goes to
            // OnMainLoop with each callback that captures this.
            const std::weak_ptr<const void> alive = alive_;
            engine::ads::BannerEvents events;
            events.OnBannerAdLoaded = engine::ads::OnMainLoop<>(alive, std::function<void()>([this, f, self] {
                                                                    // self is only compared, never dereferenced. Once
                                                                    // DestoryBanner has emptied the slot, a late result
                                                                    // from the old view no longer matches and leaves the
                                                                    // flag alone.
                                                                    if (ViewOf(f).get() == self) Loaded(f);
                                                                }));
            events.OnBannerAdLoadFailed = engine::ads::OnMainLoop<AdError>(
                alive, std::function<void(AdError)>([this, f, self](AdError e) {
                    if (ViewOf(f).get() == self) LoadFailed(f, e);
                }));
            events.OnAdFullScreenContentOpened =
                engine::ads::OnMainLoop<>(alive, std::function<void()>([this] { HandleOnAdOpened(); }));
            events.OnAdFullScreenContentClosed =
                engine::ads::OnMainLoop<>(alive, std::function<void()>([this] { HandleOnAdClosed(); }));
            // This handler and the click handler capture just the tier and touch no member, so
            // they need neither alive nor the main loop.
            events.OnAdPaid = [f](engine::ads::AdValue v) {
                engine::Log().debug("banner {} paid {} {}", static_cast<int>(f), v.valueMicros,
                                    v.currencyCode);
            };
            events.OnAdClicked = [f] { engine::Log().debug("banner {} clicked", static_cast<int>(f)); };
            // Set before LoadAd, so a result that comes at once already finds its handlers.
            view->SetEvents(std::move(events));
        }
        engine::ads::AdRequest request;
        // Without a manager to build the request, missing consent is passed on here as the npa
        // extra.
        if (AdmobAdsManager::Instance)
            request = AdmobAdsManager::Instance->BuildRequest();
        else if (!AdsConsent::Obtained())
            request.AddExtra("npa", "1");
        view->LoadAd(request);
    } catch (const std::exception& e) {
        engine::Log().error("banner {}: request failed: {}", static_cast<int>(f), e.what());
    }
}

void AdmobBanner::Loaded(Bannerfloor f) {
    LoadedFlagOf(f) = true;
    // Hides all tiers first, so the new banner never shows together with another one. Outside
    // medium rectangles, listeners get OnBannerHide before OnBannerLoaded. With ShowBannerOnLoad
    // off, the slot stays hidden until ShowBanner.
    HideBanner();
    if (IsMediumRectangle() || AdmobAdsManager::Reviewbool || !ShowBannerOnLoad) return;
    if (BannerView* view = ViewOf(f).get()) view->Show();
    FireLoaded(BannerPosition);
}

void AdmobBanner::LoadFailed(Bannerfloor f, const AdError& e) {
    LoadedFlagOf(f) = false;
    engine::Log().debug("banner {} failed to load: {}", static_cast<int>(f), e.message);
    // Each failure moves one tier down. A failed Low ends the chain until someone requests again.
    if (f == Bannerfloor::High) RequestBannerMedium();
    if (f == Bannerfloor::Medium) RequestLowBanner();
}

// Null when no tier has loaded, which makes both ShowBanner forms leave the screen as it is.
BannerView* AdmobBanner::ChosenView() {
    if (!Use3Ids) return LowBannerLoaded ? bannerView.get() : nullptr;
    for (Bannerfloor f : {Bannerfloor::High, Bannerfloor::Medium, Bannerfloor::Low})
        if (LoadedFlagOf(f)) return ViewOf(f).get();
    return nullptr;
}

// Shows the view where it already is and raises no event, unlike the form that takes a position.
void AdmobBanner::ShowBanner() {
    if (!IsValidSDK() || AdmobAdsManager::Reviewbool) return;
    try {
        if (BannerView* view = ChosenView()) view->Show();
    } catch (const std::exception& e) {
        engine::Log().error("banner: show failed: {}", e.what());
    }
}

void AdmobBanner::ShowBanner(AdPosition adpos) {
    if (!IsValidSDK() || AdmobAdsManager::Reviewbool) return;
    try {
        if (BannerView* view = ChosenView()) {
            view->SetPosition(adpos);
            view->Show();
        }
    } catch (const std::exception& e) {
        engine::Log().error("banner: show failed: {}", e.what());
    }
    // Stored even when no view was ready, so a view created later starts at this position and
    // Loaded reports it.
    BannerPosition = adpos;
    if (!IsMediumRectangle()) FireLoaded(adpos);
}

void AdmobBanner::HideBanner() {
    if (AdmobAdsManager::Reviewbool) return;
    try {
        // Which tier is on screen is not recorded, so all three are hidden. The event below is
        // raised even when no view exists.
        for (Bannerfloor f : {Bannerfloor::Low, Bannerfloor::Medium, Bannerfloor::High})
            if (BannerView* view = ViewOf(f).get()) view->Hide();
    } catch (const std::exception& e) {
        engine::Log().error("banner: hide failed: {}", e.what());
    }
    if (!IsMediumRectangle()) FireHide();
}

void AdmobBanner::DestoryBanner() {
    try {
        for (Bannerfloor f : {Bannerfloor::High, Bannerfloor::Medium, Bannerfloor::Low})
            if (std::shared_ptr<BannerView>& view = ViewOf(f)) {
                // The slot is emptied before Destroy, so load results raised during it fail the
                // view check in the handlers. The local pointer keeps the view alive until Destroy
                // returns.
                std::shared_ptr<BannerView> gone = std::move(view);
                view = nullptr;
                gone->Destroy();
            }
    } catch (const std::exception& e) {
        engine::Log().error("banner: destroy failed: {}", e.what());
    }
    if (!IsMediumRectangle()) FireHide();
}

void AdmobBanner::HandleOnAdOpened() {
    engine::Log().debug("banner opened full-screen content");
}

void AdmobBanner::HandleOnAdClosed() {
    engine::Log().debug("banner closed full-screen content");
}

// Without a manager there is nobody to tell, and the call does nothing.
void AdmobBanner::FireLoaded(AdPosition at) const {
    if (AdmobAdsManager::Instance) AdmobAdsManager::Instance->OnBannerLoaded.Invoke(at);
}

void AdmobBanner::FireHide() const {
    if (AdmobAdsManager::Instance) AdmobAdsManager::Instance->OnBannerHide.Invoke();
}

// ShowBanner has two overloads, so each needs a cast to say which one is registered. The loaded
// flags are marked State because load results set them.
void AdmobBanner::Describe(engine::ClassBuilder<AdmobBanner>& c) {
    using engine::FieldKind;
    c.Field("ShowBannerOnLoad", &AdmobBanner::ShowBannerOnLoad)
        .Field("Use3Ids", &AdmobBanner::Use3Ids)
        .Field("BannerPosition", &AdmobBanner::BannerPosition)
        .Field("BannerIdHigh", &AdmobBanner::BannerIdHigh)
        .Field("BannerIdMedium", &AdmobBanner::BannerIdMedium)
        .Field("BannerId", &AdmobBanner::BannerId)
        .Field("HighBannerLoaded", &AdmobBanner::HighBannerLoaded, FieldKind::State)
        .Field("MediumBannerLoaded", &AdmobBanner::MediumBannerLoaded, FieldKind::State)
        .Field("LowBannerLoaded", &AdmobBanner::LowBannerLoaded, FieldKind::State)
        .Op("RequestHighBanner", &AdmobBanner::RequestHighBanner)
        .Op("RequestBannerMedium", &AdmobBanner::RequestBannerMedium)
        .Op("RequestLowBanner", &AdmobBanner::RequestLowBanner)
        .Op("ShowBanner", static_cast<void (AdmobBanner::*)()>(&AdmobBanner::ShowBanner))
        .Op("ShowBanner",
            static_cast<void (AdmobBanner::*)(engine::ads::AdPosition)>(&AdmobBanner::ShowBanner))
        .Op("HideBanner", &AdmobBanner::HideBanner)
        .Op("DestoryBanner", &AdmobBanner::DestoryBanner);
}

AIRLIFT_REGISTER(AdmobBanner);

}  // namespace game
