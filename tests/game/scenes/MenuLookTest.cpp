// The menu's skin as a player feels it: a button sinks under the finger and clicks once per press,
// whether its handler plays the button sound or not (quiet when the sound is switched off) and comes back to
// the size the game gave it; prompts grow in when they open; the picked level and the shown helicopter wear a
// frame, one at a time.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/Pointer.h"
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
}

}  // namespace
