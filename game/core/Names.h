#pragma once
// The scene vocabulary, spelled once: scene names, tags and object names that the scene builders, the
// components, the autopilot and the apps must agree on. A rename here is a rename everywhere; a
// spelling that drifts no longer builds. The texts are what the data files and driver scripts use,
// so they must not be "fixed". Every constant is a string literal: data() is a terminated C string.
#include <array>
#include <string>
#include <string_view>

namespace game::names {

namespace scenes {
inline constexpr std::string_view Splash = "Splash";
inline constexpr std::string_view MainMenu = "MainMenu";
inline constexpr std::string_view GamePlay = "GamePlay";
inline constexpr std::string_view Demo = "Demo";
}  // namespace scenes

/// Tags the contact handling and the autopilot recognise objects by.
namespace tags {
/// The flown helicopter, which traffic and soldiers react to.
inline constexpr std::string_view Player = "Player";
/// The task object the HUD arrow points at.
inline constexpr std::string_view TargetTask = "TargetTask";
inline constexpr std::string_view FinalDestination = "FinalDestination";
inline constexpr std::string_view Hurdles = "Hurdles";
inline constexpr std::string_view GreenPointer = "GreenPointer";
inline constexpr std::string_view Star = "Star";
inline constexpr std::string_view TrafficVehicle = "TrafficVehicle";
/// The soldiers' boarding zone; it is also that zone's object name.
inline constexpr std::string_view RingTask = "RingTask";
}  // namespace tags

/// Object names of the task zones; levels.json names its task kinds by them.
namespace zones {
inline constexpr std::string_view YellowRing_Paint = "YellowRing_Paint";
inline constexpr std::string_view RingTask = tags::RingTask;
inline constexpr std::string_view YellowRing_Lifter = "YellowRing_Lifter";
inline constexpr std::string_view YellowRing_Oil = "YellowRing_Oil";
inline constexpr std::string_view YellowRing_Washing = "YellowRing_Washing";
inline constexpr std::string_view Circle = "Circle";
inline constexpr std::array<std::string_view, 6> All{YellowRing_Paint, RingTask,           YellowRing_Lifter,
                                                     YellowRing_Oil,   YellowRing_Washing, Circle};
}  // namespace zones

/// Shots of the opening cut-scene; hud.json keys its captions by them.
namespace shots {
inline constexpr std::string_view Camera_Start = "Camera_Start";
inline constexpr std::string_view Camera0 = "Camera0";
inline constexpr std::string_view Camera2 = "Camera2";
inline constexpr std::string_view Camera3 = "Camera3";
inline constexpr std::string_view cameralast = "cameralast";
inline constexpr std::array<std::string_view, 5> All{Camera_Start, Camera0, Camera2, Camera3, cameralast};
}  // namespace shots

/// Panels and other objects found by name.
namespace objects {
/// The on-screen joystick of the joystick scheme.
inline constexpr std::string_view Joystick = "Joystick";
/// The take-off hint card and its text.
inline constexpr std::string_view StepOne = "StepOne";
inline constexpr std::string_view StepOneText = "StepOneText";
/// The desk keys' legend on the mission HUD; hidden until a keyboard front end fills it.
inline constexpr std::string_view KeyLegend = "KeyLegend";
inline constexpr std::string_view DailyBonus = "DailyBonus";
/// Sub-panels of the free-cash popup.
inline constexpr std::string_view MainPanel = "MainPanel";
inline constexpr std::string_view TimerRewardPanel_No_Timer = "TimerRewardPanel_No_Timer";
inline constexpr std::string_view TimerRewardPanel_timer_running = "TimerRewardPanel_timer_running";
inline constexpr std::string_view VideoCashPanel = "VideoCashPanel";
inline constexpr std::string_view TapjoyPanel = "TapjoyPanel";
/// The mission scene's ambient sound, silenced when the mission ends.
inline constexpr std::string_view Sounds = "Sounds";
/// The mission's main camera; the cut-scene's end switches on its sound.
inline constexpr std::string_view Camera = "Camera";
/// The object the autopilot's pilot lives on.
inline constexpr std::string_view Autopilot = "Autopilot";
}  // namespace objects

/// Buttons pressed by name: by the autopilot, the desk keys, the tour and driver scripts.
namespace buttons {
// Flight controls of the buttons scheme.
inline constexpr std::string_view SpeedUp = "SpeedUp";
inline constexpr std::string_view SpeedDown = "SpeedDown";
inline constexpr std::string_view Forward = "Forward";
inline constexpr std::string_view Backward = "Backward";
inline constexpr std::string_view Left = "Left";
inline constexpr std::string_view Right = "Right";
// Mission HUD and result screens.
inline constexpr std::string_view PauseBtn = "PauseBtn";
inline constexpr std::string_view ResumeBtn = "ResumeBtn";
inline constexpr std::string_view ReplayBtn = "ReplayBtn";
inline constexpr std::string_view HomeBtn = "HomeBtn";
inline constexpr std::string_view NextBtn = "NextBtn";
inline constexpr std::string_view SkipBtn = "SkipBtn";
inline constexpr std::string_view CloseBtn = "CloseBtn";
inline constexpr std::string_view BackBtn = "BackBtn";
/// Opens the control chooser; its choices are ChoicePrefix + the stored scheme text.
inline constexpr std::string_view ControlsBtn = "ControlsBtn";
inline constexpr std::string_view ChoicePrefix = "Choice_";
// Splash and menu.
inline constexpr std::string_view TapToStart = "TapToStart";
inline constexpr std::string_view PlayLevelBtn = "PlayLevelBtn";
inline constexpr std::string_view HangarBtn = "HangarBtn";
inline constexpr std::string_view FreeCashBtn = "FreeCashBtn";
inline constexpr std::string_view CollectBtn = "CollectBtn";
// Hangar.
inline constexpr std::string_view BuyBtn = "BuyBtn";
inline constexpr std::string_view SuccessOkBtn = "SuccessOkBtn";
inline constexpr std::string_view UpgradeOkBtn = "UpgradeOkBtn";
inline constexpr std::string_view ContinueBtn = "ContinueBtn";

/// "Mode1Btn" .. "Mode3Btn": the mission-mode choices.
inline std::string ModeButton(int mode) {
    return "Mode" + std::to_string(mode) + "Btn";
}
/// "Level_1" .. "Level_20": the level-selection grid.
inline std::string LevelButton(int level) {
    return "Level_" + std::to_string(level);
}
/// The hangar's upgrade tracks (speed, rotate speed, height), named as their labels read.
inline constexpr std::array<std::string_view, 3> UpgradeTracks{"Speed", "Rotate", "Height"};
/// "SpeedPlus", "RotatePlus", "HeightPlus": a track's step-up button.
inline std::string PlusButton(std::string_view track) {
    return std::string(track) + "Plus";
}
/// "Thumb_0" ..: the hangar's helicopter thumbnails, by helicopter index.
inline std::string ThumbButton(int helicopter) {
    return "Thumb_" + std::to_string(helicopter);
}
}  // namespace buttons

}  // namespace game::names
