#include "apps/airlift/Tour.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"
#include "game/ads/AdsConfig.h"
#include "game/ads/TestAdOverlay.h"
#include "game/core/Names.h"
#include "game/core/PrefKeys.h"
#include "game/mission/UIManager.h"
#include "game/scenes/AdsBuilder.h"
#include "platform/sdl/Desktop.h"

namespace app {

namespace {

constexpr double kFrame = 1.0 / 60.0;
/// A screen whose pixels vary less than this (standard deviation of brightness, 0..255) is blank.
constexpr double kBlankSpread = 4;
/// Rounding slack when comparing a button's rectangle with the canvas (canvas units).
constexpr float kEdgeSlack = 1;
/// The ad network answers on its own thread in real time: how long the tour waits for it.
constexpr double kNetworkWaitSeconds = 10;

class Tour {
  public:
    Tour(engine::Engine& engine, platform::sdl::Desktop& desktop, std::string folder)
        : engine_(engine), desktop_(desktop), folder_(std::move(folder)) {}

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_.RunFrame(kFrame);
    }

    /// The shown button of that name, or null.
    engine::GameObject* Shown(std::string_view name) const {
        std::vector<engine::Button*> buttons;
        engine_.FindObjectsOfType(buttons);
        for (engine::Button* b : buttons)
            if (b->gameObject().name == name && b->gameObject().activeInHierarchy()) return &b->gameObject();
        return nullptr;
    }

    void Click(std::string_view name) {
        engine::GameObject* obj = Shown(name);
        std::string why = "not shown";
        if (!obj || !engine_.ui().Click(*obj, &why)) Fail("click " + std::string(name) + ": " + why);
    }

    /// Clicks the first of the names that is shown (a screen that opens one of several panels).
    void ClickAny(std::initializer_list<const char*> names) {
        for (const char* name : names)
            if (Shown(name)) return Click(name);
        Fail(std::string("click: none of ") + *names.begin() + "... is shown");
    }

    /// Runs frames, a little real time apart, until the condition holds; false when it never does.
    bool WaitFor(const std::function<bool()>& done, double seconds = kNetworkWaitSeconds) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            engine_.RunFrame(kFrame);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    /// Whether an object of that name is switched on in the scene.
    bool Active(const std::string& name) const {
        engine::GameObject* obj = engine_.Find(name);
        return obj && obj->activeInHierarchy();
    }

    game::UIManager* Hud() const { return engine_.FindObjectOfType<game::UIManager>(); }

    /// Writes the last frame and checks it.
    void Shot(const std::string& name) {
        const platform::sdl::Pixels pixels = desktop_.ReadFrame();
        const std::string file = (std::filesystem::path(folder_) / (name + ".png")).string();
        if (!platform::sdl::WritePng(pixels, file)) Fail(name + ": cannot write " + file);
        current_ = name;
        CheckNotBlank(pixels);
        for (const engine::Text* t : desktop_.renderer().ui().overflows())
            Fail("text '" + t->text + "' (" + t->gameObject().name + ") spills out of its rectangle");
        CheckButtonsInside();
        engine::Log().info("tour: {} ({} problems so far)", file, failures_);
    }

    void Fail(const std::string& why) {
        ++failures_;
        engine::Log().error("tour {}: {}", current_.empty() ? "start" : current_, why);
    }

    int failures() const { return failures_; }

  private:
    void CheckNotBlank(const platform::sdl::Pixels& p) {
        double sum = 0, sq = 0;
        int n = 0;
        for (int y = 0; y < p.height; y += 7)
            for (int x = 0; x < p.width; x += 7) {
                const uint8_t* c = p.At(x, y);
                const double v = 0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2];
                sum += v, sq += v * v, ++n;
            }
        if (n == 0) return Fail("no pixels");
        const double mean = sum / n;
        if (std::sqrt(std::max(sq / n - mean * mean, 0.0)) < kBlankSpread) Fail("the screen is blank");
    }

    void CheckButtonsInside() {
        std::vector<engine::Button*> buttons;
        engine_.FindObjectsOfType(buttons);
        for (const engine::Button* b : buttons) {
            const engine::GameObject& obj = b->gameObject();
            if (!obj.activeInHierarchy()) continue;
            const engine::Canvas* canvas = nullptr;
            for (const engine::Transform* t = &obj.transform(); t && !canvas; t = t->parent())
                canvas = t->gameObject().GetComponent<engine::Canvas>();
            if (!canvas) continue;
            const engine::Rect area = canvas->CanvasRect(), r = engine::RectOf(obj);
            if (r.min.x < area.min.x - kEdgeSlack || r.min.y < area.min.y - kEdgeSlack ||
                r.max.x > area.max.x + kEdgeSlack || r.max.y > area.max.y + kEdgeSlack)
                Fail("button " + obj.name + " lies outside the canvas");
        }
    }

    engine::Engine& engine_;
    platform::sdl::Desktop& desktop_;
    std::string folder_;
    std::string current_;
    int failures_ = 0;
};

/// Whether the shown ad has played out (its close button no longer skips).
bool CloseReady(engine::Engine& engine) {
    auto* overlay = engine.FindObjectOfType<game::TestAdOverlay>();
    return overlay && overlay->closeCaption && overlay->closeCaption->text == "Close";
}

}  // namespace

int RunTour(engine::Engine& engine, platform::sdl::Desktop& desktop, const std::string& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    Tour tour(engine, desktop, folder);
    namespace buttons = game::names::buttons;
    engine.LoadSceneNow(game::names::scenes::GamePlay);

    // A first mission: the control chooser over the opening cut-scene.
    tour.Frames(45);
    tour.Shot("01_first_run_chooser");
    tour.Click(std::string(buttons::ChoicePrefix) + std::string(game::keys::ControlButtons));
    tour.Frames(60);
    tour.Shot("02_cut_scene");
    tour.Click(buttons::SkipBtn);
    tour.Frames(90);
    tour.Shot("03_play");

    // A task timer, as a lifter ring starts it: the controls step aside and the HUD says why.
    if (game::UIManager* hud = tour.Hud()) hud->TaskTimerShow();
    tour.Frames(30);
    tour.Shot("04_task_timer");

    tour.Click(buttons::PauseBtn);
    tour.Frames(20);
    tour.Shot("05_pause");
    tour.Click(buttons::ControlsBtn);
    tour.Frames(20);
    tour.Shot("06_pause_chooser");
    tour.Click(buttons::CloseBtn);
    tour.Click(buttons::ResumeBtn);
    tour.Frames(20);

    // A trigger hurdle's crash popup; giving up ends the mission.
    if (game::UIManager* hud = tour.Hud()) hud->WatchVideoPopUpShow();
    tour.Frames(20);
    tour.Shot("07_crash_popup");
    tour.Click(buttons::BackBtn);
    tour.Frames(30);
    tour.Shot("08_mission_failed");
    tour.Click(buttons::ReplayBtn);
    tour.Frames(30);
    tour.Shot("09_loading");
    tour.Frames(60 * 3);

    // The replayed mission, won.
    tour.Frames(10);
    if (game::UIManager* hud = tour.Hud()) hud->LevelComplete();
    tour.Frames(130);
    tour.Shot("10_mission_complete");

    // Home to the menu; a new player's first login day opens the daily bonus by itself.
    tour.Click("HomeBtn");
    tour.Frames(60 * 4);
    if (!tour.Active("DailyBonus")) tour.Click("DailyBonusBtn");
    tour.Frames(30);
    tour.Shot("11_daily_bonus");
    tour.Click("Day1");
    tour.Frames(40);
    tour.Shot("12_daily_bonus_taken");
    tour.Click("CloseBtn");
    tour.Frames(30);
    tour.Shot("13_menu");

    // A mode, its levels, a level picked.
    tour.Click("PlayBtn");
    tour.Frames(20);
    tour.Shot("14_modes");
    tour.Click("Mode1Btn");
    tour.Frames(20);
    tour.Shot("15_levels");
    tour.Click("Level_2");
    tour.Frames(20);
    tour.Shot("16_level_picked");
    tour.Click("LevelBackBtn");
    tour.Frames(30);
    tour.Click("ModeBackBtn");
    tour.Frames(20);

    // The hangar: the first helicopter, a locked one, buying it without the cash, trying it, and an
    // upgrade the player cannot pay for yet.
    tour.Click("HangarBtn");
    tour.Frames(40);
    tour.Shot("17_hangar");
    tour.Click("SpeedPlus");
    tour.Frames(20);
    tour.Shot("18_hangar_upgrade_refused");
    tour.ClickAny({"NoCashOkBtn", "NoLevelOkBtn"});
    tour.Frames(20);
    tour.Click("RightArrow");
    tour.Frames(40);
    tour.Shot("19_hangar_locked");
    tour.Click("BuyBtn");
    tour.Frames(20);
    tour.Shot("20_hangar_not_enough_cash");
    tour.Click("TryHeliBtn");
    tour.Frames(20);
    tour.Shot("21_hangar_try");
    tour.Click("SessionCloseBtn");
    tour.Frames(10);
    tour.Click("HangarBackBtn");
    tour.Frames(30);

    // Options and the main screen's prompts.
    tour.Click("OptionsBtn");
    tour.Frames(20);
    tour.Shot("22_options");
    tour.Click("SoundBtn");
    tour.Frames(5);
    tour.Shot("23_options_sound_off");
    tour.Click("SoundBtn");
    tour.Click("OptionsBackBtn");
    tour.Frames(20);
    tour.Click("QuitBtn");
    tour.Frames(20);
    tour.Shot("24_quit");
    tour.Click("QuitNoBtn");
    tour.Frames(10);
    tour.Click("MoreGamesBtn");
    tour.Frames(20);
    tour.Shot("25_more_games");
    tour.Click("MoreGamesNoBtn");
    tour.Frames(10);

    // The rewards: free cash and the cash counter.
    tour.Click("FreeCashBtn");
    // Its title types itself out letter by letter.
    tour.Frames(60 * 3);
    tour.Shot("26_free_cash");
    tour.Click("CloseBtn");
    tour.Frames(20);
    tour.Click("GetCashBtn");
    tour.Frames(20);
    tour.Shot("27_cash_counter");
    tour.Click("BackBtn");
    tour.Frames(20);

    // A player further on: two missions won open level 3, a lucky level. Written where the game
    // keeps that progress; the level itself is played from the level screen.
    engine::PreferenceStore& prefs = engine.prefs();
    prefs.SetInt(game::keys::MissionMode(1), 3);
    tour.Click("PlayBtn");
    tour.Frames(20);
    tour.Click("Mode1Btn");
    tour.Frames(20);
    tour.Click("Level_3");
    tour.Frames(20);
    tour.Click(buttons::PlayLevelBtn);
    tour.Frames(60 * 3);
    if (tour.Shown(buttons::SkipBtn)) tour.Click(buttons::SkipBtn);
    tour.Frames(60);
    if (game::UIManager* hud = tour.Hud()) hud->LevelComplete();
    tour.Frames(130);
    tour.Shot("28_lucky_mission_complete");
    tour.Click("BonusBtn");
    tour.Frames(30);
    tour.Shot("29_lucky_level");
    tour.Click("CollectBtn");
    tour.Frames(10);
    tour.Click(buttons::HomeBtn);
    tour.Frames(60 * 4);

    // Level 3 picked, the hangar offers cash by video for a helicopter the player cannot pay for;
    // this run has no ad network, so no video comes.
    tour.Click("HangarBtn");
    tour.Frames(40);
    tour.Click("RightArrow");
    tour.Frames(30);
    tour.Click("BuyBtn");
    tour.Frames(20);
    tour.Click("WatchVideoCashBtn");
    tour.Frames(10);
    tour.Shot("30_hangar_no_video");
    tour.Click("ClosePurchaseBtn");
    tour.Frames(10);
    tour.Click("HangarBackBtn");
    tour.Frames(30);

    // Cash saved up and experience enough for the next rank, then the menu again: the rank's
    // flourish once the menu is in sight, a colour, an upgrade and a helicopter bought.
    prefs.SetInt(game::keys::TotalScore, 100000);
    prefs.SetInt(game::keys::LevelXps, 100000);
    engine.LoadSceneNow(game::names::scenes::MainMenu);
    tour.Frames(120);
    tour.Shot("31_rank_up");
    tour.Frames(60);
    tour.Click("HangarBtn");
    tour.Frames(40);
    tour.Click("Colour_2");
    tour.Frames(20);
    tour.Shot("32_hangar_colour");
    tour.Click("SpeedPlus");
    tour.Frames(20);
    tour.Shot("33_hangar_upgrade_success");
    tour.Click(buttons::UpgradeOkBtn);
    tour.Frames(10);
    tour.Click("RightArrow");
    tour.Frames(30);
    tour.Click("BuyBtn");
    tour.Frames(20);
    tour.Shot("34_hangar_purchase_success");
    tour.Click(buttons::SuccessOkBtn);
    tour.Frames(10);
    tour.Click("HangarBackBtn");
    tour.Frames(30);

    // The free-cash popup's offers panel over its main panel.
    tour.Click("FreeCashBtn");
    tour.Frames(30);
    tour.Click("OffersBtn");
    // Its title types itself out letter by letter too, quickly enough to read within a second or two.
    tour.Frames(60 * 2);
    tour.Shot("35_free_cash_offers");

    // The splash: its logo, then the welcome a player sees once, then the menu by itself.
    engine.LoadSceneNow("Splash");
    tour.Frames(60 * 3);
    tour.Shot("36_splash");
    if (!tour.WaitFor([&] { return tour.Active("StartPopUp"); })) tour.Fail("no welcome popup");
    tour.Frames(20);
    tour.Shot("37_splash_welcome");
    if (!tour.WaitFor([&] { return tour.Active("MainScreen"); }))
        tour.Fail("the splash never reached the menu");

    // The ads and consent, against the local ad network made sure and quick, so the screens come
    // in a known order: the splash asks for consent and opens with an app-open ad, the menu shows its
    // banner, a cash pack plays a rewarded video.
    game::AdsConfig config = game::AdsConfig::Shared();
    config.simulation.fillRate = 1;
    config.simulation.failToOpenRate = 0;
    config.simulation.latencyMs = 40;
    config.simulation.adSeconds = 2;
    // Kept past the engine, whose ad objects (they survive scene loads) talk to it until it closes.
    static std::unique_ptr<game::SimulatedAds> ads;
    ads = std::make_unique<game::SimulatedAds>(engine, config);
    engine.LoadSceneNow("Splash");
    if (!tour.WaitFor([&] { return tour.Active("ConsentForm"); })) tour.Fail("no consent form");
    tour.Frames(20);
    tour.Shot("38_consent");
    tour.Click("Agree");
    if (!tour.WaitFor([&] { return tour.Active("TestAd"); })) tour.Fail("no app-open ad");
    tour.Frames(10);
    tour.Shot("39_app_open_ad");
    tour.WaitFor([&] { return CloseReady(engine); });
    tour.Click("CloseButton");
    if (!tour.WaitFor([&] { return tour.Active("MainScreen") && tour.Active("TestBanner"); }))
        tour.Fail("no menu with its banner");
    tour.Frames(60 * 2);
    tour.Shot("40_menu_banner");
    tour.Click("DailyBonusBtn");
    tour.Frames(30);
    tour.Shot("41_daily_bonus_banner");
    tour.Click("CloseBtn");
    tour.Frames(20);
    tour.Click("GetCashBtn");
    tour.Frames(20);
    tour.Click("Pack1");
    if (!tour.WaitFor([&] { return tour.Active("TestAd"); })) tour.Fail("no test ad");
    tour.Frames(20);
    tour.Shot("42_test_ad");
    tour.WaitFor([&] { return CloseReady(engine); });
    tour.Frames(10);
    tour.Shot("43_test_ad_watched");
    tour.Click("CloseButton");
    tour.Frames(20);
    tour.Shot("44_cash_counter_paid");
    return tour.failures();
}

}  // namespace app
