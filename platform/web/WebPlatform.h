#pragma once
// What a browser adds under the desktop backend (which runs on SDL's emscripten video, WebGL2 and
// emscripten's OpenAL over WebAudio):
//  - the canvas follows the page's size at the device's pixel ratio;
//  - device motion (gravity in the screen's frame) feeds the gyroscope attitude and accelerometer,
//    with the same conventions as the desktop's tilt simulator;
//  - a hidden page pauses the application, and saves are flushed when it hides;
//  - the first touch resumes the sound (browsers start it suspended) and asks for motion permission
//    where the browser wants one (iOS);
//  - the store file lives on IndexedDB: after any frame that wrote to the store, the save folder is
//    copied out (coalesced, one copy in flight at a time).
// Per frame it only compares numbers; the browser's events are latched by callbacks.
#include <cstdint>
#include <filesystem>

#include "engine/core/Engine.h"

namespace platform::web {

/// The folder IndexedDB keeps across reloads.
inline constexpr const char* kSaveFolder = "/save";
/// Where the site's preloaded designer data and fonts sit in the file system.
inline constexpr const char* kContentFolder = "/data";
inline constexpr const char* kFontsRoot = "/";

/// Mounts the save folder and fills it from IndexedDB; calls ready(true) when done, ready(false) when
/// IndexedDB is not available (private modes), in which case saves last for the page only.
void LoadSaveFolder(void (*ready)(bool persistent));

/// Starts copying the save folder out to IndexedDB (again once the running copy ends, if asked twice).
void SyncSaveFolder();

class WebPlatform final : public engine::Subsystem {
  public:
    /// Installs the browser callbacks. Add it after the desktop backend: its input runs first, and
    /// real device motion replaces the tilt simulator's values.
    explicit WebPlatform(engine::Engine& engine);
    ~WebPlatform() override;
    WebPlatform(const WebPlatform&) = delete;
    WebPlatform& operator=(const WebPlatform&) = delete;

    void BeginFrame(engine::Engine& engine) override;
    void EndFrame(engine::Engine& engine) override;

    /// The page was hidden or shown: pauses or resumes the application at once.
    void SetHidden(bool hidden);

    /// Latched by the device-motion callback.
    struct Motion {
        bool seen = false;
        engine::Vec3 gravity{0};  // reaction to gravity in the screen's frame, m/s^2
    };
    Motion motion;

  private:
    engine::Engine& engine_;
    bool hidden_ = false;
    uint64_t savedRevision_ = 0;
};

}  // namespace platform::web
