#include "game/scenes/Scenes.h"

#include "engine/core/Engine.h"
#include "game/scenes/DemoScene.h"
#include "game/scenes/GamePlayScene.h"

namespace game {

void RegisterScenes(engine::Engine& engine) {
    engine.RegisterScene("Demo", BuildDemoScene);
    engine.RegisterScene("GamePlay", BuildGamePlayScene);
}

}  // namespace game
