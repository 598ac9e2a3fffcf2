/*
 * Loads the mission scene without a display for a chosen mode, level and stored helicopter, then
 * compares what was built with the shared design data and with what the level manager and the HUD
 * switched on. The selection travels through two static fields and one stored preference, so it
 * has to be written before the scene loads. Run state and preferences outlive a load, which is why
 * tests that load several times reset the one and rewrite the other between cases. The later tests
 * click buttons through the UI system and follow a choice of controls from the store to the flight
 * model and the visible layout.
 */
#include "game/scenes/GamePlayScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

#include "apps/common/HeadlessGame.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ClassInfo.h"
#include "engine/core/RunState.h"
#include "engine/path/PathFollower.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Skybox.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/UISystem.h"
#include "game/core/PrefKeys.h"
#include "game/core/UIController.h"
#include "game/flight/FollowTargetCamera.h"
#include "game/flight/HelicopterController.h"
#include "game/mission/ArmyManCharacter.h"
#include "game/mission/Checkpoint.h"
#include "game/mission/Level.h"
#include "game/mission/LevelManager.h"
#include "game/mission/PlayerController.h"
#include "game/mission/TrafficController.h"
#include "game/mission/UIManager.h"
#include "game/scenes/GamePlayData.h"
#include "game/scenes/LevelBuilder.h"
#include "tests/engine/store/StoreTestSupport.h"

namespace {

using engine::GameObject;

class GamePlaySceneTest : public ::testing::Test {
  protected:
    // Members are built before this body runs, so the reset comes after the game exists and before
    // the first Load.
    GamePlaySceneTest() { engine::RunState::ResetAll(); }

    /// Loads "GamePlay" for a menu selection and a stored helicopter.
    void Load(int mode, int level, std::optional<int> storedHelicopter = std::nullopt) {
        game::UIController::SelectedMissionMode = mode;
        game::UIController::SelectedLevel = level;
        // Preferences survive from one Load to the next within a test. Deleting the key keeps a
        // case without a stored helicopter from inheriting the number of the case before it.
        if (storedHelicopter)
            game.engine().prefs().SetInt(game::keys::SelectedVehicle, *storedHelicopter);
        else
            game.engine().prefs().DeleteKey(game::keys::SelectedVehicle);
        game.Load("GamePlay");
        // Looked up again after every load, because the earlier pointer belongs to the scene that
        // was replaced.
        manager = game.engine().FindObjectOfType<game::LevelManager>();
        ASSERT_NE(manager, nullptr);
    }

    // Indices of the entries whose own switch is on, whatever their parents' state. Comparing the
    // result with a single index proves two things at once: that entry is on and the others are
    // off.
    std::vector<int> Active(const engine::ObjectList& list) const {
        std::vector<int> on;
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i]->activeSelf()) on.push_back(static_cast<int>(i));
        return on;
    }

    app::HeadlessGame game;
    game::LevelManager* manager = nullptr;
    const game::GamePlayData& data = game::GamePlayData::Shared();
};

/// Objects under root (switched off or not) that carry the tag.
std::vector<GameObject*> Tagged(GameObject& root, std::string_view tag) {
    std::vector<GameObject*> found;
    // A std::function, because a plain lambda cannot call itself by name. The walk tests an object
    // before its children and takes children in order, so results come in scene order; the hurdle
    // check pairs them with the data by index and depends on that.
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
        if (o.CompareTag(tag)) found.push_back(&o);
        for (size_t i = 0; i < o.transform().childCount(); ++i) walk(o.transform().GetChild(i).gameObject());
    };
    walk(root);
    return found;
}

// Passing true takes in switched-off objects as well. That matters here, since only one level is
// on after a load while the tests look into the others too.
template <class T>
std::vector<T*> Below(GameObject& root) {
    std::vector<T*> found;
    root.GetComponentsInChildren<T>(found, true);
    return found;
}

// Looks at direct children only and returns the first one with the name, or null. This keeps
// same-named objects apart: several screens have a ControlSettings of their own, and the parent
// decides which one is meant.
GameObject* Child(GameObject& parent, std::string_view name) {
    for (size_t i = 0; i < parent.transform().childCount(); ++i)
        if (parent.transform().GetChild(i).gameObject().name == name)
            return &parent.transform().GetChild(i).gameObject();
    return nullptr;
}

// Entry i of the design data must describe object i of the manager's list. The sizes are asserted
// before indexing, so a missing level stops the test instead of reading past the end.
TEST_F(GamePlaySceneTest, EveryLevelObjectCarriesItsDesignerData) {
    Load(1, 1);
    ASSERT_EQ(manager->LevelList.size(), data.levels.size());
    for (size_t i = 0; i < data.levels.size(); ++i) {
        const game::LevelData& d = data.levels[i];
        GameObject& root = *manager->LevelList[i];
        SCOPED_TRACE(root.name);
        EXPECT_EQ(root.name, game::names::LevelObjectName(static_cast<int>(i)));
        const auto* level = root.GetComponent<game::Level>();
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->TotalNoTask, d.TotalNoTask);
        ASSERT_EQ(level->TaskList.size(), static_cast<size_t>(d.TotalNoTask));
        EXPECT_NEAR(level->time, d.time, 0.1) << "the active level's countdown has run one frame";
        EXPECT_EQ(level->levelCash, d.levelCash);
        EXPECT_EQ(level->levelXp, d.levelXp);
        for (size_t t = 0; t < d.tasks.size(); ++t) {
            GameObject* zone = Child(*level->TaskList[t], game::TaskZoneName(d.tasks[t].kind));
            ASSERT_NE(zone, nullptr) << "task " << t;
            const auto* trigger = zone->GetComponent<engine::BoxCollider>();
            EXPECT_TRUE(trigger && trigger->isTrigger) << "task " << t;
            EXPECT_EQ(level->TaskList[t]->tag, "TargetTask");
            // A boarding task needs more than its trigger: the ring's tag on the zone, and exactly
            // one soldier component somewhere below the task.
            if (d.tasks[t].kind == game::TaskKind::Boarding) {
                EXPECT_EQ(zone->tag, "RingTask");
                EXPECT_EQ(Below<game::ArmyManCharacter>(*level->TaskList[t]).size(), 1u);
            }
        }
        ASSERT_NE(level->FinalDestinationPanel, nullptr);
        EXPECT_EQ(level->FinalDestinationPanel->tag, "FinalDestination");
        EXPECT_FALSE(level->FinalDestinationPanel->activeSelf()) << "the destination is shown by the mission";
        for (GameObject* view : {level->Camera_IstPoint, level->Camera_LastPoint}) {
            ASSERT_NE(view, nullptr);
            EXPECT_NE(view->GetComponent<engine::Camera>(), nullptr);
        }
        EXPECT_NE(level->Soldier_IN, nullptr);
        EXPECT_NE(level->Soldier_Out, nullptr);
        // Comparing the two booleans checks both directions: soldiers are present when the level
        // ends at a circle and absent when it does not.
        EXPECT_EQ(level->ArmyManAsset.empty(), !d.endsAtCircle());
        for (GameObject* soldiers : level->ArmyManAsset)
            EXPECT_NE(soldiers->GetComponent<game::ArmyManCharacter>(), nullptr);

        const auto hurdles = Tagged(root, "Hurdles");
        // The counts must match before the loop below, which uses the same index for the found
        // objects and the data.
        ASSERT_EQ(hurdles.size(), d.hurdles.size());
        for (size_t h = 0; h < hurdles.size(); ++h)
            EXPECT_EQ(hurdles[h]->GetComponent<engine::BoxCollider>()->isTrigger, d.hurdles[h].trigger);
        EXPECT_EQ(Tagged(root, "GreenPointer").size(), d.pointers.size());
        const auto stars = Tagged(root, "Star");
        EXPECT_EQ(stars.size(), d.stars.size());
        for (GameObject* star : stars)
            EXPECT_NE(star->transform().parent(), nullptr) << "a star sits on its holder";
        EXPECT_EQ(Below<game::Checkpoint>(root).size(), d.checkpoints.size());
        // The data gives a number of cars per road, while the scene holds single vehicles, so the
        // roads are summed first: two roads with 3 and 4 cars would call for 7 tagged vehicles.
        size_t cars = 0;
        for (const auto& road : d.traffic) cars += static_cast<size_t>(road.cars);
        const auto vehicles = Tagged(root, "TrafficVehicle");
        ASSERT_EQ(vehicles.size(), cars);
        for (GameObject* car : vehicles) {
            EXPECT_NE(car->GetComponent<engine::PathFollower>(), nullptr);
            EXPECT_EQ(Below<game::TrafficController>(*car).size(), 1u);
        }
    }
}

// One menu selection with the expected outcome. For valid selections entry is the zero-based place
// in the level list, and the cases follow (mode - 1) * 10 + level - 1: mode 2 level 3 gives 12,
// mode 3 level 20 gives 39. A null log means that no message is looked for.
struct Selection {
    int mode, level;
    std::optional<int> stored;
    int helicopter, entry;
    const char* log;
};

TEST_F(GamePlaySceneTest, LevelManagerSwitchesOnOneHelicopterAndOneLevel) {
    // The last two rows would still land inside the list of 40 by that arithmetic, at 31 and 30,
    // yet both must fall back to entry 0. Checking only the computed index against the list size
    // would therefore not be enough.
    const Selection cases[] = {
        {1, 1, std::nullopt, 0, 0, nullptr},
        {2, 3, 1, 1, 12, nullptr},
        {3, 1, 2, 2, 20, nullptr},
        {3, 20, 3, 3, 39, nullptr},
        {1, 11, 0, 0, 10, nullptr},
        // An old or edited store: helicopter 0, or level 1 of mode 1, with a log line.
        {1, 4, 9, 0, 3, "stored helicopter 9 is not in the list of 4; flying helicopter 0"},
        {1, 4, -3, 0, 3, "stored helicopter -3 is not in the list of 4; flying helicopter 0"},
        {4, 2, 0, 0, 0, "mode 4 level 2 is not in the list of 40 levels; playing level 1 of mode 1"},
        {2, 21, 0, 0, 0, "mode 2 level 21 is not in the list of 40 levels; playing level 1 of mode 1"},
    };
    for (const Selection& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "mode " << c.mode << " level " << c.level << " stored " << c.stored.value_or(0));
        // Created before the load, which is when the fallback messages are written, and anew for
        // each case, so a message from an earlier case cannot satisfy a later one.
        storetest::LogCapture log;
        // The helicopter message comes once per run. Without a new run here, the row with -3 could
        // stay silent after the row with 9.
        engine::RunState::ResetAll();
        Load(c.mode, c.level, c.stored);
        EXPECT_EQ(Active(manager->CarsList), std::vector<int>{c.helicopter});
        EXPECT_EQ(Active(manager->LevelList), std::vector<int>{c.entry});
        // The current level must be the component on the very entry that is switched on, not
        // merely some level.
        EXPECT_EQ(manager->currlevel,
                  manager->LevelList[static_cast<size_t>(c.entry)]->GetComponent<game::Level>());
        GameObject& flown = *manager->CarsList[static_cast<size_t>(c.helicopter)];
        EXPECT_EQ(flown.tag, "Player");
        EXPECT_NE(flown.GetComponent<game::PlayerController>(), nullptr);
        EXPECT_EQ(game.engine().FindObjectOfType<game::FollowTargetCamera>()->Target, &flown);
        if (c.log) {
            EXPECT_TRUE(log.Contains(c.log));
        }
        // The HUD has started: task 0 of the chosen level is the one task on.
        EXPECT_EQ(Active(manager->currlevel->TaskList), std::vector<int>{0});
    }
}

// Every mission load reads the selection again; the log says once a run that it is not in the hangar.
TEST_F(GamePlaySceneTest, ABadStoredHelicopterIsReportedOncePerRun) {
    // One capture spans both runs, so the second count is the total: one message from the first
    // three loads and one more after the reset.
    storetest::LogCapture log;
    for (int load = 0; load < 3; ++load) Load(1, 4, 9);
    EXPECT_EQ(log.Count("helicopter 9"), 1u);
    engine::RunState::ResetAll();
    Load(1, 4, 9);
    EXPECT_EQ(log.Count("helicopter 9"), 2u) << "a new run says it again";
}

// The sky is picked by level number alone, whatever the mode: level 5 takes index 4 and level 19
// takes index 18, the last of 19. Level 20 would need index 19, which does not exist, so it is the
// case with no sky from the list.
TEST_F(GamePlaySceneTest, SceneryIsDressedByLevelNumber) {
    const struct {
        int mode, level;
        int set;  // texture set, -1 for the scene's own look
    } cases[] = {{1, 5, 0}, {2, 2, 1}, {3, 4, 2}, {1, 19, 2}, {2, 20, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " level " << c.level);
        engine::RunState::ResetAll();
        Load(c.mode, c.level);
        ASSERT_EQ(manager->skyList.size(), 19u);
        ASSERT_EQ(manager->lightColorList.size(), 19u);
        ASSERT_NE(manager->mainCamSkybox, nullptr);
        ASSERT_NE(manager->ground_mat, nullptr);
        // For -1 the maximum gives 0, so level 20 is expected to show the ground, mountain and
        // tree textures of set 0. Only its sky is treated differently below.
        const game::TextureSet& shown = data.scenery.textureSets[static_cast<size_t>(std::max(c.set, 0))];
        EXPECT_EQ(manager->ground_mat->texture(), shown.ground);
        EXPECT_EQ(manager->mountain_mat->texture(), shown.mountain);
        EXPECT_EQ(manager->tree_mat->texture(), shown.tree);
        if (c.set >= 0) {
            EXPECT_EQ(manager->mainCamSkybox->material, manager->skyList[static_cast<size_t>(c.level - 1)]);
        } else {
            // No particular sky is named for this case; it is enough that the material shown is
            // none of those in the list.
            EXPECT_EQ(std::count(manager->skyList.begin(), manager->skyList.end(),
                                 manager->mainCamSkybox->material),
                      0);
        }
    }
}

TEST_F(GamePlaySceneTest, HudPanelsAreWiredAndEveryButtonReachesItsHandler) {
    Load(1, 1);
    const auto* hud = game.engine().FindObjectOfType<game::UIManager>();
    ASSERT_NE(hud, nullptr);
    for (const GameObject* panel :
         {hud->gameOver, hud->levelComplete, hud->pause, hud->controlSettings, hud->taskTimerPanel,
          hud->VehicleControlsPanel, hud->taskDescriptionPanel, hud->crashedImg, hud->progressBar,
          hud->crashPopUp, hud->mainCam, hud->vehiclesBtn})
        EXPECT_NE(panel, nullptr);
    EXPECT_NE(hud->taskDesPanel, nullptr);
    EXPECT_NE(hud->barImg, nullptr);
    EXPECT_NE(hud->msgTaskDoing, nullptr);
    // A binding names a class and an operation; both must be there on its target.
    std::vector<engine::Button*> buttons;
    // Includes buttons on closed panels; otherwise only those visible at the start of the mission
    // would be checked.
    game.engine().FindObjectsOfType(buttons, true);
    // Guards the loops below, which would pass without checking anything if no buttons were found.
    EXPECT_GT(buttons.size(), 20u);
    for (engine::Button* b : buttons)
        for (const auto* list : {&b->onPress, &b->onRelease, &b->onClick})
            for (const engine::Binding& binding : *list) {
                SCOPED_TRACE(b->gameObject().name + " -> " + binding.component + "." + binding.operation);
                // Class and operation are bound by name, so the compiler cannot notice a misspelt
                // or renamed one. Each lookup is asserted before its result is used.
                const engine::ClassInfo* cls = engine::ClassRegistry::Get().Find(binding.component);
                ASSERT_NE(cls, nullptr);
                ASSERT_NE(binding.target, nullptr);
                EXPECT_NE(binding.target->GetComponent(*cls), nullptr);
                const engine::Operation* op = cls->FindOp(binding.operation);
                ASSERT_NE(op, nullptr);
                // The binding must supply exactly as many arguments as the operation takes.
                EXPECT_EQ(op->arity, static_cast<int>(binding.args.size()));
            }
}

/// A player who has chosen a scheme before, without the opening cut-scene.
void SchemeChosenBefore(engine::PreferenceStore& prefs, std::string_view scheme) {
    // Call this before loading the scene. The test of the first mission's chooser sets only the
    // last of these keys, and there a chooser opens along with the mission.
    prefs.SetInt(game::keys::ControlsPopUpOnceShow, 1);
    prefs.SetInt(game::keys::ControlSelected, 1);
    prefs.SetString(game::keys::VehicleControl, std::string(scheme));
    prefs.SetInt(game::keys::VideoPlayCounter, 1);
}

/// Clicks a button as a touch would; fails the test when it is hidden or covered.
void Click(app::HeadlessGame& game, GameObject* button) {
    // Callers pass the result of Child straight in, so a button that is not found fails here
    // instead of being dereferenced.
    ASSERT_NE(button, nullptr);
    std::string why;
    EXPECT_TRUE(game.engine().ui().Click(*button, &why)) << button->name << ": " << why;
}

/// The scheme is stored and the layout and the flight model follow it.
void ExpectScheme(app::HeadlessGame& game, const std::string& scheme, game::ControlMode mode) {
    // Checks the choice at each place it has to reach: the stored name, the flag that a choice was
    // made, the controller's mode and the on-screen controls. The last two comparisons also
    // require the other scheme's controls to be hidden.
    EXPECT_EQ(game.engine().prefs().GetString(game::keys::VehicleControl), scheme);
    EXPECT_EQ(game.engine().prefs().GetInt(game::keys::ControlSelected), 1);
    const auto* follow = game.engine().FindObjectOfType<game::FollowTargetCamera>();
    ASSERT_NE(follow, nullptr);
    ASSERT_NE(follow->helicontrol, nullptr);
    EXPECT_EQ(follow->helicontrol->controlMode, mode);
    EXPECT_EQ(follow->joystick->activeSelf(), mode == game::ControlMode::joystick);
    EXPECT_EQ(follow->forward->activeSelf(), mode == game::ControlMode::buttons);
}

TEST_F(GamePlaySceneTest, EveryControlsButtonOpensAChooserWhoseChoiceApplies) {
    using game::UIManager;
    // Without `show` it is the play panel's Controls button, clicked during play: the pause screen
    // and its chooser come up together, the chooser before its first start.
    const struct {
        const char* button;
        // Pointers to members let the table name the method and the screen before any HUD exists;
        // they are applied to the HUD found after each load.
        void (UIManager::*show)();
        GameObject* UIManager::*screen;
        const char* scheme;
        game::ControlMode mode;
        bool frozen;  // game time stands still behind the screen
    } cases[] = {
        {"pause", &UIManager::GamePause, &UIManager::pause, "buttons", game::ControlMode::buttons, true},
        {"game over", &UIManager::GameOver, &UIManager::gameOver, "joystick", game::ControlMode::joystick,
         true},
        {"level complete", &UIManager::LevelComplete, &UIManager::levelComplete, "buttons",
         game::ControlMode::buttons, false},
        {"play panel", nullptr, &UIManager::pause, "joystick", game::ControlMode::joystick, true},
    };
    // Owned by the engine rather than by a scene, so one reference serves the loads of all four
    // cases.
    const engine::Time& time = game.engine().time();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        engine::RunState::ResetAll();
        // The starting scheme is none of those chosen in the table, so every case has to make a
        // real change to pass.
        SchemeChosenBefore(game.engine().prefs(), "tilt");
        Load(1, 1);
        auto* hud = game.engine().FindObjectOfType<UIManager>();
        ASSERT_NE(hud, nullptr);
        GameObject& screen = *(hud->*c.screen);
        // Taken from below the screen under test, so the choice is made in that screen's own
        // chooser.
        GameObject* chooser = Child(screen, "ControlSettings");
        ASSERT_NE(chooser, nullptr);
        if (c.show) {
            (hud->*c.show)();
            game.RunFor(0.1);
            EXPECT_FALSE(chooser->activeInHierarchy())
                << "a scheme was chosen: the chooser waits for the button";
            Click(game, Child(screen, "ControlsBtn"));
        } else {
            Click(game, hud->vehiclesBtn);
        }
        const double clicked = time.time;
        game.RunFor(0.1);
        // Checks both outcomes in one line: the clock must read exactly the same where the screen
        // freezes the game, and must have moved on behind the level complete screen.
        EXPECT_EQ(time.time == clicked, c.frozen);
        EXPECT_TRUE(screen.activeInHierarchy());
        EXPECT_TRUE(chooser->activeInHierarchy());
        Click(game, Child(*chooser, std::string("Choice_") + c.scheme));
        ExpectScheme(game, c.scheme, c.mode);
        EXPECT_FALSE(chooser->activeSelf());
        EXPECT_TRUE(screen.activeInHierarchy()) << "the screen stays, its own buttons in reach";
        // Only the two rows that use the pause screen go on to resume play; game over and level
        // complete end here.
        if (c.screen != &UIManager::pause) continue;

        EXPECT_TRUE(game.engine().audio().paused());
        Click(game, Child(screen, "ResumeBtn"));
        game.RunFor(0.1);
        // Passing the moment of the click shows that the clock runs again.
        EXPECT_GT(time.time, clicked);
        EXPECT_FALSE(game.engine().audio().paused());
        EXPECT_FALSE(screen.activeInHierarchy());
        EXPECT_TRUE(hud->VehicleControlsPanel->activeInHierarchy());
        // Checked again because resuming brings the controls panel back, and it must still show
        // the chosen layout.
        ExpectScheme(game, c.scheme, c.mode);
    }
}

TEST_F(GamePlaySceneTest, TheFirstMissionsChooserIsACopyThatClosesItselfOnAChoice) {
    // Skips the opening cut-scene but stores no scheme, so the chooser comes up with the mission.
    game.engine().prefs().SetInt(game::keys::VideoPlayCounter, 1);
    Load(1, 1);
    auto* hud = game.engine().FindObjectOfType<game::UIManager>();
    ASSERT_NE(hud, nullptr);
    // Searched directly below the HUD object; the assertion on the two pointers then makes sure
    // that this is not the chooser the HUD itself refers to.
    GameObject* copy = Child(hud->gameObject(), "ControlSettings");
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, hud->controlSettings);
    EXPECT_TRUE(copy->activeInHierarchy());

    Click(game, Child(*copy, "Choice_joystick"));
    ExpectScheme(game, "joystick", game::ControlMode::joystick);
    EXPECT_FALSE(copy->activeSelf());
    // Tests the chooser's own switch, because its closed parent screen would make it inactive in
    // the hierarchy either way.
    EXPECT_TRUE(hud->controlSettings->activeSelf())
        << "the pause screen's chooser is not the one that closed";
}

}  // namespace
