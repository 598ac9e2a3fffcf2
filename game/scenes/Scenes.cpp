#include "game/scenes/Scenes.h"

#include "engine/core/Engine.h"
#include "game/scenes/DemoScene.h"

namespace game {

void RegisterScenes(engine::Engine& engine) { engine.RegisterScene("Demo", BuildDemoScene); }

}  // namespace game
