#include "game/scenes/HudBuilder.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/OffscreenIndicator.h"
#include "game/flight/FlightJoystick.h"
#include "game/scenes/Palette.h"
#include "game/scenes/UiKit.h"

namespace game {

using engine::Vec2;
using ui::Box;

namespace {

constexpr const char* kRig = "FollowTargetCamera";
constexpr const char* kScreen = "BaseUI";
constexpr Vec2 kControlButton{110, 110};
constexpr Vec2 kScreenButton{220, 70};
/// The fader draws over everything, the HUD included.
constexpr int kFaderOrder = 100;

engine::GameObject& Hidden(engine::GameObject& obj) {
    obj.SetActive(false);
    return obj;
}

/// A full-screen dimmed panel with a title, switched off.
engine::GameObject& Screen(engine::Scene& scene, engine::GameObject& canvas, const char* name,
                           const char* title) {
    engine::GameObject& screen =
        ui::Panel(scene, canvas, name, Box{ui::kFill}, palette::PanelSolid).gameObject();
    ui::Label(scene, screen, "Title", Box{ui::kTop, {0, -90}, {900, 90}}, title, 56, palette::Accent);
    return Hidden(screen);
}

engine::GameObject& ScreenButton(engine::Scene& scene, engine::GameObject& screen, const char* name, float x,
                                 float y, const char* caption, const char* component, const char* op) {
    engine::Button& b = ui::Button(scene, screen, name, Box{ui::kBottom, {x, y}, kScreenButton}, caption,
                                   palette::ButtonFace);
    ui::OnClick(b, screen, component, op);
    return b.gameObject();
}

engine::GameObject& HoldButton(engine::Scene& scene, engine::GameObject& parent, engine::GameObject& rig,
                               const char* name, const ui::Anchor& anchor, Vec2 at, const char* caption,
                               const char* down, const char* up) {
    engine::Button& b =
        ui::Button(scene, parent, name, Box{anchor, at, kControlButton}, caption, palette::ButtonFace);
    ui::OnHold(b, rig, kRig, down, up);
    return b.gameObject();
}

void TopBar(engine::Scene& scene, Hud& hud) {
    engine::GameObject& panel = *hud.playPanel;
    hud.timeText = &ui::Label(scene, panel, "TimeText", Box{ui::kTop, {0, -40}, {360, 60}}, "Time Left:", 40);
    hud.taskCountText =
        &ui::Label(scene, panel, "TaskCount", Box{ui::kTopLeft, {170, -40}, {300, 50}}, "Tasks", 30);
    engine::Button& pause = ui::Button(scene, panel, "PauseBtn", Box{ui::kTopRight, {-60, -60}, {90, 90}},
                                       "II", palette::ButtonFace);
    ui::OnClick(pause, *hud.canvas, "UIManager", "GamePause");
    hud.pauseButton = &pause.gameObject();
    hud.vehiclesButton = &ui::Button(scene, panel, "VehiclesBtn", Box{ui::kTopRight, {-170, -60}, {110, 90}},
                                     "Controls", palette::ButtonFace)
                              .gameObject();
}

void TaskPanels(engine::Scene& scene, Hud& hud) {
    engine::GameObject& panel = *hud.playPanel;
    engine::GameObject& timer =
        ui::Panel(scene, panel, "TaskTimerPanel", Box{ui::kTop, {0, -115}, {420, 70}}, palette::Panel)
            .gameObject();
    hud.taskTimerText =
        &ui::Label(scene, timer, "TaskTimerText", Box{ui::kFill}, "Hold position", 32, palette::Accent);
    hud.taskTimerPanel = &Hidden(timer);

    engine::GameObject& description = ui::Panel(scene, panel, "TaskDescriptionPanel",
                                                Box{ui::kLeft, {260, 120}, {480, 200}}, palette::Panel)
                                          .gameObject();
    hud.taskMessage = &ui::Label(scene, description, "Message", Box{ui::kFill}, "", 24);
    auto& slide = description.AddComponent<engine::TweenPosition>();
    slide.from = engine::Vec3(-260, 120, 0);
    slide.to = engine::Vec3(260, 120, 0);
    slide.duration = 0.5f;
    // The HUD switches the slide on when it shows the panel.
    slide.SetEnabled(false);
    hud.taskDescriptionSlide = &slide;
    hud.taskDescriptionPanel = &Hidden(description);

    const ui::FillBar progress =
        ui::Bar(scene, panel, "ProgressBar", Box{ui::kTop, {0, -190}, {520, 34}}, palette::Destination);
    hud.progressBar = &Hidden(*progress.track);
    hud.progressFill = progress.fill;
    const ui::FillBar parking =
        ui::Bar(scene, panel, "ParkingBar", Box{ui::kBottom, {0, 190}, {520, 34}}, palette::ZoneYellow);
    hud.parkingBar = &Hidden(*parking.track);
    hud.parkingFill = parking.fill;

    engine::Image& crashed =
        ui::Panel(scene, panel, "CrashedImg", Box{ui::kFill}, engine::Color{0.6f, 0, 0, 0.35f});
    crashed.raycastTarget = false;
    ui::Label(scene, crashed.gameObject(), "Text", Box{ui::kCentre, {0, 120}, {700, 120}}, "CRASHED", 84,
              palette::TextLight);
    hud.crashed = &Hidden(crashed.gameObject());

    hud.stepHint =
        &Hidden(ui::Panel(scene, panel, "StepHint", Box{ui::kCentre, {0, -160}, {600, 80}}, palette::Panel)
                    .gameObject());
    ui::Label(scene, *hud.stepHint, "Text", Box{ui::kFill},
              "Wait for the soldiers, then fly to the green zone", 24);
}

void Controls(engine::Scene& scene, engine::GameObject& rig, Hud& hud) {
    engine::GameObject& controls = ui::Group(scene, *hud.playPanel, "VehicleControls", Box{ui::kFill});
    hud.controls = &controls;
    HoldButton(scene, controls, rig, "SpeedUp", ui::kBottomLeft, {110, 260}, "UP", "speedup_pointerdown",
               "speedup_pointerup");
    HoldButton(scene, controls, rig, "SpeedDown", ui::kBottomLeft, {110, 110}, "DOWN",
               "speeddown_pointerdown", "speeddown_pointerup");
    hud.forward = &HoldButton(scene, controls, rig, "Forward", ui::kBottomRight, {-200, 260}, "FWD",
                              "Forward_move_pointerdown", "Forward_move_pointerdoUp");
    hud.backward = &HoldButton(scene, controls, rig, "Backward", ui::kBottomRight, {-200, 110}, "BACK",
                               "Backward_move_pointerdown", "Backward_move_pointerdoUp");
    hud.left = &HoldButton(scene, controls, rig, "Left", ui::kBottomRight, {-330, 185}, "<",
                           "Left_move_pointerdown", "Left_move_pointerdoUp");
    hud.right = &HoldButton(scene, controls, rig, "Right", ui::kBottomRight, {-70, 185}, ">",
                            "Right_move_pointerdown", "Right_move_pointerdoUp");
    engine::Image& pad =
        ui::Panel(scene, controls, "Joystick", Box{ui::kBottomRight, {-200, 185}, {260, 260}},
                  engine::Color{1, 1, 1, 0.25f});
    auto& stick = pad.gameObject().AddComponent<FlightJoystick>();
    stick.thumb = &ui::Panel(scene, pad.gameObject(), "Thumb", Box{ui::kCentre, {0, 0}, {100, 100}},
                             palette::ButtonFace)
                       .gameObject();
    hud.joystick = &pad.gameObject();

    engine::GameObject& tutorial = ui::Group(scene, *hud.playPanel, "Tutorial", Box{ui::kFill});
    hud.stepOne = &Hidden(ui::Label(scene, tutorial, "StepOne", Box{ui::kBottomLeft, {330, 260}, {360, 60}},
                                    "Hold UP to take off", 28, palette::Accent)
                              .gameObject());
    hud.stepTwo = &Hidden(ui::Label(scene, tutorial, "StepTwo", Box{ui::kBottomRight, {-420, 330}, {460, 60}},
                                    "Steer with the arrows", 28, palette::Accent)
                              .gameObject());
    hud.tutorial = &Hidden(tutorial);
}

/// A screen's "Controls" button and the control chooser it shows, drawn over the screen. The chooser
/// waits switched on inside its screen: its component hides it when it first starts if a scheme is
/// already chosen. It leaves the bottom row free, so the screen's own buttons (Resume, Replay, Home)
/// stay in reach under it.
engine::GameObject& ControlSettings(engine::Scene& scene, engine::GameObject& screen) {
    engine::Button& open =
        ui::Button(scene, screen, "ControlsBtn", Box{ui::kTopRight, {-140, -170}, kScreenButton}, "Controls",
                   palette::ButtonFace);
    ui::OnClick(open, screen, kScreen, "VehicleSettingsClicked");
    engine::GameObject& chooser = ui::Panel(scene, screen, "ControlSettings",
                                            Box{ui::kCentre, {0, 60}, {1100, 480}}, palette::PanelSolid)
                                      .gameObject();
    ui::Label(scene, chooser, "Title", Box{ui::kTop, {0, -90}, {900, 90}}, "Choose your controls", 56,
              palette::Accent);
    const char* schemes[] = {"tilt", "buttons", "joystick"};
    for (int i = 0; i < 3; ++i) {
        engine::Button& choice =
            ui::Button(scene, chooser, std::string("Choice_") + schemes[i],
                       Box{ui::kCentre, {(static_cast<float>(i) - 1) * 300, 0}, {260, 120}}, schemes[i],
                       palette::ButtonFace);
        ui::OnClick(choice, chooser, "VehicleSettings", "ControlSelection",
                    {engine::Value(std::string(schemes[i]))});
    }
    return chooser;
}

void CrashPopUp(engine::Scene& scene, Hud& hud) {
    engine::GameObject& popup =
        ui::Panel(scene, *hud.canvas, "CrashPopUp", Box{ui::kCentre, {0, 0}, {640, 360}}, palette::PanelSolid)
            .gameObject();
    hud.crashMessage =
        &ui::Label(scene, popup, "Msg", Box{ui::kTop, {0, -90}, {580, 120}}, "You hit a hurdle!", 34);
    engine::Button& back = ui::Button(scene, popup, "BackBtn", Box{ui::kBottom, {-150, 70}, kScreenButton},
                                      "Give up", palette::ButtonFace);
    ui::OnClick(back, popup, "CrashPopUP", "BackBtn");
    engine::Button& video =
        ui::Button(scene, popup, "WatchVideoBtn", Box{ui::kBottom, {150, 70}, kScreenButton}, "Continue",
                   palette::Accent);
    ui::OnClick(video, popup, "CrashPopUP", "WatchVideoToContinue");
    hud.crashPopUp = &Hidden(popup);
}

void ResultScreens(engine::Scene& scene, Hud& hud) {
    hud.gameOver = &Screen(scene, *hud.canvas, "GameOver", "Mission failed");
    ScreenButton(scene, *hud.gameOver, "ReplayBtn", -130, 110, "Replay", kScreen, "Replay");
    ScreenButton(scene, *hud.gameOver, "HomeBtn", 130, 110, "Home", kScreen, "Home");
    hud.gameOverControlSettings = &ControlSettings(scene, *hud.gameOver);

    engine::GameObject& complete = Screen(scene, *hud.canvas, "LevelComplete", "Mission complete");
    hud.levelComplete = &complete;
    const char* rows[] = {"Level bonus", "Star bonus", "Ring bonus", "Total"};
    engine::Text** amounts[] = {&hud.levelBonus, &hud.starBonus, &hud.ringBonus, &hud.totalBonus};
    for (int i = 0; i < 4; ++i) {
        const float y = 120 - 60 * static_cast<float>(i);
        ui::Label(scene, complete, std::string(rows[i]) + "_lbl", Box{ui::kCentre, {-160, y}, {320, 50}},
                  rows[i], 34);
        *amounts[i] = &ui::Label(scene, complete, std::string(rows[i]) + "_amount",
                                 Box{ui::kCentre, {160, y}, {240, 50}}, "0", 34, palette::Accent);
    }
    ScreenButton(scene, complete, "HomeBtn", -380, 110, "Home", kScreen, "Home");
    ScreenButton(scene, complete, "ReplayBtn", -130, 110, "Replay", kScreen, "Replay");
    ScreenButton(scene, complete, "NextBtn", 130, 110, "Next", "LevelCompleteUI", "NextPressed");
    hud.doubleReward = &ScreenButton(scene, complete, "DoubleRewardBtn", 380, 110, "x2 Reward",
                                     "LevelCompleteUI", "GetDoubleReward");
    hud.noVideoLabel = &Hidden(ui::Label(scene, complete, "NoVideoLabel",
                                         Box{ui::kBottom, {0, 200}, {600, 50}}, "No video available", 30)
                                   .gameObject());
    hud.levelCompleteControlSettings = &ControlSettings(scene, complete);

    hud.pause = &Screen(scene, *hud.canvas, "Pause", "Paused");
    ScreenButton(scene, *hud.pause, "ResumeBtn", -260, 110, "Resume", kScreen, "Resume");
    ScreenButton(scene, *hud.pause, "ReplayBtn", 0, 110, "Replay", kScreen, "Replay");
    ScreenButton(scene, *hud.pause, "HomeBtn", 260, 110, "Home", kScreen, "Home");
    hud.controlSettings = &ControlSettings(scene, *hud.pause);

    hud.loadingScreen = &Screen(scene, *hud.canvas, "LoadingScreen", "Loading...");
}

/// A message popup kept switched off as a template; scene wiring copies it under the HUD.
void GenericPopUp(engine::Scene& scene, Hud& hud) {
    engine::GameObject& popup = ui::Panel(scene, *hud.canvas, "GenericPopUp",
                                          Box{ui::kCentre, {0, 0}, {640, 360}}, palette::PanelSolid)
                                    .gameObject();
    hud.popUpTitle =
        &ui::Label(scene, popup, "Title", Box{ui::kTop, {0, -50}, {580, 60}}, "", 40, palette::Accent);
    hud.popUpMessage = &ui::Label(scene, popup, "Msg", Box{ui::kCentre, {0, 10}, {580, 140}}, "", 28);
    engine::Button& ok =
        ui::Button(scene, popup, "Btn", Box{ui::kBottom, {150, 70}, kScreenButton}, "", palette::Accent);
    ui::OnClick(ok, popup, "GenericPopUp_", "ButtonCLicked");
    hud.popUpButtonText = ok.gameObject().transform().GetChild(0).gameObject().GetComponent<engine::Text>();
    engine::Button& back = ui::Button(scene, popup, "BackBtn", Box{ui::kBottom, {-150, 70}, kScreenButton},
                                      "Back", palette::ButtonFace);
    ui::OnClick(back, popup, "GenericPopUp_", "BackButtonCLicked");
    hud.popUpBack = &back.gameObject();
    hud.genericPopUp = &Hidden(popup);
}

void CutSceneOverlay(engine::Scene& scene, Hud& hud) {
    engine::GameObject& overlay = ui::Group(scene, *hud.canvas, "Animation_Panel", Box{ui::kFill});
    const engine::Color bars = palette::Black;
    auto& top = ui::Panel(scene, overlay, "LetterboxTop", Box{ui::kTop, {0, -45}, {4000, 90}}, bars);
    auto& bottom = ui::Panel(scene, overlay, "LetterboxBottom", Box{ui::kBottom, {0, 45}, {4000, 90}}, bars);
    top.raycastTarget = bottom.raycastTarget = false;
    engine::Button& skip = ui::Button(scene, overlay, "SkipBtn", Box{ui::kBottomRight, {-130, 45}, {200, 64}},
                                      "Skip", palette::ButtonFace);
    ui::OnClick(skip, *hud.canvas, "Task_1", "Skip_Button");
    hud.skipButton = &skip.gameObject();
    hud.animationPanel = &Hidden(overlay);
}

void Fader(engine::Scene& scene, Hud& hud) {
    engine::GameObject& canvas = scene.CreateObject("FaderCanvas");
    canvas.AddComponent<engine::Canvas>().sortOrder = kFaderOrder;
    engine::Image& fader = ui::Panel(scene, canvas, "Fader", Box{ui::kFill}, engine::Color{0, 0, 0, 0});
    fader.raycastTarget = false;
    hud.fader = &fader;
}

}  // namespace

Hud BuildHud(engine::Scene& scene, engine::GameObject& rig) {
    Hud hud;
    hud.canvas = &scene.CreateObject("HUD");
    hud.canvas->AddComponent<engine::Canvas>();
    hud.playPanel = &ui::Group(scene, *hud.canvas, "GamePlay_Panel", Box{ui::kFill});
    hud.indicators = &ui::Group(scene, *hud.playPanel, "OffscreenIndicators", Box{ui::kFill});
    hud.indicators->AddComponent<engine::OffscreenIndicator>();
    // Later siblings draw on top and take the pointer first: the play panel lies under every screen.
    TopBar(scene, hud);
    TaskPanels(scene, hud);
    Controls(scene, rig, hud);
    CrashPopUp(scene, hud);
    ResultScreens(scene, hud);
    // The play panel's "Controls" pauses and opens the pause screen's chooser over it.
    engine::Button& controls = *hud.vehiclesButton->GetComponent<engine::Button>();
    ui::OnClick(controls, *hud.canvas, "UIManager", "GamePause");
    ui::OnClick(controls, *hud.pause, kScreen, "VehicleSettingsClicked");
    GenericPopUp(scene, hud);
    CutSceneOverlay(scene, hud);
    Fader(scene, hud);
    // The cut-scene's script shows the play panel when the player takes control.
    hud.playPanel->SetActive(false);
    return hud;
}

}  // namespace game
