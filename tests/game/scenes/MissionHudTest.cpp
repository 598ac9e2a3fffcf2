/*
 * Checks what the player reads and touches during a mission: first the pure wording and scoring
 * functions, then the HUD of a really loaded GamePlay scene. The fixture resets the run's state,
 * picks mission one and loads the scene without a display, keeping pointers to its level and UI
 * manager. Scene tests then write straight into live objects (the clock, a task's position, the
 * engine force), run a frame or more so the HUD catches up, and read back texts, colours and
 * rectangles. Anything read before that frame would still show the earlier state.
 */
#include "game/scenes/MissionHud.h"

#include <gtest/gtest.h>

#include <cmath>

#include "apps/common/HeadlessGame.h"
#include "engine/core/RunState.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/ads/TestAdOverlay.h"
#include "game/core/Names.h"
#include "game/core/PrefKeys.h"
#include "game/core/UIController.h"
#include "game/flight/HelicopterController.h"
#include "game/mission/Level.h"
#include "game/mission/LevelManager.h"
#include "game/mission/UIManager.h"
#include "game/scenes/GamePlayData.h"
#include "game/scenes/Palette.h"
#include "tests/game/ReturningPlayer.h"

namespace {

TEST(MissionHudWords, CountdownTimerStarsAndRank) {
    // Minutes are not padded and seconds take two digits: 190 is 3 * 60 + 10, so "3:10". A
    // negative count is held at "0:00", since the clock can pass zero within a frame.
    const struct {
        int seconds;
        const char* shown;
    } clocks[] = {{190, "3:10"}, {60, "1:00"}, {59, "0:59"},  {9, "0:09"},
                  {0, "0:00"},   {-4, "0:00"}, {600, "10:00"}};
    for (const auto& c : clocks) EXPECT_EQ(game::CountdownText(c.seconds), c.shown) << c.seconds;

    // The number replaces the {} wherever it stands in the phrase, and negatives are held at 0 as
    // on the clock. TaskLine takes a task index from 0 but shows it from 1, so index 0 of 3 reads
    // "Task 1/3".
    EXPECT_EQ(game::TimerLine("Hold on: {} s", 7), "Hold on: 7 s");
    EXPECT_EQ(game::TimerLine("{} s left", -1), "0 s left");
    EXPECT_EQ(game::TaskLine(0, 3, "land"), "Task 1/3: land");

    // Finishing is one star; the star picked up and a run without a game over add one each.
    EXPECT_EQ(game::StarsWon(false, true), 1);
    EXPECT_EQ(game::StarsWon(true, true), 2);
    EXPECT_EQ(game::StarsWon(false, false), 2);
    EXPECT_EQ(game::StarsWon(true, false), 3);
    // The steps between ranks are not all as large as the first: five times 224 would be 1120,
    // while rank 5 needs 720.
    EXPECT_EQ(game::RankThreshold(0), 0);
    EXPECT_EQ(game::RankThreshold(1), 224);
    EXPECT_EQ(game::RankThreshold(5), 720);
}

class MissionHudTest : public ::testing::Test {
  protected:
    // The order matters: the reset comes first so that it cannot undo the choices made after it,
    // and preferences and selections are in place before Load builds the scene from them.
    MissionHudTest() {
        engine::RunState::ResetAll();
        auto& prefs = game.engine().prefs();
        // A returning player: no chooser, no opening cut-scene.
        gametest::AsReturningPlayer(prefs);
        game::UIController::SelectedMissionMode = 1;
        game::UIController::SelectedLevel = 1;
        game.Load("GamePlay");
        // Lets the scene start up before its objects are looked up. Without a LevelManager, level
        // stays null, so tests that use it assert it first.
        game.RunFor(0.1);
        auto* manager = game.engine().FindObjectOfType<game::LevelManager>();
        level = manager ? manager->currlevel : nullptr;
        ui = game.engine().FindObjectOfType<game::UIManager>();
    }

    app::HeadlessGame game;
    const game::GamePlayData& data = game::GamePlayData::Shared();
    // Both pointers are borrowed from the loaded scene and are not freed here. A test that loads
    // again must look up what it needs afresh.
    game::Level* level = nullptr;
    game::UIManager* ui = nullptr;
};

TEST_F(MissionHudTest, TheTaskAndTheCountdownAreShownInWordsAndTurnRedNearTheEnd) {
    ASSERT_NE(level, nullptr);
    ASSERT_NE(ui, nullptr);
    // SelectedLevel counts from 1 and the level data from 0, so the fixture's level 1 is entry 0.
    const game::LevelData& first = data.levels[0];
    EXPECT_EQ(ui->gameTotalTask_txt->text,
              game::TaskLine(0, first.TotalNoTask, data.hud.TaskWords(first.tasks[0].kind)));
    EXPECT_EQ(level->TimeText->text, game::CountdownText(engine::RoundHalfEven(level->time)));

    // The frame that follows takes about 0.017 s off the clock, so the values stay clear of a half
    // second where rounding could tip. 21.4 becomes about 21.38 and shows 0:21 uncoloured; 20.2
    // becomes about 20.18 and shows 0:20 in red. The change of colour is thus pinned between those
    // two readings.
    const struct {
        float time;
        const char* shown;
        bool red;
    } cases[] = {{125.2f, "2:05", false}, {21.4f, "0:21", false}, {20.2f, "0:20", true}, {3.f, "0:03", true}};
    for (const auto& c : cases) {
        level->time = c.time;
        game.RunFor(1.0 / 60);
        EXPECT_EQ(level->TimeText->text, c.shown) << c.time;
        // An exact comparison works because the text is expected to take the palette's colour
        // unchanged; only red and green are compared.
        const bool red = level->TimeText->color.r == game::palette::Danger.r &&
                         level->TimeText->color.g == game::palette::Danger.g;
        EXPECT_EQ(red, c.red) << c.time;
    }
}

TEST_F(MissionHudTest, AMissionLostToTheClockSaysSo) {
    ASSERT_NE(level, nullptr);
    ASSERT_NE(ui, nullptr);
    // The clock runs out within the first few frames; the rest of the 3 s gives the game-over
    // panel time to appear.
    level->time = 0.05f;
    game.RunFor(3);
    ASSERT_TRUE(ui->gameOver->activeSelf());
    engine::Text* reason = nullptr;
    // Only direct children of the panel are searched, so a Reason moved deeper into the layout
    // would leave the pointer null and fail the assertion below.
    for (size_t i = 0; i < ui->gameOver->transform().childCount(); ++i)
        if (ui->gameOver->transform().GetChild(i).gameObject().name == "Reason")
            reason = ui->gameOver->transform().GetChild(i).gameObject().GetComponent<engine::Text>();
    ASSERT_NE(reason, nullptr);
    EXPECT_EQ(reason->text, data.hud.outOfTime);
}

}  // namespace

namespace {

/// Clicks the shown object of that name as a touch at its centre does.
::testing::AssertionResult ClickShown(engine::Engine& eng, const std::string& name) {
    // Returning an AssertionResult rather than asserting here lets the caller stop its own test
    // with ASSERT_TRUE and still print whether the object was missing or the click was refused.
    engine::GameObject* obj = eng.Find(name);
    if (!obj) return ::testing::AssertionFailure() << "no shown '" << name << "'";
    std::string why;
    if (!eng.ui().Click(*obj, &why)) return ::testing::AssertionFailure() << name << ": " << why;
    return ::testing::AssertionSuccess();
}

TEST_F(MissionHudTest, HeldFlightControlsSinkUnderTheFingerWithoutClicking) {
    engine::GameObject* climb = game.engine().Find("SpeedUp");
    ASSERT_NE(climb, nullptr);
    auto& button = *climb->GetComponent<engine::Button>();
    // The mark is set before the press, as PlayedSinceMark answers only for sounds after it. The
    // pointer handlers are called one by one so that the scale can be read while the finger is
    // still down.
    game.audio().Mark();
    button.OnPointerDown(engine::PointerEvent{});
    EXPECT_LT(climb->transform().localScale().x, 1);
    EXPECT_FALSE(game.audio().PlayedSinceMark("ui_click")) << "a held control would click on every touch";
    button.OnPointerUp(engine::PointerEvent{});
    EXPECT_FLOAT_EQ(climb->transform().localScale().x, 1);

    // The pause button is pressed once, not held: it clicks.
    ASSERT_TRUE(ClickShown(game.engine(), "PauseBtn"));
    EXPECT_TRUE(game.audio().PlayedSinceMark("ui_click"));
}

TEST_F(MissionHudTest, TheChooserOverThePauseKeepsItsTitleInSightAndItsButtonsInReach) {
    engine::Engine& eng = game.engine();
    ASSERT_TRUE(ClickShown(eng, "PauseBtn"));
    game.RunFor(0.2);
    engine::GameObject& pause = *ui->pause;
    ASSERT_TRUE(pause.activeInHierarchy());
    // The switched-off camera leaves no view: an opaque tint stands in for it, not black.
    const auto* backdrop = pause.transform().Find("Backdrop")->gameObject().GetComponent<engine::Image>();
    EXPECT_EQ(backdrop->color.a, 1);
    // Black sums to 0 and fails, while a dark tint such as 0.05, 0.08, 0.12 sums to 0.25 and
    // passes.
    EXPECT_GT(backdrop->color.r + backdrop->color.g + backdrop->color.b, 0.2f);

    ASSERT_TRUE(ClickShown(eng, "ControlsBtn"));
    game.RunFor(0.2);
    engine::GameObject& chooser = *ui->controlSettings;
    ASSERT_TRUE(chooser.activeInHierarchy());
    const engine::Rect title = engine::RectOf(pause.transform().Find("Title")->gameObject());
    const engine::Rect card = engine::RectOf(chooser.transform().Find("Card")->gameObject());
    // The y axis points up, so the title's lower edge must be at or above the card's upper edge;
    // touching is allowed.
    EXPECT_GE(title.min.y, card.max.y) << "the chooser's card stays under the screen's title";

    // The inner screen lets the pointer through to the host's own row and still answers itself.
    ASSERT_TRUE(ClickShown(eng, "Choice_joystick"));
    // The choice is stored as soon as it is clicked, with the chooser still open.
    EXPECT_EQ(eng.prefs().GetString(std::string(game::keys::VehicleControl)), "joystick");
    ASSERT_TRUE(ClickShown(eng, "ResumeBtn")) << "resumed with the chooser still up";
    EXPECT_FALSE(pause.activeInHierarchy());
}

}  // namespace

namespace {

// The comparisons are strict, so rectangles that only share an edge do not overlap: spans 0 to 10
// and 10 to 20 fail 10 < 10.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

TEST_F(MissionHudTest, TheLevelCompleteCardAndTheLuckyLevelKeepApartOnEveryScreenShape) {
    engine::Engine& eng = game.engine();
    // The panel is still hidden during play, so a lookup of shown objects would miss it. Its
    // layout can be measured all the same, without finishing a mission.
    engine::GameObject* complete = eng.FindIncludingInactive("LevelComplete");
    ASSERT_NE(complete, nullptr);
    const struct {
        const char* name;
        engine::GameObject* obj;
    } parts[] = {{"card", &complete->transform().Find("Card")->gameObject()},
                 {"lucky level", &complete->transform().Find("LuckySlot/LuckyLevelPanel")->gameObject()},
                 {"no-video notice", &complete->transform().Find("NoVideoLabel")->gameObject()}};
    const engine::GameObject& controls = complete->transform().Find("ControlsBtn")->gameObject();
    // 16:9, a 19.5:9 and a 20:9 phone, 4:3.
    for (const engine::Vec2 screen : {engine::Vec2(1280, 720), engine::Vec2(2340, 1080),
                                      engine::Vec2(2400, 1080), engine::Vec2(1024, 768)}) {
        SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
        eng.SetScreenSize(screen);
        // Read again for each shape, as the canvas may change size with the screen. Two opposite
        // corners are enough to prove that an upright rectangle lies inside it.
        const engine::Rect canvas = engine::RectOf(*complete);
        for (const auto& part : parts) {
            const engine::Rect r = engine::RectOf(*part.obj);
            EXPECT_TRUE(canvas.Contains(r.min) && canvas.Contains(r.max))
                << part.name << " leaves the screen";
            for (const auto& other : parts) {
                if (&other == &part) continue;
                EXPECT_FALSE(Overlap(r, engine::RectOf(*other.obj))) << part.name << " over " << other.name;
            }
        }
        const engine::Rect card = engine::RectOf(*parts[0].obj), button = engine::RectOf(controls);
        EXPECT_TRUE(card.Contains(button.min) && card.Contains(button.max))
            << "the Controls button stays on the card";
    }
    eng.SetScreenSize(engine::Vec2(1280, 720));
}

TEST_F(MissionHudTest, TheTargetMarkerKeepsClearOfTheFlightButtons) {
    engine::Engine& eng = game.engine();
    // Flown with the on-screen buttons.
    eng.prefs().SetString(game::keys::VehicleControl, game::keys::ControlButtons);
    game.Load("GamePlay");
    game.RunFor(0.1);
    // The fixture's level belonged to the scene just replaced, so it is looked up again. The
    // fixture's ui is not, and must not be used in this test.
    level = eng.FindObjectOfType<game::LevelManager>()->currlevel;
    ASSERT_NE(level, nullptr);
    const int active = level->activeTaskNo();
    ASSERT_GE(active, 0);
    engine::GameObject* task = level->TaskList[static_cast<size_t>(active)];
    engine::GameObject* marker = eng.Find("TargetMarker");
    ASSERT_NE(marker, nullptr);
    std::vector<engine::Button*> buttons, controls;
    eng.FindObjectsOfType(buttons);
    for (engine::Button* b : buttons)
        for (const char* name : {"SpeedUp", "SpeedDown", "Forward", "Backward", "Left", "Right"})
            if (b->gameObject().name == name) controls.push_back(b);
    // Exactly six guards the checks below: a renamed or missing button would otherwise silently go
    // unchecked.
    ASSERT_EQ(controls.size(), 6u);
    // Round the helicopter, low and high: the marker runs along every edge, into both bottom corners.
    int shown = 0;
    const engine::Vec3 centre = task->transform().position();
    // 36 bearings of 10 degrees at four heights give 144 places on a circle of 80 units. Each is
    // measured from the stored centre, so the moves do not add up.
    for (int k = 0; k < 36; ++k) {
        for (float height : {-60.f, -15.f, 0.f, 40.f}) {
            const float a = glm::radians(10.f * static_cast<float>(k));
            task->transform().SetPosition(centre + engine::Vec3(std::cos(a) * 80, height, std::sin(a) * 80));
            game.RunFor(1.0 / 60);
            if (!marker->activeInHierarchy()) continue;
            ++shown;
            const engine::Rect mark = engine::RectOf(*marker);
            for (const engine::Button* button : controls) {
                const engine::GameObject& obj = button->gameObject();
                if (!obj.activeInHierarchy()) continue;
                EXPECT_FALSE(Overlap(mark, engine::RectOf(obj))) << obj.name << " at " << k << "/" << height;
            }
        }
    }
    // Places where the marker is hidden are skipped, so over 100 of the 144 must have shown it;
    // otherwise the test could pass having compared almost nothing.
    EXPECT_GT(shown, 100);
}

TEST_F(MissionHudTest, NearAZoneTheMarkerSaysWhetherToClimbGoLowerOrHold) {
    engine::Engine& eng = game.engine();
    ASSERT_NE(level, nullptr);
    const int active = level->activeTaskNo();
    ASSERT_GE(active, 0);
    engine::GameObject* task = level->TaskList[static_cast<size_t>(active)];
    std::vector<engine::BoxCollider*> boxes;
    task->GetComponentsInChildren(boxes);
    const engine::BoxCollider* zone = nullptr;
    for (const engine::BoxCollider* b : boxes)
        if (b->isTrigger) zone = b;
    ASSERT_NE(zone, nullptr);
    auto* hint = eng.Find("HeightHint");
    ASSERT_NE(hint, nullptr);
    const engine::Text* text = hint->GetComponent<engine::Text>();
    ASSERT_NE(text, nullptr);
    engine::GameObject* heli = eng.FindWithTag(game::names::tags::Player);
    ASSERT_NE(heli, nullptr);
    auto* flight = eng.FindObjectOfType<game::HelicopterController>();
    ASSERT_NE(flight, nullptr);
    // The helicopter is put at rest in the air and the zone round it, with the power set to settle
    // at a height from the helicopter's (none: too weak to lift it). One frame moves it a few cm.
    const engine::Vec3 offset = zone->transform().TransformPoint(zone->center) - task->transform().position();
    // Takes the box's own height as its world height, which holds only while the zone is not
    // scaled vertically.
    const float half = zone->size.y * 0.5f;
    const float ceiling = flight->EffectiveHeight, gravity = 9.81f;
    const game::HudTexts& words = data.hud;
    constexpr float kNoLift = -1000;
    const struct {
        // Centre of the zone as seen from the helicopter. With y at half + 4 the band starts 4
        // above the helicopter and ends at 2 * half + 4. The last case lies sideways beyond
        // heightRange, where no hint is shown.
        engine::Vec3 zoneFromHeli;
        // Height at which the power would settle, also from the helicopter. For the band starting
        // 4 above, settling at 2 falls short and asks for more climb, 5 lands inside, and 2 * half
        // + 6 passes through the band on the way up, so holding is right for both.
        float settleFromHeli;
        // A reference, yet the last case's empty string stays valid: brace initialisation extends
        // the temporary's life to that of the array.
        const std::string& shown;
    } cases[] = {
        // Below the band: climb until the power carries it in.
        {{0, half + 4, 0}, kNoLift, words.goHigher},
        {{0, half + 4, 0}, 2, words.goHigher},
        {{0, half + 4, 0}, 5, words.holdHere},
        {{0, half + 4, 0}, 2 * half + 6, words.holdHere},
        // Above it: lower until the power lets it sink in.
        {{2, -half - 3, 1}, 0.5f, words.goLower},
        {{2, -half - 3, 1}, -half - 3, words.holdHere},
        {{2, -half - 3, 1}, -2 * half - 5, words.holdHere},
        // In it: hold while the power keeps it there.
        {{1, 0, -1}, 0, words.holdHere},
        {{1, 0, -1}, -half - 1, words.goHigher},
        {{1, 0, -1}, half + 1, words.goLower},
        {{0, -half * 0.5f, 0}, 0, words.holdHere},
        {{words.heightRange + 5, 0, 0}, 0, std::string()},
    };
    const engine::Vec3 onPad = heli->transform().position();
    const float heliY = 20;
    const engine::Vec3 inAir(heli->transform().position().x, heliY, heli->transform().position().z);
    auto* body = heli->GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    for (const auto& c : cases) {
        // Position, speed and ground flag are set anew for each case, because the previous frame
        // let the helicopter drift and a set ground flag would bring in the take-off rule tested
        // further down.
        heli->transform().SetPosition(inAir);
        body->SetVelocity(engine::Vec3(0));
        flight->IsOnGround = false;
        const float settle = heliY + c.settleFromHeli;
        // Lift fades linearly to nothing at the ceiling, so it equals gravity at height h when
        // force * (1 - h / ceiling) = gravity. With a ceiling of 100 and h = 22 that gives 9.81 /
        // 0.78, about 12.58. The settling height must stay below the ceiling, or the division
        // breaks down.
        flight->SetEngineForce(c.settleFromHeli == kNoLift ? 0 : gravity / (1 - settle / ceiling));
        task->transform().SetPosition(inAir + c.zoneFromHeli - offset);
        game.RunFor(1.0 / 60);
        EXPECT_EQ(text->text, c.shown)
            << c.zoneFromHeli.x << "," << c.zoneFromHeli.y << " settling " << c.settleFromHeli;
    }

    // Standing on the ground beside a zone, power that would carry it in moves nothing: take off.
    // Over the zone's footprint the power decides as in the air.
    heli->transform().SetPosition(onPad);
    body->SetVelocity(engine::Vec3(0));
    // Gives physics time to find the ground contact, which the hint depends on.
    game.RunFor(0.1);
    ASSERT_TRUE(flight->IsOnGround);
    for (const auto& [across, shown] : {std::pair{10.f, &words.goHigher}, std::pair{0.f, &words.holdHere}}) {
        // The band's lower edge is 3 m above the pad, and the power is set to settle at its
        // centre, low + half. Only the sideways distance differs between the two cases: at 10 m
        // the helicopter must take off first, at 0 m the same power is enough.
        const float low = onPad.y + 3;
        flight->SetEngineForce(gravity / (1 - (low + half) / ceiling));
        task->transform().SetPosition(onPad + engine::Vec3(across, low + half - onPad.y, 0) - offset);
        game.RunFor(1.0 / 60);
        EXPECT_EQ(text->text, *shown) << "on the ground " << across << " m across";
    }
}

}  // namespace

namespace {

TEST_F(MissionHudTest, UnderATopBannerTheTaskTheClockAndPauseStayInSight) {
    engine::Engine& eng = game.engine();
    // This run has no ad network: the overlay that draws its banners, on a canvas of its own.
    engine::GameObject& host = eng.CreateObject("TestAds");
    host.AddComponent<engine::Canvas>().sortOrder = 100;
    auto& overlay = host.AddComponent<game::TestAdOverlay>();
    engine::GameObject& area = eng.CreateObject("Banners", &host);
    area.AddComponent<engine::RectTransform>().Stretch();
    // The overlay needs its area before the first UpdateBanner, as the strip is drawn there.
    overlay.bannerArea = &area;
    const char* top[] = {"TaskCard", "Countdown", "PauseBtn", "VehiclesBtn"};
    const float canvasTop = engine::RectOf(*eng.Find("GamePlay_Panel")).max.y;
    float restTop[std::size(top)];
    // Resting positions are taken before any banner exists, to compare with after it has gone.
    for (size_t i = 0; i < std::size(top); ++i) restTop[i] = engine::RectOf(*eng.Find(top[i])).max.y;

    overlay.UpdateBanner(7, "unit", engine::ads::AdSize::AnchoredAdaptive, engine::ads::AdPosition::Top,
                         true);
    game.RunFor(1.0 / 60);
    // Read after a frame has run, so that both the strip and the HUD's answer to it are up to
    // date.
    const float banner = game::TestAdOverlay::shownStrips().top;
    ASSERT_GT(banner, 0);
    // Half a unit of slack absorbs rounding: with a panel top at 360 and a strip of 50, upper
    // edges up to 310.5 pass.
    for (size_t i = 0; i < std::size(top); ++i)
        EXPECT_LE(engine::RectOf(*eng.Find(top[i])).max.y, canvasTop - banner + 0.5f) << top[i];

    // The same id with the last argument false takes the banner away. The parts must return
    // exactly to rest, so a shift left behind by each banner would show here.
    overlay.UpdateBanner(7, "unit", engine::ads::AdSize::AnchoredAdaptive, engine::ads::AdPosition::Top,
                         false);
    game.RunFor(1.0 / 60);
    for (size_t i = 0; i < std::size(top); ++i)
        EXPECT_FLOAT_EQ(engine::RectOf(*eng.Find(top[i])).max.y, restTop[i]) << top[i];
}

}  // namespace

namespace {

TEST_F(MissionHudTest, TheTaskTimerKeepsClearOfTheBoardingWordsAndTheTopBar) {
    engine::Engine& eng = game.engine();
    // Panels are measured whether shown or not, so the timer can be held against the boarding
    // words without playing up to the moment when both are on screen.
    engine::GameObject* timer = eng.FindIncludingInactive("TaskTimerPanel");
    ASSERT_NE(timer, nullptr);
    const engine::Rect b = engine::RectOf(*timer);
    for (const char* name : {"TaskDescriptionPanel", "TaskCard", "Countdown", "PauseBtn", "VehiclesBtn"}) {
        engine::GameObject* other = eng.FindIncludingInactive(name);
        ASSERT_NE(other, nullptr) << name;
        const engine::Rect a = engine::RectOf(*other);
        EXPECT_FALSE(a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y)
            << name;
    }
}

}  // namespace
