/*
 * Gives the engine one builder function for each of the four scenes, under the names in
 * names::scenes; nothing is built here, the functions are only passed on.
 */
#include "game/scenes/Scenes.h"

#include "engine/core/Engine.h"
#include "game/core/Names.h"
#include "game/scenes/DemoScene.h"
#include "game/scenes/GamePlayScene.h"
#include "game/scenes/MenuScene.h"

namespace game {

void RegisterScenes(engine::Engine& engine) {
    engine.RegisterScene(std::string(names::scenes::Demo), BuildDemoScene);
    engine.RegisterScene(std::string(names::scenes::GamePlay), BuildGamePlayScene);
    engine.RegisterScene(std::string(names::scenes::Splash), BuildSplashScene);
    engine.RegisterScene(std::string(names::scenes::MainMenu), BuildMainMenuScene);
}

}  // namespace game
