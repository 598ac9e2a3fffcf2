#pragma once
#include "engine/core/Scene.h"

namespace game {

/// A small scene for the runner and the benchmarks: spinning objects and a blinking light that
/// exercise updates, scheduled calls and routines.
void BuildDemoScene(engine::Scene& scene);

}  // namespace game
