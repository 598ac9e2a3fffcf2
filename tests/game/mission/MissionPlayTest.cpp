// The real mission scene played as a player meets it: mode 1, level 1 on a fresh install, with the
// opening cut-scene already seen.
#include <gtest/gtest.h>

#include <string>

#include "apps/common/HeadlessGame.h"
#include "engine/core/RunState.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/UISystem.h"
#include "game/core/PrefKeys.h"
#include "game/core/UIController.h"
#include "game/data/LevelData.h"
#include "game/mission/Level.h"
#include "game/mission/LevelManager.h"
#include "game/mission/UIManager.h"

namespace {

using engine::GameObject;

class MissionPlayTest : public ::testing::Test {
  protected:
    MissionPlayTest() { engine::RunState::ResetAll(); }

    void Load() {
        game::UIController::SelectedMissionMode = 1;
        game::UIController::SelectedLevel = 1;
        game.engine().prefs().SetInt(game::keys::VideoPlayCounter, 1);
        game.Load("GamePlay");
        manager = game.engine().FindObjectOfType<game::LevelManager>();
        hud = game.engine().FindObjectOfType<game::UIManager>();
        ASSERT_TRUE(manager && manager->currlevel && hud);
    }

    game::Level& level() const { return *manager->currlevel; }
    GameObject& helicopter() const { return *manager->CarsList[static_cast<size_t>(manager->carIndex())]; }

    /// Index of the first task of this kind in the level.
    int TaskOfKind(game::TaskKind kind) const {
        for (size_t i = 0; i < level().TaskList.size(); ++i)
            if (level().TaskList[i]->transform().Find(game::TaskZoneName(kind))) return static_cast<int>(i);
        return -1;
    }

    app::HeadlessGame game;
    game::LevelManager* manager = nullptr;
    game::UIManager* hud = nullptr;
};

TEST_F(MissionPlayTest, AHelicopterLeftOnThePadBringsOnTheSoldiersBoardingZone) {
    Load();
    const int pad = TaskOfKind(game::TaskKind::Paint);
    const int boarding = TaskOfKind(game::TaskKind::Boarding);
    ASSERT_GE(pad, 0);
    ASSERT_EQ(boarding, pad + 1);
    while (level().activeTaskNo() < pad) hud->UIGameTotalTask();  // the tasks before the pad are done
    GameObject& padZone = level()
                              .TaskList[static_cast<size_t>(pad)]
                              ->transform()
                              .Find(game::TaskZoneName(game::TaskKind::Paint))
                              ->gameObject();
    helicopter().GetComponent<engine::Rigidbody>()->isKinematic = true;
    helicopter().transform().SetPosition(padZone.transform().position());
    bool boardingShown = false;
    for (int i = 0; i < 60 * 4; ++i) {
        game.RunFor(1.0 / 60);
        boardingShown |= level().TaskList[static_cast<size_t>(boarding)]->activeSelf();
    }
    EXPECT_TRUE(boardingShown) << "the soldiers' boarding zone comes on after the pad";
    EXPECT_LE(level().activeTaskNo(), boarding + 1) << "one advance for the pad and one for its timer";
}

}  // namespace
