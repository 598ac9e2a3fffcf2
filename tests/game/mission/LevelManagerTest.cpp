#include "game/mission/LevelManager.h"

#include <gtest/gtest.h>

#include "engine/store/PreferenceStore.h"
#include "game/core/UIController.h"
#include "game/flight/HelicopterController.h"
#include "game/menus/VehicleSelection.h"
#include "tests/game/mission/MissionFixture.h"

namespace {

using namespace game;
using game::test::MissionFixture;

class LevelManagerTest : public MissionFixture {
  protected:
    LevelManagerTest() {
        levelCount = 40;
        taskCount = 1;
    }
    int ActiveLevelIndex() const {
        for (size_t i = 0; i < levels.size(); ++i)
            if (levels[i] == manager->currlevel) return static_cast<int>(i);
        return -1;
    }
};

struct Pick {
    int mode, level, entry;
};

TEST_F(LevelManagerTest, ModeAndLevelPickTheEntryInBlocksOfTen) {
    for (const Pick p :
         {Pick{1, 1, 0}, Pick{2, 3, 12}, Pick{3, 1, 20}, Pick{1, 10, 9}, Pick{1, 15, 14}, Pick{3, 20, 39}}) {
        UIController::SelectedMissionMode = p.mode;
        UIController::SelectedLevel = p.level;
        Load();
        EXPECT_EQ(ActiveLevelIndex(), p.entry) << "mode " << p.mode << " level " << p.level;
        EXPECT_TRUE(manager->currlevel->gameObject().activeSelf());
        int on = 0;
        for (Level* l : levels) on += l->gameObject().activeSelf();
        EXPECT_EQ(on, 1);
    }
}

TEST_F(LevelManagerTest, ASelectionOutsideTheListsFallsBackToLevelOneOfModeOne) {
    for (const Pick p : {Pick{4, 1, 0}, Pick{0, 5, 0}, Pick{1, 0, 0}, Pick{2, 21, 0}}) {
        UIController::SelectedMissionMode = p.mode;
        UIController::SelectedLevel = p.level;
        Load();
        EXPECT_EQ(ActiveLevelIndex(), 0);
        EXPECT_EQ(UIController::SelectedMissionMode, 1) << "the result screen records level 1 of mode 1";
        EXPECT_EQ(UIController::SelectedLevel, 1);
    }
}

TEST_F(LevelManagerTest, TheStoredHelicopterFliesAndAnUnknownOneFallsBackToZero) {
    for (const auto& [stored, flown] :
         {std::pair{1, 1}, std::pair{0, 0}, std::pair{5, 0}, std::pair{-3, 0}}) {
        eng.prefs().SetInt("SelectedVehicle", stored);
        Load();
        EXPECT_EQ(manager->carIndex(), flown);
        EXPECT_TRUE(helicopters[flown]->activeSelf());
        EXPECT_FALSE(helicopters[1 - flown]->activeSelf());
    }
}

struct Upgrade {
    int level;
    float forward, turn, height;
};

TEST_F(LevelManagerTest, UpgradeLevelsOneToThreeRaiseTheFlightModelOfTheHangarsHelicopter) {
    for (const Upgrade u : {Upgrade{0, 9, 2, 30}, Upgrade{1, 10, 3.7f, 37}, Upgrade{2, 11, 3.9f, 39},
                            Upgrade{3, 12, 4.0f, 40}, Upgrade{4, 9, 2, 30}}) {
        SCOPED_TRACE(u.level);
        eng.prefs().SetInt("SelectedVehicle", 1);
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

TEST_F(LevelManagerTest, UpgradeKeysFollowTheHangarIndexNotTheStoredHelicopter) {
    eng.prefs().SetInt("SelectedVehicle", 1);
    VehicleSelection::Counter = 0;
    eng.prefs().SetInt("SpeeedUpgrade0", 2);
    eng.prefs().SetInt("SpeeedUpgrade1", 3);
    Load();
    EXPECT_FLOAT_EQ(helicopters[1]->GetComponent<HelicopterController>()->ForwardForce, 11);
}

}  // namespace
