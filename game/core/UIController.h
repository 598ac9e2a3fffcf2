#pragma once
// The main menu's controller. What the mission needs of it is the selection it carries from the
// menu scene into "GamePlay" and back: run-wide values, one copy for the run, never stored.
#include "engine/core/ClassInfo.h"

namespace game {

class UIController {
    AIRLIFT_CLASS(UIController)

  public:
    /// Chosen mission mode, 1 to 3.
    static int SelectedMissionMode;
    /// Chosen level, 1 to 20.
    static int SelectedLevel;
    /// Star tally: +1 per star picked up and per mission won without a game over; never lowered.
    static int LevelStar;

    /// Puts the statics back to their values at the start of a run.
    static void ResetRunState();

    static void Describe(engine::ClassBuilder<UIController>& c);
};

}  // namespace game
