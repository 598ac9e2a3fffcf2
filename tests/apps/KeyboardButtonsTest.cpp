/*
 * Runs a headless mission with the keyboard subsystem plugged in and checks that key presses move
 * the helicopter's controls, drive the pause screen and set the on-screen hints. Each test builds
 * its own DeskMission for one control scheme, sends keys through the engine's input, lets some
 * game time run and then reads the controller or the scene. A press takes effect during the frames
 * after it, so a check straight after SetKey would come too early.
 */
#include "apps/common/KeyboardButtons.h"

#include <gtest/gtest.h>

#include <string>

#include "apps/common/HeadlessGame.h"
#include "engine/input/Input.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Graphic.h"
#include "game/flight/HelicopterController.h"
#include "game/mission/LevelManager.h"

namespace {

/// The mission with a control scheme chosen before, no chooser and no cut-scene, keys plugged in.
struct DeskMission {
    // The preferences are written and the keyboard subsystem is added before GamePlay is loaded,
    // so both are in place from the mission's first frame. The half second afterwards lets the
    // scene run before a test touches it.
    explicit DeskMission(const char* scheme, bool legend = false) : keys(legend) {
        auto& prefs = game.engine().prefs();
        prefs.SetString("VehicleControl", scheme);
        prefs.SetInt("ControlsPopUpOnceShow", 1);
        prefs.SetInt("ControlSelected", 1);
        prefs.SetInt("VideoPlayCounter", 1);
        game.engine().AddSubsystem(&keys);
        game.Load("GamePlay");
        game.RunFor(0.5);
        // The helicopter is looked up through the manager's current index into CarsList. Without a
        // manager heli stays null, which the flight tests catch with ASSERT_NE before they use it.
        auto* manager = game.engine().FindObjectOfType<game::LevelManager>();
        if (manager)
            heli = manager->CarsList[static_cast<size_t>(manager->carIndex())]
                       ->GetComponent<game::HelicopterController>();
    }
    // The engine holds a pointer to keys, so it is taken out here while both still live. After
    // this body the members go in reverse order, game first and keys last.
    ~DeskMission() { game.engine().RemoveSubsystem(&keys); }
    // Sets the key and then runs the game so that the change is seen. The key stays as set until
    // another call, so a test can hold two at once.
    void Key(engine::Key k, bool down, double seconds = 0.1) {
        game.engine().input().SetKey(k, down);
        game.RunFor(seconds);
    }

    app::KeyboardButtons keys;  // outlives the engine's calls
    app::HeadlessGame game;
    game::HelicopterController* heli = nullptr;
};

TEST(KeyboardButtons, KeysHoldTheOnScreenFlightButtons) {
    DeskMission desk("buttons");
    ASSERT_NE(desk.heli, nullptr);
    struct Case {
        engine::Key key;
        // A pointer to member lets each row name the flag its key should hold; desk.heli->*c.flag
        // reads it from the live controller.
        bool game::HelicopterController::*flag;
    } cases[] = {{engine::Key::Space, &game::HelicopterController::Move_up},
                 {engine::Key::C, &game::HelicopterController::Move_Down},
                 {engine::Key::D, &game::HelicopterController::Right_move},
                 {engine::Key::LeftArrow, &game::HelicopterController::Left_move},
                 {engine::Key::S, &game::HelicopterController::Backward_move}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(engine::KeyName(c.key)));
        desk.Key(c.key, true);
        EXPECT_TRUE(desk.heli->*c.flag);
        // The release is checked as well, and it leaves no key held when the next row starts.
        desk.Key(c.key, false);
        EXPECT_FALSE(desk.heli->*c.flag);
    }
}

TEST(KeyboardButtons, InTheJoystickSchemeTheDirectionKeysPushTheThumb) {
    DeskMission desk("joystick");
    ASSERT_NE(desk.heli, nullptr);
    ASSERT_EQ(desk.heli->controlMode, game::ControlMode::joystick);
    struct Case {
        engine::Key key;
        engine::Vec2 way;
    } cases[] = {{engine::Key::W, {0, 1}},
                 {engine::Key::DownArrow, {0, -1}},
                 {engine::Key::A, {-1, 0}},
                 {engine::Key::RightArrow, {1, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(engine::KeyName(c.key)));
        desk.Key(c.key, true);
        // The dot product with a unit vector tests direction and strength together. For W, a thumb
        // at (0, 1) gives 1 and passes, while half way at (0, 0.5) gives 0.5 and a diagonal at
        // (0.7, 0.7) gives 0.7, and both fail.
        EXPECT_GT(glm::dot(desk.heli->hMove, c.way), 0.9f) << "full control that way";
        desk.Key(c.key, false);
        EXPECT_EQ(desk.heli->hMove, engine::Vec2(0)) << "back at the centre";
    }
    // Two keys at once: the thumb goes between them and follows a change.
    desk.Key(engine::Key::W, true);
    // W is still down here, so both parts of hMove must be positive at the same time.
    desk.Key(engine::Key::D, true);
    EXPECT_GT(desk.heli->hMove.x, 0.f);
    EXPECT_GT(desk.heli->hMove.y, 0.f);
    desk.Key(engine::Key::W, false);
    desk.Key(engine::Key::D, false);
    EXPECT_EQ(desk.heli->hMove, engine::Vec2(0));
    desk.Key(engine::Key::Space, true);
    EXPECT_TRUE(desk.heli->Move_up) << "the throttle stays with its button";
    desk.Key(engine::Key::Space, false);
}

TEST(KeyboardButtons, TheTakeOffHintNamesTheKey) {
    DeskMission desk("tilt");
    // The search includes inactive objects, here and in the child look-up, so the hint is found
    // whether or not it is showing at this moment.
    engine::GameObject* hint = desk.game.engine().FindIncludingInactive("StepOne");
    ASSERT_NE(hint, nullptr);
    const auto* text = hint->GetComponentInChildren<engine::Text>(true);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, app::KeyboardButtons::kTakeOffHint);
    // Pins the wording itself: a changed kTakeOffHint that no longer named the key would still
    // pass the line above.
    EXPECT_NE(text->text.find("Space"), std::string::npos);
}

TEST(KeyboardButtons, TheKeyLegendShowsOnlyWhereAKeyboardIsExpected) {
    for (bool legend : {false, true}) {
        SCOPED_TRACE(legend);
        // The legend choice is a constructor argument, so each pass needs a fresh mission. The
        // card exists in both, and its active flag is what differs.
        DeskMission desk("buttons", legend);
        engine::GameObject* card = desk.game.engine().FindIncludingInactive("KeyLegend");
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->activeSelf(), legend);
        if (!legend) continue;
        const auto* text = card->GetComponentInChildren<engine::Text>(true);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text, app::KeyboardButtons::kKeyLegend);
    }
}

TEST(KeyboardButtons, PAndEscapePauseAndResumeTheMission) {
    DeskMission desk("buttons");
    engine::Engine& e = desk.game.engine();
    for (engine::Key k : {engine::Key::P, engine::Key::Escape}) {
        SCOPED_TRACE(std::string(engine::KeyName(k)));
        // Each key must find the mission running. If the key before left it paused, the test stops
        // here rather than reading the toggle the wrong way round.
        ASSERT_EQ(e.time().timeScale, 1);
        desk.Key(k, true);
        desk.Key(k, false);
        EXPECT_EQ(e.time().timeScale, 0) << "paused";
        EXPECT_NE(e.Find("ResumeBtn"), nullptr) << "the pause screen is up";
        // The same key resumes, so key handling has to go on while timeScale is 0.
        desk.Key(k, true);
        desk.Key(k, false);
        EXPECT_EQ(e.time().timeScale, 1) << "resumed";
        EXPECT_EQ(e.Find("ResumeBtn"), nullptr);
    }
}

}  // namespace
