#include "apps/airlift/Tour.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"
#include "game/core/Names.h"
#include "game/core/PrefKeys.h"
#include "game/mission/UIManager.h"
#include "platform/sdl/Desktop.h"

namespace app {

namespace {

constexpr double kFrame = 1.0 / 60.0;
/// A screen whose pixels vary less than this (standard deviation of brightness, 0..255) is blank.
constexpr double kBlankSpread = 4;
/// Rounding slack when comparing a button's rectangle with the canvas (canvas units).
constexpr float kEdgeSlack = 1;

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
    return tour.failures();
}

}  // namespace app
