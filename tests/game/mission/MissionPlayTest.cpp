// The real mission scene played as a player meets it: mode 1, level 1 on a fresh install, with the
// opening cut-scene already seen.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "apps/common/HeadlessGame.h"
#include "engine/core/RunState.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/core/PrefKeys.h"
#include "game/core/UIController.h"
#include "game/data/LevelData.h"
#include "game/flight/HelicopterController.h"
#include "game/mission/Level.h"
#include "game/mission/LevelManager.h"
#include "game/mission/UIManager.h"

namespace {

using engine::GameObject;

// A test writes the preferences it needs, then calls Load(), and only then uses the accessors
// below, which dereference the pointers Load() fills in.
class MissionPlayTest : public ::testing::Test {
  protected:
    MissionPlayTest() { engine::RunState::ResetAll(); }

    /// A player who chose this scheme in an earlier mission.
    void SchemeChosen(const char* scheme) {
        // The two flags go with the scheme name so that the stored state matches a finished
        // choice. Call this before Load(), so the scene starts with it.
        auto& prefs = game.engine().prefs();
        prefs.SetString(game::keys::VehicleControl, scheme);
        prefs.SetInt(game::keys::ControlSelected, 1);
        prefs.SetInt(game::keys::ControlsPopUpOnceShow, 1);
    }

    // Mode and level are static and are set before the scene loads, so that it starts with them.
    // The ASSERT needs a void function and ends only Load() itself, not the test that called it.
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
        // The kind is recognised by a child named after it. The -1 for no match must be ruled out
        // before the result is cast to size_t as an index.
        for (size_t i = 0; i < level().TaskList.size(); ++i)
            if (level().TaskList[i]->transform().Find(game::TaskZoneName(kind))) return static_cast<int>(i);
        return -1;
    }

    game::HelicopterController& flight() const {
        return *helicopter().GetComponent<game::HelicopterController>();
    }

    /// Window point of a widget's centre plus an offset in canvas units.
    engine::Vec2 ScreenPoint(const GameObject& widget, engine::Vec2 offset) {
        // The offset is added before scaling because it is in canvas units. With a scale of 2, a
        // centre at (100, 50) and an offset of (90, 0) give (380, 100).
        const auto* canvas = game.engine().FindObjectOfType<engine::Canvas>();
        const float scale = canvas ? canvas->ScaleFor(game.engine().screenSize()) : 1.f;
        return (engine::RectOf(widget).center() + offset) * scale;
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
    // Kinematic, so that gravity and forces do not carry the helicopter off the pad during the
    // four seconds below.
    helicopter().GetComponent<engine::Rigidbody>()->isKinematic = true;
    helicopter().transform().SetPosition(padZone.transform().position());
    bool boardingShown = false;
    // 240 steps of 1/60 s are 4 s. The flag is latched with |= because a later advance may switch
    // the zone off again before the loop ends.
    for (int i = 0; i < 60 * 4; ++i) {
        game.RunFor(1.0 / 60);
        boardingShown |= level().TaskList[static_cast<size_t>(boarding)]->activeSelf();
    }
    EXPECT_TRUE(boardingShown) << "the soldiers' boarding zone comes on after the pad";
    // A pad at index 3 puts boarding at 4 and allows at most 5, so a pad that kept advancing the
    // level on every frame would fail here.
    EXPECT_LE(level().activeTaskNo(), boarding + 1) << "one advance for the pad and one for its timer";
}

TEST_F(MissionPlayTest, ASecondFingerOnTheJoystickStopsTheTurnAndLiftingItClearsTheIncrements) {
    SchemeChosen("joystick");
    Load();
    game.RunFor(0.2);
    const engine::Joystick* stick = engine::Joystick::Instance;
    ASSERT_NE(stick, nullptr);
    ASSERT_TRUE(stick->gameObject().activeInHierarchy());
    engine::Input& in = game.engine().input();
    in.TouchDown(1, ScreenPoint(stick->gameObject(), {0, 0}));
    game.RunFor(1.0 / 60);
    in.TouchMove(1, ScreenPoint(stick->gameObject(), {90, 0}));
    game.RunFor(0.5);
    ASSERT_GT(flight().hMove.x, 0.5f) << "the thumb turns the helicopter";
    const float turning = flight().hTurn;
    flight().tempX = 0.3f;  // left from an earlier scheme
    flight().tempY = -0.2f;

    in.TouchDown(2, ScreenPoint(stick->gameObject(), {-60, 30}));
    game.RunFor(1.0 / 60);
    in.TouchUp(2, ScreenPoint(stick->gameObject(), {-60, 30}));
    game.RunFor(1.0 / 60);
    EXPECT_EQ(flight().hMove, engine::Vec2(0)) << "a tap of a second finger stops the turn";
    EXPECT_EQ(flight().tempX, 0.f);
    EXPECT_EQ(flight().tempY, 0.f);
    game.RunFor(1.0);
    // The bound is relative: a turn of 2 must fall below 0.1 within the second. It also needs
    // turning to be positive, as a bound of 0 or less could not be met.
    EXPECT_LT(std::abs(flight().hTurn), 0.05f * turning) << "and the yaw dies away";
    in.TouchUp(1, ScreenPoint(stick->gameObject(), {90, 0}));
}

TEST_F(MissionPlayTest, ThePauseScreensWayOutStaysInReachWithNoSchemeEverChosen) {
    const struct {
        const char* how;
        bool firstMission;  // the first mission's own chooser is up, unanswered
        bool byControlsButton;
    } cases[] = {{"paused", false, false},
                 {"opened by the play panel's Controls", false, true},
                 {"paused over the first mission's chooser", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // The cases share one game, so the constructor's reset is repeated and the stored keys are
        // rewritten before each Load().
        engine::RunState::ResetAll();
        game.engine().prefs().DeleteKey(game::keys::ControlSelected);
        game.engine().prefs().SetInt(game::keys::ControlsPopUpOnceShow, c.firstMission ? 0 : 1);
        Load();
        game.RunFor(0.2);
        if (c.byControlsButton) {
            ASSERT_TRUE(game.engine().ui().Click(*hud->vehiclesBtn));
        } else {
            hud->GamePause();
        }
        game.RunFor(0.2);
        ASSERT_TRUE(hud->pause->activeInHierarchy());
        engine::Transform* resume = hud->pause->transform().Find("ResumeBtn");
        ASSERT_NE(resume, nullptr);
        std::string why;
        // The click goes through the UI system instead of calling a handler, which puts the
        // button's reach to the test; why carries the reason into the failure message.
        EXPECT_TRUE(game.engine().ui().Click(resume->gameObject(), &why)) << why;
        game.RunFor(0.2);
        EXPECT_FALSE(hud->pause->activeInHierarchy());
        EXPECT_EQ(game.engine().time().timeScale, 1.f);
    }
}

}  // namespace
