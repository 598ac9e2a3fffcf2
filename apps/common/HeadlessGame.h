#pragma once
// The whole game without a window, started by the game's one start-up (game::GameSetup) with the
// native data folder, a recording sound device and a preference store. The sim runner, the script
// driver, the tests and the benchmarks all start the game through this, so they run exactly what a
// player runs.
#include <cstdint>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/boot/GameSetup.h"
#include "platform/headless/RecordingAudio.h"

namespace engine {
class PreferenceStore;
}

namespace app {

/// Names the data folder a native run reads (platform::headless::NativeContentFolder), unless the
/// platform has named one already (the browser's preloaded files).
void UseNativeContentFolder();

/// The pieces a native run brings: the data folder (when none is named yet) and the store.
game::PlatformPieces NativePieces(std::unique_ptr<engine::PreferenceStore> store);

class HeadlessGame {
  public:
    /// store null gives a fresh in-memory store; seed seeds the gameplay random numbers. Throws
    /// engine::DataError on bad designer data.
    explicit HeadlessGame(std::unique_ptr<engine::PreferenceStore> store = nullptr, uint64_t seed = 1);
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;
    ~HeadlessGame();

    engine::Engine& engine() { return setup_.engine(); }
    headless::RecordingAudio& audio() { return *audio_; }
    engine::PhysicsWorld& physics() { return setup_.physics(); }
    game::GameSetup& setup() { return setup_; }

    /// Loads a scene now and runs one frame, as a scene load in the game would.
    void Load(std::string_view scene);
    /// Runs frames of fixed length until `seconds` of real time have passed.
    void RunFor(double seconds, double frameTime = 1.0 / 60.0);

  private:
    game::GameSetup Setup(std::unique_ptr<engine::PreferenceStore> store, uint64_t seed);

    std::unique_ptr<headless::RecordingAudio> audio_;  // made by the start-up, dropped before the engine
    game::GameSetup setup_;
};

}  // namespace app
