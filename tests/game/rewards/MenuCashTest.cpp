/*
 * Checks that MenuCash, given just a class name, finds the component of that class in the engine
 * and passes Refresh on to it. Find must run before Refresh, and a name that matches no component
 * leaves the controller null.
 */
#include "game/rewards/MenuCash.h"

#include <gtest/gtest.h>

#include "tests/game/rewards/RewardsFixture.h"

namespace {

using namespace game;
using game::test::RewardsFixture;

/// Stands in for the menu controller: counts the refreshes.
class MenuCashProbe : public engine::Behaviour<MenuCashProbe> {
    AIRLIFT_CLASS(MenuCashProbe)
  public:
    int refreshes = 0;
    void UpdateTotalCashUI() { ++refreshes; }
    static void Describe(engine::ClassBuilder<MenuCashProbe>& c) {
        // MenuCash is given no type, only text, so this registered name is what makes the method
        // reachable.
        c.Op("UpdateTotalCashUI", &MenuCashProbe::UpdateTotalCashUI);
    }
};
AIRLIFT_REGISTER(MenuCashProbe);

class MenuCashTest : public RewardsFixture {};

TEST_F(MenuCashTest, TheMenuControllerIsFoundByClassAndRefreshed) {
    Load();
    MenuCash none("MenuCashProbe");
    none.Find(eng);
    EXPECT_EQ(none.controller(), nullptr);
    // Without a controller this must do nothing.
    none.Refresh();

    auto& probe = canvas->AddComponent<MenuCashProbe>();
    MenuCash menu("MenuCashProbe");
    menu.Find(eng);
    EXPECT_EQ(menu.controller(), &probe);
    menu.Refresh();
    menu.Refresh();
    EXPECT_EQ(probe.refreshes, 2);

    MenuCash notAComponent("Constants");
    notAComponent.Find(eng);
    EXPECT_EQ(notAComponent.controller(), nullptr) << "a static-only class is never a controller";
}

}  // namespace
