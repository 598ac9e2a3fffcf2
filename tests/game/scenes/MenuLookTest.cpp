// The menu's skin as a player feels it: a button sinks under the finger and clicks once per press,
// whether its handler plays the button sound or not (quiet when the sound is switched off) and comes back to
// the size the game gave it; prompts grow in when they open; the picked level and the shown helicopter wear a
// frame, one at a time.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/TestAdOverlay.h"
#include "game/scenes/UiMotion.h"
#include "tests/game/menus/MenuFixture.h"

namespace {

class MenuLookTest : public game::test::MenuFixture {
  protected:
    float ScaleOf(const std::string& name) { return Obj(name).transform().localScale().x; }
    int ClicksSince(size_t mark) {
        const auto& played = game.audio().played();
        return static_cast<int>(std::count_if(played.begin() + static_cast<std::ptrdiff_t>(mark),
                                              played.end(),
                                              [](const auto& p) { return p.clip == "ui_click"; }));
    }
    void Down(const std::string& name) { ButtonOf(name).OnPointerDown(engine::PointerEvent{}); }
    void Up(const std::string& name) { ButtonOf(name).OnPointerUp(engine::PointerEvent{}); }
    bool FrameShown(const std::string& item) {
        engine::Transform* frame = Obj(item).transform().Find("PickedFrame");
        return frame && frame->gameObject().activeInHierarchy();
    }
};

TEST_F(MenuLookTest, AButtonSinksWhileHeldClicksOnlyWithTheSoundOnAndComesBackToItsOwnSize) {
    Load("MainMenu");
    Down("HangarBtn");
    EXPECT_FLOAT_EQ(ScaleOf("HangarBtn"), game::PressFeedback::kPressedScale);
    EXPECT_TRUE(Shown("MainScreen")) << "a press alone opens nothing";
    Up("HangarBtn");
    EXPECT_FLOAT_EQ(ScaleOf("HangarBtn"), 1);

    // One click per press: QuitBtn only opens its prompt, QuitNoBtn's and the mode buttons' handlers
    // play the button sound themselves, the level buttons' too.
    for (const char* name : {"QuitBtn", "QuitNoBtn", "PlayBtn", "Mode1Btn", "Level_1", "LevelBackBtn"}) {
        Frames(1);
        const size_t mark = game.audio().played().size();
        Press(name);
        EXPECT_EQ(ClicksSince(mark), 1) << name;
    }
    Press("ModeBackBtn");

    // The sound switch, through the options screen as a player flips it.
    Press("OptionsBtn");
    Frames(1);
    Press("SoundBtn");
    ASSERT_EQ(prefs().GetInt("sound"), 1) << "switched off";
    Press("OptionsBackBtn");
    game.audio().Mark();
    Down("QuitBtn");
    EXPECT_FLOAT_EQ(ScaleOf("QuitBtn"), game::PressFeedback::kPressedScale) << "still sinks";
    Up("QuitBtn");
    Press("QuitBtn");
    Press("QuitNoBtn");
    EXPECT_FALSE(game.audio().PlayedSinceMark("ui_click"));

    // A picked level is drawn larger by the level screen; pressing it again keeps that size.
    Press("PlayBtn");
    Press("Mode1Btn");
    Press("Level_1");
    const float picked = ScaleOf("Level_1");
    ASSERT_GT(picked, 1);
    Down("Level_1");
    EXPECT_FLOAT_EQ(ScaleOf("Level_1"), picked * game::PressFeedback::kPressedScale);
    Up("Level_1");
    EXPECT_FLOAT_EQ(ScaleOf("Level_1"), picked);

    // A button switched off while held (its screen closed under the finger) stands up again.
    Down("LevelBackBtn");
    Obj("LevelSelectionParent").SetActive(false);
    Obj("LevelSelectionParent").SetActive(true);
    EXPECT_FLOAT_EQ(ScaleOf("LevelBackBtn"), 1);
}

TEST_F(MenuLookTest, APromptGrowsInEachTimeItOpens) {
    Load("MainMenu");
    for (int visit = 0; visit < 2; ++visit) {
        Press("QuitBtn");
        Frames(1);
        const float opening = ScaleOf("QuitPanel");
        EXPECT_LT(opening, 1) << visit;
        EXPECT_GE(opening, 0.9f) << visit;
        Seconds(0.3);
        EXPECT_FLOAT_EQ(ScaleOf("QuitPanel"), 1) << visit;
        Press("QuitNoBtn");
        EXPECT_FALSE(Shown("QuitPanel"));
    }
}

TEST_F(MenuLookTest, OnlyThePickedLevelAndTheShownHelicopterWearTheFrame) {
    Load("MainMenu");
    Press("PlayBtn");
    Press("Mode1Btn");
    Frames(1);
    EXPECT_FALSE(FrameShown("Level_1")) << "nothing picked yet";
    Press("Level_1");
    Frames(1);
    EXPECT_TRUE(FrameShown("Level_1"));
    for (int level = 2; level <= 20; ++level)
        EXPECT_FALSE(FrameShown("Level_" + std::to_string(level))) << level;
    Press("LevelBackBtn");
    Seconds(0.5);
    Press("Mode1Btn");
    Frames(1);
    EXPECT_FALSE(FrameShown("Level_1"))
        << "back from the level screen, the pick is gone with its play button";
    Press("LevelBackBtn");
    Seconds(0.5);
    Press("ModeBackBtn");

    Press("HangarBtn");
    Frames(1);
    EXPECT_TRUE(FrameShown("Thumb_0"));
    Press("RightArrow");
    Frames(1);
    EXPECT_TRUE(FrameShown("Thumb_1"));
    EXPECT_FALSE(FrameShown("Thumb_0"));

    // The colour the player gave the helicopter, then another one.
    Frames(1);
    EXPECT_TRUE(FrameShown("Colour_0")) << "the stored colour";
    Press("Colour_2");
    Frames(1);
    EXPECT_TRUE(FrameShown("Colour_2"));
    EXPECT_FALSE(FrameShown("Colour_0"));
    EXPECT_EQ(prefs().GetInt("SelectedVehicleColor"), 2);
}

TEST_F(MenuLookTest, TheRankUpFlourishPlaysOnceTheMenuIsInSight) {
    // Experience enough for the next rank, earned before this visit.
    prefs().SetInt("LevelXps", 100000);
    Load("MainMenu");
    EXPECT_FALSE(Obj("RankUp").activeInHierarchy()) << "not under the loading cover";
    EXPECT_EQ(TextOf("RankNumber"), "1");
    Seconds(0.8);
    EXPECT_FALSE(Shown("LoadingScreen"));
    EXPECT_TRUE(Obj("RankUp").activeInHierarchy());
    Seconds(1.2);
    EXPECT_FALSE(Obj("RankUp").activeInHierarchy());
    EXPECT_EQ(TextOf("RankNumber"), "2");
    EXPECT_EQ(prefs().GetInt("XPLevel"), 2);
}

TEST_F(MenuLookTest, OptionsStandInForTheMainScreenAndBannersKeepBarsAndCardsClear) {
    Load("MainMenu");
    Press("OptionsBtn");
    EXPECT_FALSE(Shown("MainScreen")) << "its title would read through the dim";
    Press("OptionsBackBtn");
    EXPECT_TRUE(Shown("MainScreen"));

    // A banner along the top: the bar slides below it, the main screen and the daily bonus shrink
    // clear of it; all come back when it goes.
    // This run has no ad network: the overlay that draws its banners, on a canvas of its own.
    engine::GameObject& host = eng().CreateObject("TestAds");
    host.AddComponent<engine::Canvas>().sortOrder = 100;
    auto* overlay = &host.AddComponent<game::TestAdOverlay>();
    engine::GameObject& area = eng().CreateObject("Banners", &host);
    area.AddComponent<engine::RectTransform>().Stretch();
    overlay->bannerArea = &area;
    const float canvasTop = engine::RectOf(Obj("MainScreen")).max.y;
    const float barY = Obj("TopBar").GetComponent<engine::RectTransform>()->anchoredPosition.y;
    overlay->UpdateBanner(7, "unit", engine::ads::AdSize::AnchoredAdaptive, engine::ads::AdPosition::Top,
                          true);
    Frames(1);
    const float banner = game::TestAdOverlay::shownStrips().top;
    ASSERT_GT(banner, 0);
    const float clear = canvasTop - banner + 0.5f;
    EXPECT_FLOAT_EQ(Obj("TopBar").GetComponent<engine::RectTransform>()->anchoredPosition.y, barY - banner);
    EXPECT_LE(engine::RectOf(Obj("TopBar")).max.y, clear);
    EXPECT_LE(engine::RectOf(Obj("MainScreen")).max.y, clear);
    const auto* title =
        Obj("MainScreen").transform().Find("Title")->gameObject().GetComponent<engine::Text>();
    EXPECT_EQ(title->color.a, 0) << "the title makes room for the bar";
    Press("DailyBonusBtn");
    Frames(1);
    engine::GameObject& close = Obj("DailyBonus").transform().Find("CloseBtn")->gameObject();
    EXPECT_LE(engine::RectOf(close).max.y, clear) << "the close button stays in reach";
    std::string why;
    ASSERT_TRUE(eng().ui().Click(close, &why)) << why;
    // The mode and level screens: their titles make room for the bar, what is left moves below it.
    for (const char* name : {"ModePanel", "LevelSelectionParent"}) {
        engine::GameObject& screen = Obj(name);
        screen.SetActive(true);
        Frames(1);
        EXPECT_EQ(screen.transform().Find("Title")->gameObject().GetComponent<engine::Text>()->color.a, 0)
            << name;
        EXPECT_LE(engine::RectOf(screen).max.y, clear) << name;
        screen.SetActive(false);
    }

    overlay->UpdateBanner(7, "unit", engine::ads::AdSize::AnchoredAdaptive, engine::ads::AdPosition::Top,
                          false);
    Frames(1);
    EXPECT_FLOAT_EQ(Obj("TopBar").GetComponent<engine::RectTransform>()->anchoredPosition.y, barY);
    EXPECT_FLOAT_EQ(engine::RectOf(Obj("MainScreen")).max.y, canvasTop);
    EXPECT_EQ(title->color.a, 1);
}

}  // namespace
