#include "game/scenes/Scenes.h"

#include "engine/core/Engine.h"
#include "game/scenes/DemoScene.h"
#include "game/scenes/GamePlayScene.h"
#include "game/scenes/MenuScene.h"

namespace game {

void RegisterScenes(engine::Engine& engine) {
    engine.RegisterScene("Demo", BuildDemoScene);
    engine.RegisterScene("GamePlay", BuildGamePlayScene);
    engine.RegisterScene("Splash", BuildSplashScene);
    engine.RegisterScene("MainMenu", BuildMainMenuScene);
}

}  // namespace game
