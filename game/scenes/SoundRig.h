#pragma once
// The sound controller every scene brings: the first one of the run survives the scene loads, a
// later scene's copy removes itself.
#include "engine/core/Scene.h"

namespace game {

void BuildSoundRig(engine::Scene& scene);

}  // namespace game
