#include "apps/common/HeadlessGame.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Math.h"
#include "engine/data/ContentFolder.h"
#include "engine/store/PreferenceStore.h"
#include "game/data/GameData.h"
#include "game/data/SoundData.h"
#include "game/menus/MenuData.h"
#include "game/rewards/RewardsData.h"
#include "game/scenes/GamePlayData.h"
#include "game/scenes/Scenes.h"
#include "platform/headless/NativeContent.h"

namespace app {

void UseNativeContentFolder() {
    if (engine::ContentFolder().empty()) engine::SetContentFolder(platform::headless::NativeContentFolder());
}

void LoadSharedContent() {
    UseNativeContentFolder();
    // Clips are process-wide and take a few tens of milliseconds to synthesise: once per run.
    static const bool loaded = [] {
        game::LoadSounds(game::DataFolder() / "sounds.json");
        return true;
    }();
    (void)loaded;
    // The mission's designer data is checked before any scene loads: bad data stops start-up.
    game::GamePlayData::Shared();
    game::MenuData::Shared();
    game::RewardsData::Shared();
}

HeadlessGame::HeadlessGame(std::unique_ptr<engine::PreferenceStore> store, uint64_t seed) : audio_(engine_) {
    LoadSharedContent();
    engine_.SetPrefs(store ? std::move(store) : engine::PreferenceStore::InMemory());
    engine_.audio().SetBackend(&audio_);
    physics_ = std::make_unique<engine::PhysicsWorld>(engine_);
    engine::GameRandom().Seed(seed);
    game::RegisterScenes(engine_);
}

HeadlessGame::~HeadlessGame() {
    engine_.audio().SetBackend(nullptr);
    physics_.reset();
}

void HeadlessGame::Load(std::string_view scene) {
    engine_.LoadSceneNow(scene);
    engine_.RunFrame(1.0 / 60.0);
}

void HeadlessGame::RunFor(double seconds, double frameTime) {
    const auto frames = static_cast<long long>(seconds / frameTime + 0.5);
    for (long long i = 0; i < frames && !engine_.quitRequested(); ++i) engine_.RunFrame(frameTime);
}

}  // namespace app
