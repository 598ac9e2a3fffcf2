// airlift-web: the game in a browser. The page hands us a canvas; the save folder is filled from
// IndexedDB first (asynchronously), then the game starts as the desktop one does and each frame runs
// from the browser's animation callback. The page's query can pick the mission (?mode=2&level=5)
// until the level selection exists.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "apps/common/KeyboardButtons.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/DataReader.h"
#include "engine/input/Input.h"
#include "engine/store/DataDir.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/boot/GameSetup.h"
#include "game/core/Names.h"
#include "platform/sdl/Desktop.h"
#include "platform/web/WebPlatform.h"

namespace {

// The game opens at the splash, as on a phone; an address naming a mission (?mode=2&level=5) starts it.
constexpr const char* kStartScene = game::names::scenes::Splash.data();
constexpr const char* kMissionScene = game::names::scenes::GamePlay.data();

EM_JS(int, airlift_web_query_int, (const char* name, int fallback), {
    var v = new URLSearchParams(window.location.search).get(UTF8ToString(name));
    var n = v == null ? NaN : parseInt(v, 10);
    return isNaN(n) ? fallback : n;
});

EM_JS(void, airlift_web_page_size, (int* width, int* height), {
    HEAP32[width >> 2] = Math.max(1, Math.round(window.innerWidth));
    HEAP32[height >> 2] = Math.max(1, Math.round(window.innerHeight));
});

// Tells the page (and the browser test) that a frame has been shown, and when.
EM_JS(void, airlift_web_frame_shown, (int frame), {
    if (frame == 1) {
        Module.airliftFirstFrameMs = performance.now();
        console.log("airlift: first frame at " + Math.round(Module.airliftFirstFrameMs) + " ms");
        var status = document.getElementById("status");
        if (status) status.remove();
    }
    Module.airliftFrames = frame;
});

EM_JS(void, airlift_web_show_error, (const char* why), {
    var text = UTF8ToString(why);
    document.body.setAttribute("data-airlift-error", text);
    var status = document.getElementById("status");
    if (status) status.textContent = text;
});

struct Game {
    app::KeyboardButtons keyboard;  // outlives the game that calls it
    std::unique_ptr<platform::sdl::Desktop> desktop;
    std::unique_ptr<platform::web::WebPlatform> web;
    std::unique_ptr<game::GameSetup> setup;
    engine::SteadyClock clock;
    int frame = 0;
};

Game* g_game = nullptr;

void Frame() {
    Game& game = *g_game;
    game.setup->engine().RunFrame(game.clock);
    game.desktop->Present(0);
    airlift_web_frame_shown(++game.frame);
}

void Fail(const std::string& why) {
    engine::Log().error("{}", why);
    airlift_web_show_error(why.c_str());
}

void Start(bool persistent) {
    auto* game = new Game();  // lives as long as the page
    game::PlatformPieces pieces;
    pieces.contentFolder = platform::web::kContentFolder;
    pieces.store = persistent ? engine::PreferenceStore::Open(engine::PrefsFile(platform::web::kSaveFolder))
                              : engine::PreferenceStore::InMemory();
    pieces.openDevices = [game](engine::Engine& eng) {
        platform::sdl::Desktop::Options options;
        airlift_web_page_size(&options.window.width, &options.window.height);
        game->desktop = platform::sdl::Desktop::Open(eng, options);
        if (!game->desktop) return false;
        game->web = std::make_unique<platform::web::WebPlatform>(eng);
        eng.AddSubsystem(game->web.get());
        return true;
    };
    pieces.closeDevices = [game](engine::Engine& eng) {
        if (game->web) eng.RemoveSubsystem(game->web.get());
        game->web.reset();
        game->desktop.reset();
    };
    game::GameOptions options;
    options.seed = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    const int mode = airlift_web_query_int("mode", 0), level = airlift_web_query_int("level", 0);
    options.startScene = mode > 0 || level > 0 ? kMissionScene : kStartScene;
    options.fallbackScene = kStartScene;
    options.subsystems = {&game->keyboard};
    try {
        game->setup = std::make_unique<game::GameSetup>(std::move(pieces), std::move(options));
    } catch (const engine::DataError& e) {
        Fail(e.what());
        return;
    }
    if (game->setup->status() != game::GameSetup::Status::Ready) {
        Fail("no WebGL 2 here: the game cannot draw");
        return;
    }
    game->setup->SelectMission(std::clamp(mode, 1, 3), std::clamp(level, 1, 20));
    game->setup->Start();
    g_game = game;
    emscripten_set_main_loop(Frame, 0, false);
}

}  // namespace

// Hooks for the page and the browser test: a stored integer, the player's height, the pause and the tilt, and
// where a named, visible widget sits on the page (CSS pixels from the top-left), "" when it is not there.
extern "C" EMSCRIPTEN_KEEPALIVE int airlift_web_pref_int(const char* key, int fallback) {
    return g_game ? g_game->setup->engine().prefs().GetInt(key, fallback) : fallback;
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* airlift_web_state() {
    static std::string out;
    if (!g_game) return "";
    engine::Engine& eng = g_game->setup->engine();
    const engine::GameObject* player = eng.FindWithTag(game::names::tags::Player);
    out = "{\"height\":" + std::to_string(player ? player->transform().position().y : -1e9f) +
          ",\"paused\":" + (eng.applicationPaused() ? "true" : "false") +
          ",\"sideways\":" + std::to_string(eng.input().acceleration().x) + "}";
    return out.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* airlift_web_widget(const char* name) {
    static std::string out;
    out.clear();
    if (!g_game) return out.c_str();
    engine::Engine& eng = g_game->setup->engine();
    engine::GameObject* obj = eng.Find(name);
    if (!obj || !obj->activeInHierarchy()) return out.c_str();
    const engine::Canvas* canvas = nullptr;
    for (engine::Transform* t = &obj->transform(); t && !canvas; t = t->parent())
        canvas = t->gameObject().GetComponent<engine::Canvas>();
    if (!canvas) return out.c_str();
    const engine::Vec2 screen = eng.screenSize();
    const float scale = canvas->ScaleFor(screen);
    const engine::Rect r = engine::RectOf(*obj);
    const double ratio = emscripten_get_device_pixel_ratio();
    const double x = r.center().x * scale / ratio, y = (screen.y - r.center().y * scale) / ratio;
    out = "{\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(y) +
          ",\"w\":" + std::to_string(r.size().x * scale / ratio) +
          ",\"h\":" + std::to_string(r.size().y * scale / ratio) + "}";
    return out.c_str();
}

int main() {
    // The site's preloaded files stand where a desktop finds the system fonts (the data folder is
    // handed to the game's start-up).
    setenv("XDG_DATA_DIRS", platform::web::kFontsRoot, 1);
    platform::web::LoadSaveFolder(Start);
    return 0;
}
