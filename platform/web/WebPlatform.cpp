/*
 * Connects the browser to the engine: saves, device motion, page visibility and sound. Saves live
 * in an in-memory folder that LoadSaveFolder fills from IndexedDB and SyncSaveFolder copies back
 * out, which does nothing until the load has succeeded. Motion events are latched and handed to
 * the input by BeginFrame, while a visibility change acts at once. EndFrame requests a copy
 * whenever the preference store's revision has moved.
 */
#include "platform/web/WebPlatform.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/store/PreferenceStore.h"
#include "platform/web/DeviceMotion.h"

namespace platform::web {

namespace {

void (*g_saveReady)(bool) = nullptr;

}  // namespace

}  // namespace platform::web

// KEEPALIVE stops the linker from dropping a function that only JavaScript calls; there its name
// gets a leading underscore.
extern "C" EMSCRIPTEN_KEEPALIVE void airlift_web_save_ready(int persistent) {
    if (auto ready = platform::web::g_saveReady) ready(persistent != 0);
}

// IndexedDB behind the save folder. Module.airliftSave tells the page (and the browser test) whether
// a copy is running, so nothing reloads in the middle of one.
EM_JS(void, airlift_web_mount_save, (const char* folder), {
    var path = UTF8ToString(folder);
    var state = {path : path, busy : false, again : false, synced : 0, persistent : false};
    Module.airliftSave = state;
    state.sync = function() {
        // Until the load has succeeded the folder may lack the stored saves, and copying it out
        // would replace them.
        if (!state.persistent) return;
        // Requests during a copy collapse into one more run: three calls while busy set the flag,
        // and a single copy follows.
        if (state.busy) {
            state.again = true;
            return;
        }
        state.busy = true;
        FS.syncfs(
            false, function(err) {
                // Cleared on error too, and before the repeated sync() below, which would
                // otherwise find itself busy and never run.
                state.busy = false;
                if (err)
                    console.warn("airlift: saving to IndexedDB failed: " + err);
                else
                    state.synced++;
                if (state.again) {
                    state.again = false;
                    state.sync();
                }
            });
    };
    try {
        FS.mkdir(path);
        FS.mount(IDBFS, {}, path);
    } catch (e) {
        console.warn("airlift: no IndexedDB here, progress lasts for this page only: " + e);
        _airlift_web_save_ready(0);
        return;
    }
    FS.syncfs(
        true, function(err) {
            if (err) console.warn("airlift: reading saves from IndexedDB failed: " + err);
            state.persistent = !err;
            _airlift_web_save_ready(err ? 0 : 1);
        });
    // A page being left may never run another frame: save on the way out.
    window.addEventListener(
        "pagehide", function() { state.sync(); });
});

EM_JS(void, airlift_web_sync_save, (), {
    if (Module.airliftSave) Module.airliftSave.sync();
});

// Browsers start audio suspended until a gesture, and iOS asks before giving device motion; both
// answer only from inside the gesture's own handler.
EM_JS(void, airlift_web_install_gesture_hooks, (), {
    var asked = false;
    var onGesture = function() {
        if (typeof AL != "undefined" && AL.currentCtx && AL.currentCtx.audioCtx &&
            AL.currentCtx.audioCtx.state != "running")
            AL.currentCtx.audioCtx.resume();
        if (!asked && typeof DeviceMotionEvent != "undefined" &&
            typeof DeviceMotionEvent.requestPermission == "function") {
            // Set before the answer is known, so a refusal is not followed by another prompt at
            // the next gesture.
            asked = true;
            DeviceMotionEvent.requestPermission().catch(
                function(e) { console.warn("airlift: no device motion: " + e); });
        }
    };
    document.addEventListener("touchend", onGesture, true);
    document.addEventListener("pointerup", onGesture, true);
    document.addEventListener("keydown", onGesture, true);
});

// Falls back to window.orientation, which may be -90 where the newer property says 270; sine and
// cosine are the same for both.
EM_JS(int, airlift_web_screen_angle, (), {
    if (screen.orientation && typeof screen.orientation.angle == "number") return screen.orientation.angle;
    return typeof window.orientation == "number" ? window.orientation : 0;
});

namespace platform::web {

namespace {

EM_BOOL OnMotion(int, const EmscriptenDeviceMotionEvent* e, void* user) {
    auto* self = static_cast<WebPlatform*>(user);
    const engine::Vec3 g(static_cast<float>(e->accelerationIncludingGravityX),
                         static_cast<float>(e->accelerationIncludingGravityY),
                         static_cast<float>(e->accelerationIncludingGravityZ));
    // Some browsers send events with no gravity at all (no sensor); those say nothing.
    if (glm::dot(g, g) < 1e-6f) return EM_FALSE;
    self->motion.seen = true;
    self->motion.gravity = ScreenGravity(g, static_cast<float>(airlift_web_screen_angle()));
    return EM_FALSE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    static_cast<WebPlatform*>(user)->SetHidden(e->hidden != 0);
    return EM_FALSE;
}

}  // namespace

void LoadSaveFolder(void (*ready)(bool persistent)) {
    // Stored first, because a failed mount calls ready before airlift_web_mount_save returns; a
    // successful one answers later.
    g_saveReady = ready;
    airlift_web_mount_save(kSaveFolder);
}

void SyncSaveFolder() {
    airlift_web_sync_save();
}

WebPlatform::WebPlatform(engine::Engine& engine) : engine_(engine) {
    emscripten_set_devicemotion_callback(this, EM_FALSE, OnMotion);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, OnVisibility);
    airlift_web_install_gesture_hooks();
    // Starts from the current revision, so what was loaded before this point does not cause a
    // copy.
    savedRevision_ = engine.prefs().revision();
}

// The browser callbacks hold this object's address and must not outlive it.
WebPlatform::~WebPlatform() {
    emscripten_set_devicemotion_callback(nullptr, EM_FALSE, nullptr);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
}

void WebPlatform::SetHidden(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    // A hidden page gets no frames, so the pause and the save happen here and now.
    if (hidden) engine_.input().ReleaseAll();
    engine_.SetApplicationPaused(hidden);
    // Comes after the pause, so anything stored while pausing is in the copy.
    if (hidden) SyncSaveFolder();
}

void WebPlatform::BeginFrame(engine::Engine& engine) {
    // Until a real reading arrives the input keeps the values it has; afterwards the latest
    // reading is applied each frame, even without new events.
    if (motion.seen) {
        engine.input().SetGyroAttitude(AttitudeFromGravity(motion.gravity));
        engine.input().SetAcceleration(AccelerationFromGravity(motion.gravity));
    }
}

void WebPlatform::EndFrame(engine::Engine& engine) {
    const uint64_t revision = engine.prefs().revision();
    // Several writes within a frame still lead to one request.
    if (revision == savedRevision_) return;
    savedRevision_ = revision;
    SyncSaveFolder();
}

}  // namespace platform::web
