#include "apps/common/KeyboardButtons.h"

#include <gtest/gtest.h>

#include "apps/common/HeadlessGame.h"
#include "engine/input/Input.h"
#include "engine/store/PreferenceStore.h"
#include "game/flight/HelicopterController.h"
#include "game/mission/LevelManager.h"

namespace {

TEST(KeyboardButtons, KeysHoldTheOnScreenFlightButtons) {
    app::HeadlessGame game;
    auto& prefs = game.engine().prefs();
    prefs.SetString("VehicleControl", "buttons");
    prefs.SetInt("ControlsPopUpOnceShow", 1);  // no chooser over the buttons
    prefs.SetInt("ControlSelected", 1);
    prefs.SetInt("VideoPlayCounter", 1);  // no opening cut-scene
    app::KeyboardButtons keys;
    game.engine().AddSubsystem(&keys);
    game.Load("GamePlay");
    game.RunFor(0.5);
    auto* manager = game.engine().FindObjectOfType<game::LevelManager>();
    ASSERT_NE(manager, nullptr);
    auto* heli = manager->CarsList[static_cast<size_t>(manager->carIndex())]
                     ->GetComponent<game::HelicopterController>();
    ASSERT_NE(heli, nullptr);

    struct Case {
        engine::Key key;
        bool game::HelicopterController::*flag;
    } cases[] = {{engine::Key::Space, &game::HelicopterController::Move_up},
                 {engine::Key::C, &game::HelicopterController::Move_Down},
                 {engine::Key::D, &game::HelicopterController::Right_move},
                 {engine::Key::LeftArrow, &game::HelicopterController::Left_move},
                 {engine::Key::S, &game::HelicopterController::Backward_move}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(engine::KeyName(c.key)));
        game.engine().input().SetKey(c.key, true);
        game.RunFor(0.1);
        EXPECT_TRUE(heli->*c.flag);
        game.engine().input().SetKey(c.key, false);
        game.RunFor(0.1);
        EXPECT_FALSE(heli->*c.flag);
    }
    game.engine().RemoveSubsystem(&keys);
}

}  // namespace
