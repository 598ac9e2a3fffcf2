/*
 * Checks that the back buttons of the two popups end the mission and restore what the popup held
 * up. One popup is part of the HUD and is reached through it, the other is created during the test
 * and removes itself. Time is frozen before the second kind is pressed, so its restart can be
 * seen.
 */
#include "game/mission/CrashPopUP.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "game/mission/GenericPopUp_.h"
#include "tests/game/mission/MissionFixture.h"

namespace {

using namespace game;
using game::test::MissionFixture;

class CrashPopUPTest : public MissionFixture {};

TEST_F(CrashPopUPTest, BackEndsTheMissionAndBringsTheSoundBack) {
    Load();
    hud->WatchVideoPopUpShow();
    // The fixture builds the popup off and the button on, so both checks see a real change.
    EXPECT_TRUE(hud->crashPopUp->activeSelf());
    EXPECT_FALSE(hud->vehiclesBtn->activeSelf());
    player().SoundRemoveDelay();
    auto* popup = hud->crashPopUp->GetComponent<CrashPopUP>();
    popup->MsgChange("Crashed!");
    popup->BackBtn();
    EXPECT_TRUE(hud->gameOver->activeSelf());
    EXPECT_FALSE(hud->crashPopUp->activeSelf());
    EXPECT_EQ(eng.audio().volume(), 1.f);
    EXPECT_FALSE(eng.audio().paused());
}

TEST_F(CrashPopUPTest, TheGenericPopupsBackButtonEndsTheMissionAndGoes) {
    Load();
    engine::GameObject& obj = eng.CreateObject("Message");
    auto& popup = obj.AddComponent<GenericPopUp_>();
    popup.title = &obj.AddComponent<engine::Text>();
    popup.InitPopUp("Title", "Body", "OK");
    EXPECT_EQ(popup.title->text, "Title");
    Frames(1);
    eng.time().timeScale = 0;
    popup.BackButtonCLicked();
    EXPECT_EQ(eng.time().timeScale, 1.f);
    Frames(1);
    EXPECT_TRUE(hud->gameOver->activeSelf()) << "game over with no delay";
    // The search covers inactive objects, so a popup that was merely hidden would still fail here.
    EXPECT_EQ(eng.FindIncludingInactive("Message"), nullptr);
}

TEST_F(CrashPopUPTest, TheGenericPopupsBackButtonGoesAndLetsTimeRunWithoutAHud) {
    Load();
    // The frame that follows carries out the destruction, and hud must not be used after it. The
    // popup also has no title here, which its back button does not need.
    eng.Destroy(&hud->gameObject());
    Frames(1);
    engine::GameObject& obj = eng.CreateObject("Message");
    auto& popup = obj.AddComponent<GenericPopUp_>();
    Frames(1);
    eng.time().timeScale = 0;
    popup.BackButtonCLicked();
    Frames(1);
    EXPECT_EQ(eng.time().timeScale, 1.f);
    EXPECT_EQ(eng.FindIncludingInactive("Message"), nullptr);
    EXPECT_FALSE(UIManager::gameComplete);
}

}  // namespace
