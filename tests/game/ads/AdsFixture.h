#pragma once
// The run's ads on a bare engine with the scripted SDK: a waterfall manager with three units per
// format, a facade, and one banner slot per entry of `slots`. Frames drain the SDK callbacks as the
// game does. Unit ids name their format and floor ("inter-high", "rv-low", "ri-default", ...).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/CallbackQueue.h"
#include "engine/ads/ScriptedAdSdk.h"
#include "engine/core/Engine.h"
#include "engine/core/RunState.h"
#include "engine/services/DeviceInfo.h"
#include "engine/services/RemoteSettings.h"
#include "engine/store/PreferenceStore.h"
#include "game/ads/AdmobAdsManager.h"
#include "game/ads/AdsManager.h"

namespace game::test {

struct SlotSpec {
    BannerPos label = BannerPos::Top;
    BannerType type = BannerType::AdaptiveBanner;
    bool showOnLoad = false;
    std::string prefix = "banner";  // units prefix-high, prefix-medium, prefix-low
    bool big = false;
};

class AdsFixture : public ::testing::Test {
  protected:
    AdsFixture() {
        engine::RunState::ResetAll();
        engine::ads::CallbackQueue::Main().Drain();
        eng.SetPrefs(engine::PreferenceStore::InMemory());
        engine::ads::AdSdk::Install(&sdk);
        engine::DeviceInfo::Current() = {};
        engine::RemoteSettings::Current().Clear();
    }
    ~AdsFixture() override {
        engine::ads::AdSdk::Install(nullptr);
        engine::ads::CallbackQueue::Main().Drain();
        engine::RemoteSettings::Current().Clear();
        engine::DeviceInfo::Current() = {};
        engine::RunState::ResetAll();
    }

    /// Builds the manager (switched on after `configure` ran, so Awake sees the settings) and runs
    /// its first frame; with `init` the SDK then reports that it is ready.
    AdmobAdsManager& Build(const std::function<void(AdmobAdsManager&)>& configure = {}, bool init = true) {
        engine::GameObject& obj = eng.CreateObject("AdmobAdsManager");
        obj.SetActive(false);
        auto& m = obj.AddComponent<AdmobAdsManager>();
        m.UseAppOpen = true;
        m.UseRewardedVideo = true;
        m.AppOpenId = "app-open";
        m.InterstitialHighId = "inter-high";
        m.InterstitialMediumId = "inter-medium";
        m.InterstitialLowId = "inter-low";
        m.RewardedAdIDHigh = "rv-high";
        m.RewardedAdIDMedium = "rv-medium";
        m.RewardedAdIDLow = "rv-low";
        m.Rewarded_Interstitial_High = "ri-high";
        m.Rewarded_Interstitial_Medium = "ri-medium";
        m.Rewarded_Interstitial_Default = "ri-default";
        for (const SlotSpec& s : slots) {
            engine::GameObject& slotObj = eng.CreateObject("Banner", &obj);
            auto& b = slotObj.AddComponent<AdmobBanner>();
            b.BannerType = s.type;
            b.ShowBannerOnLoad = s.showOnLoad;
            b.BannerIdHigh = s.prefix + "-high";
            b.BannerIdMedium = s.prefix + "-medium";
            b.BannerId = s.prefix + "-low";
            (s.big ? m.BigBanners : m.Banners).push_back(MyBanner{s.label, &b});
        }
        facade = &obj.AddComponent<AdsManager>();
        facade->AdmobFirst = true;
        if (configure) configure(m);
        obj.SetActive(true);
        manager = &m;
        Frame();
        if (init) {
            sdk.CompleteInit();
            Frame();
        }
        return m;
    }

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) eng.RunFrame(1.0 / 60.0);
    }
    void Seconds(double s) { Frame(static_cast<int>(s * 60 + 0.5)); }

    /// Answers the latest open load of unit with an ad (delivered on the next frame).
    std::shared_ptr<engine::ads::ScriptedAd> Fill(const std::string& unit) {
        const int i = sdk.Pending(unit);
        EXPECT_GE(i, 0) << "no open load of " << unit;
        if (i < 0) return nullptr;
        auto ad = sdk.Fill(static_cast<size_t>(i));
        Frame();
        return ad;
    }
    void FailLoad(const std::string& unit) {
        const int i = sdk.Pending(unit);
        ASSERT_GE(i, 0) << "no open load of " << unit;
        sdk.Fail(static_cast<size_t>(i));
        Frame();
    }
    int Loads(const std::string& unit) const { return sdk.LoadsOf(unit); }
    AdmobBanner& Slot(size_t i) const { return *manager->Banners.at(i).Banner; }

    engine::Engine eng;
    engine::ads::ScriptedAdSdk sdk;
    std::vector<SlotSpec> slots;
    AdmobAdsManager* manager = nullptr;
    AdsManager* facade = nullptr;
};

/// Counts how often an event fired, for as long as it lives.
struct Counter {
    int count = 0;
    AdEvent<>::Subscription subscription;
    void Listen(AdEvent<>& e) {
        subscription = e.Subscribe([this] { ++count; });
    }
};

}  // namespace game::test
