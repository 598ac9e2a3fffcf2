#pragma once
#include "engine/core/Scene.h"

namespace game {

/// The first scene, "Splash": the logo sequence that leads to the menu, and a tap anywhere that
/// starts the game (straight into mode 1 level 1 on the very first run).
void BuildSplashScene(engine::Scene& scene);

/// The menu scene "MainMenu": balances and rank, the mission-mode choice, the level screen, the
/// hangar with its upgrades, options, the quit and more-games prompts, the lucky-level panel, and
/// the rewards (daily bonus, free cash, cash counter) with their buttons in the main screen's
/// "RewardsSlot"; the run's ads when an ad SDK is installed. Bad designer data leaves the scene
/// empty with the loader's message in the log.
void BuildMainMenuScene(engine::Scene& scene);

}  // namespace game
