#include "game/core/UIController.h"

#include "engine/core/RunState.h"

namespace game {

int UIController::SelectedMissionMode = 1;
int UIController::SelectedLevel = 1;
int UIController::LevelStar = 1;

void UIController::ResetRunState() {
    SelectedMissionMode = 1;
    SelectedLevel = 1;
    LevelStar = 1;
}

void UIController::Describe(engine::ClassBuilder<UIController>& c) {
    c.StaticField("SelectedMissionMode", &SelectedMissionMode)
        .StaticField("SelectedLevel", &SelectedLevel)
        .StaticField("LevelStar", &LevelStar)
        .StaticOp("ResetRunState", &ResetRunState);
}

AIRLIFT_REGISTER(UIController);
AIRLIFT_RUN_STATE_RESET(UIController, &UIController::ResetRunState);

}  // namespace game
