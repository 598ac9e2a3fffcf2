/*
 * Exercises the bonus for lucky levels, first on a panel built by hand in a bare engine and then
 * in the real mission and menu scenes. The hand-built cases store the earlier claims, choose the
 * level and its outcome, run a frame and read the text, button and locker. A claim goes through
 * showRewardPOP, which pays and shows the prize, and then disableCongratsPanel, after which the
 * claim stands in the preferences and the next lucky level is named. Those stored claims carry the
 * state from one panel to the next.
 */
#include "game/menus/GameStatePanel.h"

#include <gtest/gtest.h>

#include <set>

#include "apps/common/HeadlessGame.h"
#include "engine/core/Engine.h"
#include "engine/core/RunState.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UISystem.h"
#include "game/core/UIController.h"
#include "game/menus/MenuData.h"

namespace {

class GameStatePanelTest : public ::testing::Test {
  protected:
    // Preferences live in memory, so claims and cash start empty for each test. The run state is
    // reached through a static call and is not renewed with the engine, hence the reset.
    GameStatePanelTest() {
        eng.SetPrefs(engine::PreferenceStore::InMemory());
        engine::RunState::ResetAll();
    }
    // Builds a panel in its locked look, with the button off and the hand hidden, so an unlock has
    // to change something. The text starts as "scene text" to show when the panel leaves it alone.
    // Claims must be stored before the call, because the frame at the end lets the panel work out
    // its state with all references in place.
    game::GameStatePanel& Panel(int selected, bool cleared) {
        game::UIController::SelectedLevel = selected;
        engine::GameObject& obj = eng.CreateObject("Lucky");
        auto& p = obj.AddComponent<game::GameStatePanel>();
        p.luckyLevels = {3, 6, 9};
        p.isLevelClearState = cleared;
        p.ref_BonusText = &eng.CreateObject("Text", &obj).AddComponent<engine::Text>();
        p.ref_BonusText->text = "scene text";
        p.ref_bonusMsg = &eng.CreateObject("Msg", &obj).AddComponent<engine::Text>();
        p.ref_Bonus_btn = &eng.CreateObject("Btn", &obj).AddComponent<engine::Button>();
        p.ref_Bonus_btn->interactable = false;
        p.ref_HandPointing = &eng.CreateObject("Hand", &obj);
        p.ref_HandPointing->SetActive(false);
        p.ref_Locker = &eng.CreateObject("Locker", &obj).AddComponent<engine::Image>();
        p.ref_congratsPanel = &eng.CreateObject("Congrats", &obj);
        p.ref_congratsPanel->SetActive(false);
        p.ref_inventory = &eng.CreateObject("Prize", &obj).AddComponent<engine::Image>();
        p.ref_inventorySprites = {"a", "b", "c", "d"};
        eng.RunFrame(1.0 / 60);
        return p;
    }
    engine::Engine eng;
};

struct ScanCase {
    int selected;
    bool cleared;
    // Index into the lucky levels 3, 6 and 9, not a level number.
    int claimedIndex;  // -1: none
    const char* text;
    bool unlocked;
};

TEST_F(GameStatePanelTest, NamesTheNextUnclaimedLuckyLevelAndUnlocksOnlyOnClearingIt) {
    // The scan names the first unclaimed lucky level at or above the selected one. From 4 that is
    // 6; from 5 with 6 claimed it is 9; from 10, or from 9 with 9 claimed, none is left and the
    // scene's text stays. Level 3 unlocks when cleared, but is just named when not.
    const ScanCase cases[] = {{3, true, -1, "on Level: 3", true},  {4, true, -1, "on Level: 6", false},
                              {5, true, 1, "on Level: 9", false},  {3, false, -1, "on Level: 3", false},
                              {10, true, -1, "scene text", false}, {9, true, 2, "scene text", false},
                              {1, true, -1, "on Level: 3", false}};
    for (const ScanCase& c : cases) {
        SCOPED_TRACE(c.selected);
        // Writes all three flags, 1 for the claimed index and 0 for the others, so a claim from
        // the previous case does not linger.
        for (int i = 0; i < 3; ++i)
            eng.prefs().SetInt("luckyLevelStatus" + std::to_string(i), i == c.claimedIndex);
        auto& p = Panel(c.selected, c.cleared);
        EXPECT_EQ(p.ref_BonusText->text, c.text);
        EXPECT_EQ(p.ref_Bonus_btn->interactable, c.unlocked);
        EXPECT_EQ(p.ref_HandPointing->activeSelf(), c.unlocked);
        EXPECT_EQ(p.ref_Locker->enabled(), !c.unlocked);
        // The panel is removed and a frame run before the next case, so two panels never share the
        // engine.
        eng.Destroy(&p.gameObject());
        eng.RunFrame(1.0 / 60);
    }
}

TEST_F(GameStatePanelTest, AClaimPaysItsGoldRecordsTheClaimAndNamesTheNext) {
    auto& p = Panel(3, true);
    const int before = eng.prefs().GetInt("TotalCash");
    p.showRewardPOP();
    const int paid = eng.prefs().GetInt("TotalCash") - before;
    EXPECT_TRUE(paid == 100 || paid == 150 || paid == 200) << paid;
    EXPECT_EQ(p.ref_bonusMsg->text, "You have been awarded with " + std::to_string(paid) + " Gold");
    EXPECT_TRUE(p.ref_congratsPanel->activeSelf());
    const std::string pictures[] = {"a", "b", "c"};
    // Maps the amount to the picture: 100 gives index 0, 150 gives 1 and 200 gives 2.
    EXPECT_EQ(p.ref_inventory->sprite, pictures[paid / 50 - 2]);
    p.disableCongratsPanel();
    EXPECT_EQ(eng.prefs().GetInt("luckyLevelStatus0"), 1);
    // After a claim the text starts with a capital "On", while the first scan writes "on"; both
    // spellings are compared exactly.
    EXPECT_EQ(p.ref_BonusText->text, "On Level: 6");
    EXPECT_FALSE(p.ref_Bonus_btn->interactable);
    EXPECT_FALSE(p.ref_congratsPanel->activeSelf());
    EXPECT_TRUE(p.ref_Locker->enabled());
}

TEST_F(GameStatePanelTest, EveryPrizeOfTheDrawIsPaidExactly) {
    std::set<int> seen;
    // Draws until three different amounts have turned up, 60 times at most. If the three were
    // equally likely, missing one in 60 draws would have a chance of about one in ten billion. An
    // unexpected amount also lands in the set and fails the comparison.
    for (int draw = 0; draw < 60 && seen.size() < 3; ++draw) {
        auto& p = Panel(3, true);
        const int before = eng.prefs().GetInt("TotalCash");
        p.showRewardPOP();
        seen.insert(eng.prefs().GetInt("TotalCash") - before);
        eng.Destroy(&p.gameObject());
        eng.RunFrame(1.0 / 60);
    }
    EXPECT_EQ(seen, (std::set<int>{100, 150, 200}));
}

TEST_F(GameStatePanelTest, AfterTheLastClaimTheIndexStaysOnIt) {
    // With 3 and 6 already claimed, claiming 9 leaves nothing to move on to: the index must stay
    // at 2 rather than run past the list.
    eng.prefs().SetInt("luckyLevelStatus0", 1);
    eng.prefs().SetInt("luckyLevelStatus1", 1);
    auto& p = Panel(9, true);
    p.disableCongratsPanel();
    EXPECT_EQ(p.luckyIndexNow(), 2);
    EXPECT_EQ(p.ref_BonusText->text, "On Level: 9");
}

}  // namespace

namespace {

TEST(LuckyLevelScreenTest, WinningALuckyLevelUnlocksTheBonusOnTheLevelCompleteScreen) {
    app::HeadlessGame game;
    engine::RunState::ResetAll();
    // Marks a control scheme as already picked, which keeps the chooser panel from opening in the
    // mission scene.
    game.engine().prefs().SetInt("ControlSelected", 1);
    const int lucky = game::MenuData::Shared().luckyLevels.at(0);
    // The level is chosen before the load, so the mission scene comes up with it already selected.
    game::UIController::SelectedLevel = lucky;
    game.Load("GamePlay");
    // The result screen is inactive during the mission, so a plain search would miss it. Switching
    // it on directly stands in for flying the level to a win.
    engine::GameObject* complete = game.engine().FindIncludingInactive("LevelComplete");
    ASSERT_NE(complete, nullptr);
    complete->SetActive(true);
    game.RunFor(0.1);
    auto* bonus = game.engine().Find("BonusBtn");
    ASSERT_NE(bonus, nullptr);
    EXPECT_EQ(game.engine().Find("BonusText")->GetComponent<engine::Text>()->text,
              "on Level: " + std::to_string(lucky));
    // The open bonus shows its play icon, not the padlock.
    engine::Transform* padlock = bonus->transform().Find("Locker/Icon");
    engine::Transform* play = bonus->transform().Find("Icon");
    ASSERT_NE(padlock, nullptr);
    ASSERT_NE(play, nullptr);
    EXPECT_FALSE(padlock->gameObject().activeInHierarchy());
    EXPECT_TRUE(play->gameObject().activeInHierarchy());
    ASSERT_TRUE(game.engine().ui().Click(*bonus));
    const int gold = game.engine().prefs().GetInt("TotalCash");
    EXPECT_TRUE(gold == 100 || gold == 150 || gold == 200) << gold;
    ASSERT_TRUE(game.engine().ui().Click(*game.engine().Find("CollectBtn")));
    EXPECT_EQ(game.engine().prefs().GetInt("luckyLevelStatus0"), 1);
    EXPECT_FALSE(bonus->GetComponent<engine::Button>()->interactable);
    // The button is off right after collecting, but the two icons are given a moment of game time
    // before they are checked.
    game.RunFor(0.1);
    EXPECT_TRUE(padlock->gameObject().activeInHierarchy()) << "claimed, the bonus locks again";
    EXPECT_FALSE(play->gameObject().activeInHierarchy());
}

TEST(LuckyLevelScreenTest, TheMenusBonusStaysUnderItsPadlock) {
    app::HeadlessGame game;
    engine::RunState::ResetAll();
    game.Load("MainMenu");
    game.RunFor(0.1);
    auto* bonus = game.engine().Find("BonusBtn");
    ASSERT_NE(bonus, nullptr);
    // No level has been won on the way here, so the menu's bonus must not be open.
    EXPECT_FALSE(bonus->GetComponent<engine::Button>()->interactable);
    engine::Transform* padlock = bonus->transform().Find("Locker/Icon");
    engine::Transform* play = bonus->transform().Find("Icon");
    ASSERT_NE(padlock, nullptr);
    ASSERT_NE(play, nullptr);
    EXPECT_TRUE(padlock->gameObject().activeInHierarchy());
    EXPECT_FALSE(play->gameObject().activeInHierarchy());
}

}  // namespace
