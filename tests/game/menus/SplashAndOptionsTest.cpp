// The first scene's timings and first-run shortcut, the loading bar, the fades, the options panel
// and the quit prompt, on the real scenes.
#include <gtest/gtest.h>

#include "game/core/Constants.h"
#include "game/core/UIController.h"
#include "game/menus/Fades.h"
#include "game/menus/Loading_.h"
#include "game/menus/OptionsUIController.h"
#include "game/menus/Prompts.h"
#include "game/scenes/MenuSprites.h"
#include "tests/game/menus/MenuFixture.h"

namespace {

using game::UIController;
namespace sprites = game::sprites;

class SplashTest : public game::test::MenuFixture {
  protected:
    /// Seconds of game time from the splash's start until the menu is the scene.
    double SecondsToMenu() {
        Load("Splash");
        // Load has already run the first frame, so the count includes it.
        double t = kFrame;
        // The 30 s cap ends the loop if the menu never comes.
        while (eng().activeScene().name() == "Splash" && t < 30) {
            Frames(1);
            t += kFrame;
        }
        return t;
    }
};

TEST_F(SplashTest, TheStartPopUpShowsFiveSecondsOnTheFirstLaunchOnly) {
    Load("Splash");
    // The pop-up is due at 6 s: it is absent at 5.9 and up at 6.1. Five seconds later, at 11 s,
    // the scene changes, so the next checks fall at 10.9 and 11.2.
    Seconds(5.9);
    EXPECT_FALSE(Shown("StartPopUp"));
    Seconds(0.2);
    EXPECT_TRUE(Shown("StartPopUp"));
    Seconds(4.8);
    EXPECT_EQ(eng().activeScene().name(), "Splash");
    // The preference is still unset while the pop-up shows; it is written by the time the menu is
    // reached, and that stored 1 is what shortens the next launch.
    EXPECT_EQ(prefs().GetInt("StartPopUp"), 0);
    Seconds(0.3);
    EXPECT_EQ(eng().activeScene().name(), "MainMenu");
    EXPECT_EQ(prefs().GetInt("StartPopUp"), 1);
    // The next launch goes to the menu after 1 + 3 + 2 s.
    EXPECT_NEAR(SecondsToMenu(), 6.0, 2 * kFrame);
}

TEST_F(SplashTest, TheLogoFadesAndScalesOnItsTimetable) {
    Load("Splash");
    auto* fadeOut = Obj("FadeOut").GetComponent<game::FadeOutController>();
    auto* fadeIn = Obj("FadeIn").GetComponent<game::FadeInController>();
    Seconds(0.9);
    EXPECT_FALSE(fadeOut->enabled());
    Seconds(0.2);
    EXPECT_TRUE(fadeOut->enabled());
    EXPECT_LT(Obj("Logo").transform().localScale().x, 1.f);
    // 0.5 alpha per second: clear 2 s after it starts.
    Seconds(1.8);
    EXPECT_GT(Obj("FadeOut").GetComponent<engine::Image>()->color.a, 0.f);
    Seconds(0.3);
    // Exact equality holds because the fade ends on 0 itself, with no overshoot.
    EXPECT_EQ(Obj("FadeOut").GetComponent<engine::Image>()->color.a, 0.f);
    EXPECT_FALSE(fadeOut->enabled());
    Seconds(1.0);  // 4.1 s: the fade to dark has started, at 1.5 alpha per second
    EXPECT_TRUE(fadeIn->enabled());
    // A full fade at 1.5 per second takes about 0.67 s, so 0.7 s brings it to the end.
    Seconds(0.7);
    EXPECT_EQ(Obj("FadeIn").GetComponent<engine::Image>()->color.a, 1.f);
    EXPECT_FALSE(fadeIn->enabled());
}

TEST_F(SplashTest, TheFirstTapFliesModeOneLevelOneAndLaterRunsGoToTheMenuOnce) {
    // Values other than 1 are set first, so that reading 1 later proves the tap wrote them.
    UIController::SelectedMissionMode = 3;
    UIController::SelectedLevel = 9;
    Load("Splash");
    Press("TapToStart");
    // A second tap before any frame runs must not disturb the start already under way.
    Press("TapToStart");
    EXPECT_EQ(TextOf("LoadingText"), "Loading...");
    EXPECT_EQ(prefs().GetString("FirstTime"), "true");
    EXPECT_EQ(UIController::SelectedMissionMode, 1);
    EXPECT_EQ(UIController::SelectedLevel, 1);
    EXPECT_TRUE(services.neverSleeps());
    Frames(1);
    EXPECT_EQ(eng().activeScene().name(), "GamePlay");

    // The store is kept from the first visit, so FirstTime is already "true" and the tap leads to
    // the menu, leaving the selected level alone.
    Load("Splash");
    UIController::SelectedLevel = 7;
    Press("TapToStart");
    Frames(1);
    EXPECT_EQ(eng().activeScene().name(), "MainMenu");
    EXPECT_EQ(UIController::SelectedLevel, 7);
}

TEST(LoadingTest, TheBarFillsAHundredthPerFrameAndTheMissionLoadsAfterPointNineSeconds) {
    app::HeadlessGame game;
    engine::Engine& eng = game.engine();
    engine::RunState::ResetAll();
    // Set after ResetAll, which puts run-wide statics back to their start values.
    UIController::SelectedLevel = 12;
    game.Load("MainMenu");
    // The panel is built by hand and its fields are wired before the first frame, because that
    // frame starts the component, which writes the level text and hides the bar.
    engine::GameObject& obj = eng.CreateObject("LoadingPanel");
    auto& loading = obj.AddComponent<game::Loading_>();
    loading.ProgressBarPanel = &eng.CreateObject("Panel", &obj);
    loading.ProgressBarSlider =
        &eng.CreateObject("Slider", loading.ProgressBarPanel).AddComponent<engine::Image>();
    loading.ProgressBarSlider->fillAmount = 0;
    loading.continueBtn = &eng.CreateObject("Continue", &obj);
    loading.levelNo = &eng.CreateObject("LevelNo", &obj).AddComponent<engine::Text>();
    eng.RunFrame(1.0 / 60);
    EXPECT_EQ(loading.levelNo->text, "level # 12");
    EXPECT_FALSE(loading.ProgressBarPanel->activeSelf());
    loading.ContinueBtnClicked();
    EXPECT_FALSE(loading.continueBtn->activeSelf());
    for (int i = 0; i < 10; ++i) eng.RunFrame(1.0 / 30);  // the frame rate does not matter
    EXPECT_NEAR(loading.ProgressBarSlider->fillAmount, 0.10f, 1e-4f);
    // With the ten before, 26 frames of 1/30 s make 0.87 s, just short of the 0.9 s delay; two
    // more give 0.93 s and the mission scene.
    for (int i = 0; i < 16; ++i) eng.RunFrame(1.0 / 30);
    EXPECT_EQ(eng.activeScene().name(), "MainMenu") << "0.87 s";
    eng.RunFrame(1.0 / 30);
    eng.RunFrame(1.0 / 30);
    EXPECT_EQ(eng.activeScene().name(), "GamePlay");
}

class OptionsTest : public game::test::MenuFixture {
  protected:
    game::OptionsUIController& Open() {
        Load("MainMenu");
        Press("OptionsBtn");
        // The extra frame lets the options panel start before a test reads the store or the
        // images.
        Frames(1);
        return Get<game::OptionsUIController>();
    }
};

TEST_F(OptionsTest, TheFirstOpeningInARunSetsJoystickOnceAndSwitchesShowTheStore) {
    // A stored choice is there first, to show that the opening overwrites it.
    prefs().SetString("VehicleControl", "tilt");
    auto& options = Open();
    EXPECT_EQ(prefs().GetString("VehicleControl"), "joystick");
    EXPECT_TRUE(game::Constants::firstTime);
    // The default of -1 tells a missing key from a stored 0; 0 is the on state for music and
    // sound.
    EXPECT_EQ(prefs().GetInt("music", -1), 0) << "written when absent";
    EXPECT_EQ(prefs().GetInt("sound", -1), 0);
    EXPECT_EQ(options.music_Img->sprite, sprites::kSwitchOn);
    EXPECT_EQ(options.tilt_Img->sprite, sprites::kCheckOff);
    // The joystick setting ticks the button image, not the tilt one.
    EXPECT_EQ(options.button_Img->sprite, sprites::kCheckOn);

    Press("TiltCheck");
    EXPECT_EQ(prefs().GetString("VehicleControl"), "tilt");
    EXPECT_EQ(options.tilt_Img->sprite, sprites::kCheckOn);
    Press("OptionsBackBtn");
    EXPECT_EQ(services.unloads(), 1);
    Press("OptionsBtn");
    Frames(1);
    EXPECT_EQ(prefs().GetString("VehicleControl"), "tilt") << "once per run";

    // The next run: joystick again on the first opening.
    engine::RunState::ResetAll();
    Open();
    EXPECT_EQ(prefs().GetString("VehicleControl"), "joystick");
}

TEST_F(OptionsTest, MusicAndSoundToggleBetweenOnAndOff) {
    // With 1 stored for sound and nothing for music, which opens as 0, the loop below toggles one
    // switch from each state.
    prefs().SetInt("sound", 1);
    auto& options = Open();
    EXPECT_EQ(options.sound_Img->sprite, sprites::kSwitchOff);
    const struct {
        const char* button;
        const char* key;
        engine::Image* image;
    } switches[] = {{"MusicBtn", "music", options.music_Img}, {"SoundBtn", "sound", options.sound_Img}};
    for (const auto& s : switches) {
        SCOPED_TRACE(s.button);
        const int start = prefs().GetInt(s.key);
        Press(s.button);
        EXPECT_EQ(prefs().GetInt(s.key), 1 - start);
        // A start of 1 is off, so the first press gives 0 and the on sprite; a start of 0 goes the
        // other way.
        EXPECT_EQ(s.image->sprite, start ? sprites::kSwitchOn : sprites::kSwitchOff);
        Press(s.button);
        EXPECT_EQ(prefs().GetInt(s.key), start);
    }
    Press("ButtonsCheck");
    EXPECT_EQ(prefs().GetString("VehicleControl"), "buttons");
}

TEST_F(OptionsTest, QuitNoFreesAssetsAndClosesYesQuits) {
    Load("MainMenu");
    Press("QuitBtn");
    Press("QuitNoBtn");
    EXPECT_FALSE(Shown("QuitPanel"));
    EXPECT_EQ(services.unloads(), 1);
    EXPECT_FALSE(eng().quitRequested());
    Press("QuitBtn");
    Press("QuitYesBtn");
    EXPECT_TRUE(eng().quitRequested());
}

TEST_F(OptionsTest, APopUpShowsItsTextsAndRemovesItselfAndRateUsLetsTimeRun) {
    Load("MainMenu");
    engine::GameObject& obj = eng().CreateObject("PopUp");
    auto& popup = obj.AddComponent<game::PopUp>();
    popup.title_txt = &eng().CreateObject("T", &obj).AddComponent<engine::Text>();
    popup.msg_txt = &eng().CreateObject("M", &obj).AddComponent<engine::Text>();
    popup.btn_txt = &eng().CreateObject("B", &obj).AddComponent<engine::Text>();
    popup.InitPopUp("Title", "Message", "OK", "ignored");
    EXPECT_EQ(popup.title_txt->text, "Title");
    EXPECT_EQ(popup.msg_txt->text, "Message");
    EXPECT_EQ(popup.btn_txt->text, "OK");
    popup.BackBtn();
    Frames(1);
    EXPECT_EQ(eng().Find("PopUp"), nullptr);

    eng().time().timeScale = 0;
    engine::GameObject& rate = eng().CreateObject("RateUs");
    // The object is off while the component is added, so switching it on is what sets the time
    // scale back to 1; no frame is run for it.
    rate.SetActive(false);
    rate.AddComponent<game::ShowRateUs>();
    rate.SetActive(true);
    EXPECT_EQ(eng().time().timeScale, 1.f);
}

}  // namespace
