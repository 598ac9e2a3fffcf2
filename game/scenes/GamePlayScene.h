#pragma once
#include "engine/core/Scene.h"

namespace game {

/// The mission scene "GamePlay": the shared scenery, every helicopter of the hangar and every level
/// of every mode (all switched off until the level manager picks one of each), the chase rig, the
/// HUD with its screens, the fader, the sound controller and the opening cut-scene. Bad designer
/// data leaves the scene empty with the loader's message in the log.
void BuildGamePlayScene(engine::Scene& scene);

}  // namespace game
