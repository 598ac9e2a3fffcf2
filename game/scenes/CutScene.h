#pragma once
// The opening cut-scene at the base (the customer, the taxi, the shot cameras) and the people who
// stand about the base. The shot cameras live under the cut-scene overlay, so they are on only while
// the cut-scene plays.
#include "engine/core/Scene.h"
#include "game/data/HudData.h"

namespace game {

struct Hud;

/// Puts the cut-scene's script on the HUD object and builds what it shows.
void BuildCutScene(engine::Scene& scene, const Hud& hud, const HudTexts& texts);
/// A few soldiers standing, talking and looking around by the hangar.
void BuildBasePeople(engine::Scene& scene);

}  // namespace game
