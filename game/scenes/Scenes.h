#pragma once
// Registers every scene builder of the game with the engine.
namespace engine {
class Engine;
}

namespace game {

void RegisterScenes(engine::Engine& engine);

}  // namespace game
