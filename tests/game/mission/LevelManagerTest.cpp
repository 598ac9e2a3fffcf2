/*
 * Checks how the level manager turns the stored and static selections into a running mission:
 * which level and helicopter go on, which upgrades apply and how the scenery looks. Each case
 * writes its selections first and then loads the scene, because the results are read straight
 * after loading. A load rebuilds the fixture's lists, so pointers taken from an earlier round must
 * not be kept. The fixture gives skies, colours and textures recognisable values, which lets a
 * check tell exactly which one was picked.
 */
#include "game/mission/LevelManager.h"

#include <gtest/gtest.h>

#include "engine/render/Light.h"
#include "engine/render/Skybox.h"
#include "engine/store/PreferenceStore.h"
#include "game/core/UIController.h"
#include "game/flight/FollowTargetCamera_.h"
#include "game/flight/HelicopterController.h"
#include "game/menus/VehicleSelection.h"
#include "tests/game/mission/MissionFixture.h"

namespace {

using namespace game;
using game::test::MissionFixture;

class LevelManagerTest : public MissionFixture {
  protected:
    LevelManagerTest() {
        // Forty levels are needed because the highest pick, mode 3 level 20, lands on entry 39.
        levelCount = 40;
        taskCount = 1;
    }
    // Gives the position of the manager's current level in the list of built levels, or -1 when it
    // is none of them.
    int ActiveLevelIndex() const {
        for (size_t i = 0; i < levels.size(); ++i)
            if (levels[i] == manager->currlevel) return static_cast<int>(i);
        return -1;
    }
};

struct Pick {
    int mode, level, entry;
};

// The entry is (mode - 1) * 10 + (level - 1), so mode 2 level 3 gives 10 + 2 = 12. Levels above 10
// run on into the next mode's block: mode 1 level 15 is entry 14.
TEST_F(LevelManagerTest, ModeAndLevelPickTheEntryInBlocksOfTen) {
    for (const Pick p :
         {Pick{1, 1, 0}, Pick{2, 3, 12}, Pick{3, 1, 20}, Pick{1, 10, 9}, Pick{1, 15, 14}, Pick{3, 20, 39}}) {
        UIController::SelectedMissionMode = p.mode;
        UIController::SelectedLevel = p.level;
        Load();
        EXPECT_EQ(ActiveLevelIndex(), p.entry) << "mode " << p.mode << " level " << p.level;
        EXPECT_TRUE(manager->currlevel->gameObject().activeSelf());
        int on = 0;
        // Counting the active levels shows that the other 39 stay off.
        for (Level* l : levels) on += l->gameObject().activeSelf();
        EXPECT_EQ(on, 1);
    }
}

TEST_F(LevelManagerTest, ASelectionOutsideTheListsFallsBackToLevelOneOfModeOne) {
    // Mode 4 level 1 and mode 2 level 21 would both work out to entry 30, which exists. They must
    // fall back because the mode or level number itself is out of range, not because the list
    // ends.
    for (const Pick p : {Pick{4, 1, 0}, Pick{0, 5, 0}, Pick{1, 0, 0}, Pick{2, 21, 0}}) {
        UIController::SelectedMissionMode = p.mode;
        UIController::SelectedLevel = p.level;
        Load();
        EXPECT_EQ(ActiveLevelIndex(), 0);
        EXPECT_EQ(UIController::SelectedMissionMode, 1) << "the result screen records level 1 of mode 1";
        EXPECT_EQ(UIController::SelectedLevel, 1);
    }
}

// Two helicopters exist, so 5 and -3 are both out of range and helicopter 0 flies instead.
TEST_F(LevelManagerTest, TheStoredHelicopterFliesAndAnUnknownOneFallsBackToZero) {
    for (const auto& [stored, flown] :
         {std::pair{1, 1}, std::pair{0, 0}, std::pair{5, 0}, std::pair{-3, 0}}) {
        eng.prefs().SetInt("SelectedVehicle", stored);
        Load();
        EXPECT_EQ(manager->carIndex(), flown);
        EXPECT_TRUE(helicopters[flown]->activeSelf());
        EXPECT_FALSE(helicopters[1 - flown]->activeSelf());
        EXPECT_EQ(chaseCamera->Target, helicopters[flown]) << "the chase camera follows it";
    }
}

struct Upgrade {
    int level;
    float forward, turn, height;
};

// Levels 1 to 3 replace the helicopter's own values of 9, 2 and 30. Levels 0 and 4 lie outside
// that range and leave them alone.
TEST_F(LevelManagerTest, UpgradeLevelsOneToThreeRaiseTheFlightModelOfTheHangarsHelicopter) {
    for (const Upgrade u : {Upgrade{0, 9, 2, 30}, Upgrade{1, 10, 3.7f, 37}, Upgrade{2, 11, 3.9f, 39},
                            Upgrade{3, 12, 4.0f, 40}, Upgrade{4, 9, 2, 30}}) {
        SCOPED_TRACE(u.level);
        eng.prefs().SetInt("SelectedVehicle", 1);
        // The upgrade keys end in this index, so it is set to match the stored helicopter here.
        VehicleSelection::Counter = 1;
        eng.prefs().SetInt("SpeeedUpgrade1", u.level);
        eng.prefs().SetInt("RotateSpeedUpgrade1", u.level);
        eng.prefs().SetInt("heightUpgrade1", u.level);
        eng.prefs().SetInt("SpeeedUpgrade0", 3);  // another helicopter's upgrades do not count
        Load();
        auto* hc = helicopters[1]->GetComponent<HelicopterController>();
        ASSERT_NE(hc, nullptr);
        EXPECT_FLOAT_EQ(hc->ForwardForce, u.forward);
        EXPECT_FLOAT_EQ(hc->TurnForce, u.turn);
        EXPECT_FLOAT_EQ(hc->EffectiveHeight, u.height);
    }
}

// Helicopter 1 flies but the hangar index is 0, so level 2 from "SpeeedUpgrade0" gives 11. Using
// the flying helicopter's own key would give 12.
TEST_F(LevelManagerTest, UpgradeKeysFollowTheHangarIndexNotTheStoredHelicopter) {
    eng.prefs().SetInt("SelectedVehicle", 1);
    VehicleSelection::Counter = 0;
    eng.prefs().SetInt("SpeeedUpgrade0", 2);
    eng.prefs().SetInt("SpeeedUpgrade1", 3);
    Load();
    EXPECT_FLOAT_EQ(helicopters[1]->GetComponent<HelicopterController>()->ForwardForce, 11);
}

// What one level number should look like: the texture set's number and the sun's intensity.
struct Dress {
    int level;
    int set;
    float sun;
};

// Mode 2 is fixed, so level 2 plays entry 11 and still wears sky 2: the look comes from the level
// number and not from the entry.
TEST_F(LevelManagerTest, TheLevelNumberAloneDressesTheScenery) {
    for (const Dress d : {Dress{1, 0, 0}, Dress{5, 0, 0}, Dress{17, 0, 0}, Dress{2, 1, 0.5f},
                          Dress{18, 1, 0.5f}, Dress{3, 2, 0.5f}, Dress{4, 2, 0.5f}, Dress{19, 2, 0.5f}}) {
        SCOPED_TRACE(d.level);
        UIController::SelectedMissionMode = 2;
        UIController::SelectedLevel = d.level;
        Load();
        ASSERT_NE(sky->material, nullptr);
        EXPECT_EQ(sky->material->ambientIntensity, static_cast<float>(d.level)) << "sky l for level l";
        EXPECT_FLOAT_EQ(sun->color.r, static_cast<float>(d.level) / 19.f);
        EXPECT_FLOAT_EQ(sun->intensity, d.sun);
        EXPECT_EQ(manager->mountain_mat->texture(), "mountain" + std::to_string(d.set));
        EXPECT_EQ(manager->ground_mat->texture(), "ground" + std::to_string(d.set));
        EXPECT_EQ(manager->tree_mat->texture(), "tree" + std::to_string(d.set));
    }
}

// The fixture supplies 19 skies and colours, so level 20 has none of its own. The sky stays null,
// and the sun and ground keep the values the scene was built with.
TEST_F(LevelManagerTest, LevelTwentyKeepsTheScenesOwnLook) {
    UIController::SelectedLevel = 20;
    Load();
    EXPECT_EQ(sky->material, nullptr);
    EXPECT_FLOAT_EQ(sun->intensity, 0.8f);
    EXPECT_EQ(manager->ground_mat->texture(), "ground_scene");
}

}  // namespace
