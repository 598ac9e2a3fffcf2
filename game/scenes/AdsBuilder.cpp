/*
 * Builds the advertising objects of a scene from AdsConfig and installs the simulated services
 * they can run on. BuildAds needs an SDK installed beforehand, so a SimulatedAds has to exist
 * before it is called; otherwise the rig comes back empty and the game plays without ads. The
 * manager's object is created once and found again through AdmobAdsManager::Instance on later
 * calls. The overlay and the dialog are assembled here from UI pieces, while their behaviour lives
 * in TestAdOverlay and DialogBox, which receive pointers to the parts they change.
 */
#include "game/scenes/AdsBuilder.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/DataReader.h"
#include "engine/services/RemoteSettings.h"
#include "engine/ui/Canvas.h"
#include "game/ads/AdmobAdsManager.h"
#include "game/ads/AdsManager.h"
#include "game/ads/DialogBox.h"
#include "game/ads/GDPRScript.h"
#include "game/ads/InternetConnectivity.h"
#include "game/ads/TestAdOverlay.h"
#include "game/data/GameData.h"
#include "game/scenes/MenuKit.h"
#include "game/scenes/Palette.h"
#include "game/scenes/UiKit.h"

namespace game {

namespace {

/// Above the HUD and the fader: an ad covers everything.
constexpr int kOverlayOrder = 100;
const engine::Color kAdBackdrop{0.06f, 0.08f, 0.14f, 0.98f};
const engine::Color kAdStage{0.13f, 0.17f, 0.28f, 1};
/// Round the consent form: it may ask over a playing ad, whose title and buttons must not read through.
const engine::Color kConsentDim{0.02f, 0.03f, 0.05f, 0.95f};
const engine::Color kCloseFace{0.95f, 0.95f, 0.95f, 1};
/// Reaches past the widest screen around a centred card (reference pixels).
constexpr engine::Vec2 kDimReach{4000, 2000};

// Gives each configured banner a child object of its own and records it in the manager's list
// under its label. The list only points at the components; the objects belong to the scene.
void AddSlots(engine::Scene& scene, engine::GameObject& root, const std::vector<BannerSlotConfig>& configs,
              std::vector<MyBanner>& list, const char* name) {
    for (const BannerSlotConfig& c : configs) {
        auto& slot = scene.CreateObject(name, &root).AddComponent<AdmobBanner>();
        slot.ShowBannerOnLoad = c.showOnLoad;
        slot.Use3Ids = c.use3Ids;
        slot.BannerPosition = c.position;
        slot.BannerType = c.type;
        slot.BannerIdHigh = c.high;
        slot.BannerIdMedium = c.medium;
        slot.BannerId = c.low;
        list.push_back(MyBanner{c.label, &slot});
    }
}

// Copies the settings field by field. The three-element id arrays are ordered high, medium, low,
// so reordering them in the config would silently swap the ids.
void Configure(AdmobAdsManager& m, const AdsConfig& c) {
    m.UseInterstitial3Ids = c.UseInterstitial3Ids;
    m.UseRewarded3Ids = c.UseRewarded3Ids;
    m.UseRewardedInterstitial3Ids = c.UseRewardedInterstitial3Ids;
    m.UseAppOpen = c.UseAppOpen;
    m.UseRewardedVideo = c.UseRewardedVideo;
    m.UseBigBanner = c.UseBigBanner;
    m.ReviewBool = c.ReviewBool;
    m.FamilyGame = c.FamilyGame;
    m.UseDeviceCheck = c.UseDeviceCheck;
    m.AppOpenId = c.AppOpenId;
    m.InterstitialHighId = c.interstitial[0];
    m.InterstitialMediumId = c.interstitial[1];
    m.InterstitialLowId = c.interstitial[2];
    m.RewardedAdIDHigh = c.rewarded[0];
    m.RewardedAdIDMedium = c.rewarded[1];
    m.RewardedAdIDLow = c.rewarded[2];
    // This group calls its third entry Default where the others say Low; the position in the array
    // is the same.
    m.Rewarded_Interstitial_High = c.rewardedInterstitial[0];
    m.Rewarded_Interstitial_Medium = c.rewardedInterstitial[1];
    m.Rewarded_Interstitial_Default = c.rewardedInterstitial[2];
}

// Builds three parts under one canvas: the banner area, the full-screen ad and the consent form.
// The last two are hidden once complete, and the overlay keeps the pointers it needs to show them
// again.
TestAdOverlay& BuildOverlay(engine::Scene& scene, engine::GameObject& root) {
    engine::GameObject& canvas = scene.CreateObject("AdsOverlay", &root);
    canvas.AddComponent<engine::Canvas>().sortOrder = kOverlayOrder;
    auto& overlay = canvas.AddComponent<TestAdOverlay>();

    overlay.bannerArea = &ui::Group(scene, canvas, "Banners", ui::Box{ui::kFill});

    engine::Image& panel = ui::Panel(scene, canvas, "TestAd", ui::Box{ui::kFill}, kAdBackdrop);
    engine::GameObject& ad = panel.gameObject();
    overlay.fullScreenPanel = &ad;
    // A stage card with a big play mark, as a video ad shows before it plays.
    engine::GameObject& stage =
        ui::Card(scene, ad, "Stage", ui::Box{ui::kCentre, {0, -10}, {860, 460}}, kAdStage).gameObject();
    ui::PopIn(stage);
    ui::Panel(scene, stage, "PlayDisc", ui::Box{ui::kCentre, {0, 110}, {150, 150}}, palette::ButtonPrimary,
              "Knob");
    ui::Icon(scene, stage, "PlayMark", ui::Box{ui::kCentre, {4, 110}, {80, 80}}, "IconPlay");
    engine::Image& badge =
        ui::Card(scene, ad, "Badge", ui::Box{ui::kTopLeft, {110, -60}, {160, 50}}, palette::Accent);
    badge.shadow = 0;
    ui::Title(scene, badge.gameObject(), "Text", ui::Box{ui::kFill}, "TEST AD", 26, palette::Card);
    // The title and the countdown start empty; the overlay holds both so that their text can be
    // set for the ad on show.
    overlay.title = &ui::Title(scene, ad, "Title", ui::Box{ui::kCentre, {0, -40}, {800, 110}}, "", 38);
    overlay.countdown = &ui::Label(scene, ad, "Countdown", ui::Box{ui::kCentre, {0, -150}, {700, 50}}, "", 30,
                                   palette::TextMuted);
    engine::Button& close =
        ui::Button(scene, ad, "CloseButton", ui::Box{ui::kTopRight, {-170, -60}, {300, 70}}, "Close",
                   palette::ButtonSecondary, "IconClose");
    // Clicks are bound by class and operation name, which the compiler does not check, so renaming
    // TestAdOverlay or CloseAd means changing these strings too. The target is the canvas, because
    // that is the object carrying the overlay component.
    ui::OnClick(close, canvas, "TestAdOverlay", "CloseAd");
    overlay.closeButton = &close;
    // The button builder returns only the button, so its caption is searched for among the
    // children.
    overlay.closeCaption = close.gameObject().GetComponentInChildren<engine::Text>(true);
    ad.SetActive(false);

    // A card over a dim that takes the pointer: nothing under the form answers while it asks.
    engine::GameObject& consent =
        ui::Group(scene, canvas, "ConsentForm", ui::Box{ui::kCentre, {0, 0}, {860, 440}});
    ui::Panel(scene, consent, "Dim", ui::Box{ui::kCentre, {0, 0}, kDimReach}, kConsentDim);
    ui::Card(scene, consent, "Face", ui::Box{ui::kFill}, palette::Card);
    ui::PopIn(consent);
    ui::Panel(scene, consent, "ShieldDisc", ui::Box{ui::kTop, {0, -62}, {84, 84}}, palette::CardLight,
              "Knob");
    ui::Icon(scene, consent, "Shield", ui::Box{ui::kTop, {0, -62}, {48, 48}}, "IconLock", palette::Accent);
    ui::Title(scene, consent, "Heading", ui::Box{ui::kCentre, {0, 90}, {780, 56}}, "Your privacy", 40,
              palette::Accent);
    ui::Label(scene, consent, "Text", ui::Box{ui::kCentre, {0, 0}, {780, 110}},
              "May our ad partners use data about this device to show ads that suit you?\n"
              "Refusing still shows ads, only not personalised ones.",
              24, palette::TextMuted);
    // The two buttons are 280 wide and centred at -160 and 160, so they span -300 to -20 and 20 to
    // 300, with a gap of 40 between them.
    ui::OnClick(ui::Button(scene, consent, "Agree", ui::Box{ui::kCentre, {-160, -140}, {280, 72}}, "Agree",
                           palette::ButtonPrimary, "IconCheck"),
                canvas, "TestAdOverlay", "ConsentAgree");
    ui::OnClick(ui::Button(scene, consent, "Refuse", ui::Box{ui::kCentre, {160, -140}, {280, 72}}, "Refuse",
                           palette::ButtonSecondary),
                canvas, "TestAdOverlay", "ConsentDisagree");
    overlay.consentPanel = &consent;
    consent.SetActive(false);

    // Only the simulated network draws through this overlay. With any other SDK the cast gives
    // null, and the overlay is built but not connected.
    if (auto* network = dynamic_cast<engine::ads::SimAdNetwork*>(engine::ads::AdSdk::Installed())) {
        overlay.network = network;
        network->SetPresenter(&overlay);
    }
    return overlay;
}

}  // namespace

AdsRig BuildAds(engine::Scene& scene, const AdsConfig& config) {
    AdsRig rig;
    // An existing manager is reused as it is: its parts are collected into the rig, and the config
    // passed in is not applied again. This comes before the SDK test, so a rig already built is
    // still returned without one.
    if (AdmobAdsManager* existing = AdmobAdsManager::Instance) {
        rig.root = &existing->gameObject();
        rig.manager = existing;
        rig.facade = rig.root->GetComponent<AdsManager>();
        rig.connectivity = rig.root->GetComponent<InternetConnectivity>();
        rig.consent = rig.root->GetComponent<GDPRScript>();
        rig.overlay = rig.root->GetComponentInChildren<TestAdOverlay>(true);
        return rig;
    }
    if (!engine::ads::AdSdk::Installed()) {
        engine::Log().info("ads: no advertising SDK installed; playing without ads");
        return rig;
    }
    engine::GameObject& root = scene.CreateObject("AdmobAdsManager");
    // Kept inactive until every component has been added and configured, then switched on in one
    // go at the end. Activating it earlier would put the manager live with empty ids and no banner
    // slots.
    root.SetActive(false);
    rig.root = &root;
    auto& manager = root.AddComponent<AdmobAdsManager>();
    Configure(manager, config);
    AddSlots(scene, root, config.banners, manager.Banners, "Banner");
    AddSlots(scene, root, config.bigBanners, manager.BigBanners, "BigBanner");
    rig.manager = &manager;
    rig.facade = &root.AddComponent<AdsManager>();
    rig.facade->AdmobFirst = config.AdmobFirst;
    rig.connectivity = &root.AddComponent<InternetConnectivity>();
    rig.connectivity->address = config.pingAddress;
    rig.consent = &root.AddComponent<GDPRScript>();
    rig.consent->testDeviceHashedId = config.testDeviceHashedId;
    rig.overlay = &BuildOverlay(scene, root);
    root.SetActive(true);
    return rig;
}

AdsRig BuildAds(engine::Scene& scene) {
    // Tested before the config is touched, so a game without ads does not need a readable ads
    // config.
    if (!engine::ads::AdSdk::Installed() && !AdmobAdsManager::Instance) return {};
    try {
        // Only a data error is turned into an empty rig; any other exception passes on to the
        // caller.
        return BuildAds(scene, AdsConfig::Shared());
    } catch (const engine::DataError& e) {
        engine::Log().error("ads: {}; playing without ads", e.what());
        return {};
    }
}

// Builds the dialog hidden and hands its parts to the DialogBox, which sits on the card itself.
// Heading, instruction and bottom line start empty.
DialogBox& BuildDialogBox(engine::Scene& scene, engine::GameObject& canvas, const AdsConfig& config) {
    engine::Image& panel =
        ui::Card(scene, canvas, "DialogBox", ui::Box{ui::kCentre, {0, 0}, {820, 460}}, palette::Card);
    engine::GameObject& popup = panel.gameObject();
    ui::PopIn(popup);
    auto& box = popup.AddComponent<DialogBox>();
    // The texts are shifted left to leave room for the picture: 520 wide and centred at -120 they
    // span -380 to 140, and the picture, 200 wide at 260, starts at 160.
    box.headingText = &ui::Title(scene, popup, "Heading", ui::Box{ui::kCentre, {-120, 170}, {520, 60}}, "",
                                 36, palette::Accent);
    box.instructionText =
        &ui::Label(scene, popup, "Instruction", ui::Box{ui::kCentre, {-120, 40}, {520, 160}}, "", 24,
                   palette::TextMuted);
    box.displayImage =
        &ui::Panel(scene, popup, "Picture", ui::Box{ui::kCentre, {260, 60}, {200, 200}}, kCloseFace);
    box.positiveButton = &ui::Button(scene, popup, "Positive", ui::Box{ui::kCentre, {150, -150}, {260, 76}},
                                     "Yes", palette::ButtonPrimary);
    box.negativeButton = &ui::Button(scene, popup, "Negative", ui::Box{ui::kCentre, {-150, -150}, {260, 76}},
                                     "No", palette::ButtonSecondary);
    box.bottomLineText = &ui::Label(scene, popup, "BottomLine", ui::Box{ui::kBottom, {0, 30}, {760, 40}}, "",
                                    20, palette::TextMuted);
    // Joined without a separator, so the prefix must contain everything that comes before the
    // application id.
    box.storePage = config.storePagePrefix + config.applicationId;
    popup.SetActive(false);
    return box;
}

SimulatedAds::SimulatedAds(engine::Engine& engine, const AdsConfig& config,
                           const std::optional<engine::ads::SimSettings>& network) {
    // Settings passed in replace the config's simulation block as a whole; the two are not merged.
    network_ = std::make_unique<engine::ads::SimAdNetwork>(network.value_or(config.simulation));
    if (network_->stepped()) {
        // Outlives the engine with the rest of this, so it is never taken out again.
        stepper_ = std::make_unique<engine::ads::SimAdStepper>(*network_);
        // The engine gets a bare pointer, and ownership stays with this object.
        engine.AddSubsystem(stepper_.get());
    }
    // Measures replies on unscaled time, so they do not depend on the game's time scale. The
    // engine is captured by reference, so the service must not be asked for the time once the
    // engine is gone.
    ping_ = std::make_unique<engine::SimulatedPingService>([&engine] { return engine.time().unscaledTime; });
    ping_->replyMs = config.pingReplyMs;
    // One network object fills both the ad and the consent slot. The slots hold plain pointers,
    // which the destructor has to take out again.
    engine::ads::AdSdk::Install(network_.get());
    engine::ads::ConsentSdk::Install(network_.get());
    engine::PingService::Install(ping_.get());
}

// Each slot is emptied only if it still holds this object's service, so one installed later by
// someone else stays in place. The body runs before the members are destroyed, so the slots are
// cleared while the services still exist.
SimulatedAds::~SimulatedAds() {
    if (engine::ads::AdSdk::Installed() == network_.get()) engine::ads::AdSdk::Install(nullptr);
    if (engine::ads::ConsentSdk::Installed() == network_.get()) engine::ads::ConsentSdk::Install(nullptr);
    if (engine::PingService::Installed() == ping_.get()) engine::PingService::Install(nullptr);
}

void LoadRemoteSettings() {
    try {
        engine::RemoteSettings::Current() =
            engine::RemoteSettings::FromFile(DataFolder() / "remote_settings.json");
    } catch (const engine::DataError& e) {
        engine::Log().error("remote settings: {}; using none", e.what());
        // A failed read never reaches the assignment, so settings from an earlier load would
        // otherwise stay in force.
        engine::RemoteSettings::Current().Clear();
    }
}

}  // namespace game
