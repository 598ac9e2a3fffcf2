#pragma once
// The whole game without a window: an engine with the game's scenes, the physics world, a recording
// sound device and a preference store. The sim runner, the script driver, the tests and the
// benchmarks all start the game through this, so they run exactly what a player runs.
#include <cstdint>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "platform/headless/RecordingAudio.h"

namespace engine {
class PreferenceStore;
}

namespace app {

/// Names the data folder a native run reads (platform::headless::NativeContentFolder), unless the
/// platform has named one already (the browser's preloaded files).
void UseNativeContentFolder();

/// Loads what every engine of the run shares (the synthesised clips, the mission data). Throws
/// engine::DataError on bad data; called by HeadlessGame and the desktop app before the first scene.
void LoadSharedContent();

class HeadlessGame {
  public:
    /// store null gives a fresh in-memory store; seed seeds the gameplay random numbers.
    explicit HeadlessGame(std::unique_ptr<engine::PreferenceStore> store = nullptr, uint64_t seed = 1);
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;
    ~HeadlessGame();

    engine::Engine& engine() { return engine_; }
    headless::RecordingAudio& audio() { return audio_; }
    engine::PhysicsWorld& physics() { return *physics_; }

    /// Loads a scene now and runs one frame, as a scene load in the game would.
    void Load(std::string_view scene);
    /// Runs frames of fixed length until `seconds` of real time have passed.
    void RunFor(double seconds, double frameTime = 1.0 / 60.0);

  private:
    engine::Engine engine_;  // declared first: destroyed after the systems below
    headless::RecordingAudio audio_;
    std::unique_ptr<engine::PhysicsWorld> physics_;
};

}  // namespace app
