/*
 * Loads the built menu through the fixture and checks its wiring without pressing anything. One
 * test follows every click binding by name, from class to operation to target object; the other
 * checks what is switched off at the start, then copies the free cash template and looks at where
 * the copy's references lead. Each calls Load() before it reads canvas, ui or data.
 */
#include "game/scenes/RewardsBuilder.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Button.h"
#include "game/rewards/FreeCashPanel.h"
#include "game/rewards/InAppManager.h"
#include "tests/game/rewards/RewardsFixture.h"

namespace {

using namespace game;
using game::test::RewardsFixture;

class RewardsBuilderTest : public RewardsFixture {};

// A misspelt handler name only shows when its button is pressed; every binding is checked here.
TEST_F(RewardsBuilderTest, EveryButtonCallsAnOperationThatExistsWithItsArguments) {
    Load();
    std::vector<engine::Button*> buttons;
    canvas->GetComponentsInChildren(buttons, true);
    // An empty list would let the loop below pass with nothing checked, so a minimum of 12 buttons
    // comes first.
    ASSERT_GE(buttons.size(), 7u + 5u);
    for (engine::Button* b : buttons) {
        SCOPED_TRACE(b->gameObject().name);
        ASSERT_FALSE(b->onClick.empty());
        for (const engine::Binding& binding : b->onClick) {
            const engine::ClassInfo* cls = engine::ClassRegistry::Get().Find(binding.component);
            ASSERT_NE(cls, nullptr) << binding.component;
            const engine::Operation* op = cls->FindOp(binding.operation);
            ASSERT_NE(op, nullptr) << binding.component << "." << binding.operation;
            EXPECT_EQ(static_cast<size_t>(op->arity), binding.args.size()) << binding.operation;
            ASSERT_NE(binding.target, nullptr);
            // A known class and operation are not enough: the target object itself must carry a
            // component of that class.
            EXPECT_NE(binding.target->GetComponent(*cls), nullptr)
                << binding.operation << " on " << binding.target->name;
        }
    }
}

TEST_F(RewardsBuilderTest, EverythingStartsHiddenAndTheFreeCashCopyComesUpOnItsOwnObjects) {
    Load();
    EXPECT_FALSE(ui.dailyBonus->activeSelf());
    EXPECT_FALSE(ui.cashCounter->activeSelf());
    EXPECT_FALSE(ui.templates->activeSelf());
    // Asked through the parents, since the template's own switch may be on; the copy below lands
    // under the canvas and shows at once.
    EXPECT_FALSE(ui.freeCashTemplate->activeInHierarchy());

    engine::GameObject& copy = eng.Instantiate(*ui.freeCashTemplate, canvas);
    EXPECT_TRUE(copy.activeInHierarchy()) << "a copy under the menu comes up switched on";
    const FreeCashPanel& original = *ui.freeCashTemplate->GetComponent<FreeCashPanel>();
    const FreeCashPanel& popup = *copy.GetComponent<FreeCashPanel>();
    ASSERT_EQ(popup.Panels.size(), 5u);
    for (size_t i = 0; i < popup.Panels.size(); ++i) {
        // References inside the template must be remapped to the copy; plain pointer copies would
        // leave the popup driving the template's panels.
        EXPECT_NE(popup.Panels[i].panel, original.Panels[i].panel);
        EXPECT_TRUE(popup.Panels[i].panel->transform().IsChildOf(copy.transform())) << i;
        EXPECT_TRUE(popup.Panels[i].TitleMsg->transform().IsChildOf(copy.transform())) << i;
    }
    EXPECT_TRUE(popup.FreeCashTimeTxt->transform().IsChildOf(copy.transform()));
    EXPECT_TRUE(popup.TapJoyPanel->transform().IsChildOf(copy.transform()));
    EXPECT_EQ(popup.TimeInSecondsToRewardAfter, data.freeCash.timeInSecondsToRewardAfter);
    EXPECT_EQ(ui.inAppManager->cashPacks.size(), data.packs.size());
}

}  // namespace
