/*
 * Runs the game without a window, with a sound recorder as its audio backend. The constructor
 * passes the pieces from NativePieces and the device callbacks to the start-up. Load and RunFor
 * then advance the engine frame by frame, independent of the wall clock.
 */
#include "apps/common/HeadlessGame.h"

#include "engine/audio/AudioSystem.h"
#include "engine/data/ContentFolder.h"
#include "engine/store/PreferenceStore.h"
#include "platform/headless/NativeContent.h"

namespace app {

void UseNativeContentFolder() {
    if (engine::ContentFolder().empty()) engine::SetContentFolder(platform::headless::NativeContentFolder());
}

game::PlatformPieces NativePieces(std::unique_ptr<engine::PreferenceStore> store) {
    game::PlatformPieces pieces;
    if (engine::ContentFolder().empty()) pieces.contentFolder = platform::headless::NativeContentFolder();
    pieces.store = std::move(store);
    return pieces;
}

game::GameSetup HeadlessGame::Setup(std::unique_ptr<engine::PreferenceStore> store, uint64_t seed) {
    game::PlatformPieces pieces = NativePieces(std::move(store));
    // Setup runs while setup_ is being initialised; audio_ is declared before it, so it is already
    // constructed when this callback fills it.
    pieces.openDevices = [this](engine::Engine& eng) {
        audio_ = std::make_unique<headless::RecordingAudio>(eng);
        eng.audio().SetBackend(audio_.get());
        return true;
    };
    pieces.closeDevices = [](engine::Engine& eng) { eng.audio().SetBackend(nullptr); };
    game::GameOptions options;
    options.seed = seed;
    return game::GameSetup(std::move(pieces), std::move(options));
}

HeadlessGame::HeadlessGame(std::unique_ptr<engine::PreferenceStore> store, uint64_t seed)
    : setup_(Setup(std::move(store), seed)) {}

HeadlessGame::~HeadlessGame() = default;

void HeadlessGame::Load(std::string_view scene) {
    engine().LoadSceneNow(scene);
    engine().RunFrame(1.0 / 60.0);
}

void HeadlessGame::RunFor(double seconds, double frameTime) {
    // Adding 0.5 rounds to the nearest whole frame: 1 s at 0.3 s is 3.33 + 0.5, cut to 3 frames.
    const auto frames = static_cast<long long>(seconds / frameTime + 0.5);
    for (long long i = 0; i < frames && !engine().quitRequested(); ++i) engine().RunFrame(frameTime);
}

}  // namespace app
