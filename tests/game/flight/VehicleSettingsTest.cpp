/*
 * Taps a choice button on the control chooser in the mission scene and checks what follows: the
 * stored preferences, the flight component's mode, the on-screen controls shown and the panel
 * closing. Chooser adds a speaker and the panel to the shared scene and records audio, so the
 * click sound can be checked too. A separate test stores the mark of an earlier pick before
 * loading and expects the panel to hide itself.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "game/audio/SoundController.h"
#include "game/flight/VehicleSettings.h"
#include "platform/headless/RecordingAudio.h"
#include "tests/game/flight/FollowTargetCameraScene.h"

namespace {

using flighttest::FollowTargetCameraScene;
using game::ControlMode;
using game::VehicleSettings;

/// The mission scene with the sound controller and the chooser panel; its choice button passes `choice`.
struct Chooser {
    FollowTargetCameraScene scene;
    // Must stay declared after the scene, because members are built in declaration order and this
    // one needs the scene's engine.
    headless::RecordingAudio sound{scene.eng};
    engine::GameObject* panel = nullptr;
    engine::GameObject* choiceButton = nullptr;

    explicit Chooser(const std::string& choice) {
        // The sound controller's run state is static and outlives the engine, so it is reset both
        // here and in the destructor to keep cases apart.
        game::SoundController::ResetRunState();
        scene.eng.audio().SetBackend(&sound);
        scene.Load([&](engine::Scene& s) {
            engine::GameObject& speaker = s.CreateObject("SoundController");
            speaker.AddComponent<engine::AudioSource>();
            engine::AudioClip click;
            // The tests look the sound up in the recorder by this name.
            click.name = "btn_click";
            click.sampleRate = 1000;
            click.samples.assign(100, 100);
            speaker.AddComponent<game::SoundController>().btn_sound_clip =
                engine::AudioClipLibrary::Get().Add(std::move(click));

            panel = &s.CreateObject("ControlSettings", scene.canvas);
            panel->AddComponent<VehicleSettings>();
            choiceButton = &scene.ButtonOn("Choice", {640, 360}, panel);
            // The click is bound by object, component name, method name and argument, so a tap
            // reaches ControlSelection with the choice as a string.
            choiceButton->GetComponent<engine::Button>()->onClick.push_back(
                {panel, "VehicleSettings", "ControlSelection", {engine::Value(choice)}});
        });
        // One frame lets the loaded objects start up, and the mark comes after it so that sounds
        // made while loading do not count as the click.
        scene.Frame();
        sound.Mark();
    }
    ~Chooser() {
        scene.eng.audio().SetBackend(nullptr);  // the recorder goes before the engine
        game::SoundController::ResetRunState();
    }
};

// The stored scheme is listed apart from the choice because the two differ when the choice is not
// recognised.
struct SelectionCase {
    const char* choice;
    const char* stored;
    ControlMode mode;
    bool joystickShown;
};

class ControlSelection : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(ControlSelection, StoresTheSchemeAppliesItAndClosesThePanel) {
    const SelectionCase& c = GetParam();
    Chooser chooser(c.choice);
    FollowTargetCameraScene& scene = chooser.scene;
    ASSERT_TRUE(chooser.panel->activeSelf());
    // Nothing in the setup assigns these two references, so the panel must have found the camera
    // and the flight component by itself.
    EXPECT_EQ(chooser.panel->GetComponent<VehicleSettings>()->vehicleCamera, scene.camera);
    EXPECT_EQ(chooser.panel->GetComponent<VehicleSettings>()->helicontrol, scene.flight);

    scene.Tap(*chooser.choiceButton);
    EXPECT_TRUE(chooser.sound.PlayedSinceMark("btn_click"));
    EXPECT_EQ(scene.eng.prefs().GetString("VehicleControl"), c.stored);
    EXPECT_EQ(scene.eng.prefs().GetInt("ControlSelected"), 1);
    EXPECT_FALSE(chooser.panel->activeSelf());
    EXPECT_EQ(scene.flight->controlMode, c.mode);
    EXPECT_EQ(scene.Named("Joystick").activeSelf(), c.joystickShown);
    EXPECT_EQ(scene.Named("Forward").activeSelf(), c.mode == ControlMode::buttons);
}

// Matching is exact and case-sensitive: "Buttons", "TILT" and the empty string all end as
// joystick, in the stored text as well as in the mode.
INSTANTIATE_TEST_SUITE_P(Choices, ControlSelection,
                         ::testing::Values(SelectionCase{"tilt", "tilt", ControlMode::tilt, false},
                                           SelectionCase{"buttons", "buttons", ControlMode::buttons, false},
                                           SelectionCase{"joystick", "joystick", ControlMode::joystick, true},
                                           SelectionCase{"Buttons", "joystick", ControlMode::joystick, true},
                                           SelectionCase{"TILT", "joystick", ControlMode::joystick, true},
                                           SelectionCase{"", "joystick", ControlMode::joystick, true}));

TEST(VehicleSettings, StaysHiddenOnceASchemeWasPicked) {
    FollowTargetCameraScene scene;
    // Stored before the load, so the panel already finds it when it starts.
    scene.eng.prefs().SetInt("ControlSelected", 1);
    VehicleSettings* settings = nullptr;
    scene.Load([&](engine::Scene& s) {
        settings = &s.CreateObject("ControlSettings", scene.canvas).AddComponent<VehicleSettings>();
    });
    scene.Frame();
    EXPECT_FALSE(settings->gameObject().activeSelf());
    // Hiding must not skip the lookup: the camera reference is filled in even when the panel
    // closes at once.
    EXPECT_EQ(settings->vehicleCamera, scene.camera);
}

}  // namespace
