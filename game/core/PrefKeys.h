#pragma once
// Every key of the preference store, spelled once. Composite keys are a prefix followed by decimal
// indexes (never negative), built by the helpers below; the spellings, typos included, are what
// existing saves hold, so they must not be "fixed".
#include <string>
#include <string_view>

namespace game::keys {

// Balances and settings.
inline constexpr std::string_view TotalScore = "TotalScore";
inline constexpr std::string_view TotalCash = "TotalCash";
inline constexpr std::string_view Sound = "sound";
inline constexpr std::string_view Music = "music";
inline constexpr std::string_view VehicleControl = "VehicleControl";
inline constexpr std::string_view ControlSelected = "ControlSelected";
inline constexpr std::string_view ControlsPopUpOnceShow = "ControlsPopUpOnceShow";

// Hangar.
inline constexpr std::string_view SelectedVehicle = "SelectedVehicle";
inline constexpr std::string_view SelectedVehicleColor = "SelectedVehicleColor";
inline constexpr std::string_view VehiclePrefix = "Vehicle_";
inline constexpr std::string_view SpeedUpgradePrefix = "SpeeedUpgrade";
inline constexpr std::string_view RotateSpeedUpgradePrefix = "RotateSpeedUpgrade";
inline constexpr std::string_view HeightUpgradePrefix = "heightUpgrade";

// Levels and rank.
inline constexpr std::string_view MissionModePrefix = "MissionMode_";
inline constexpr std::string_view MissionModeStarsPrefix = "MissionModeStars_";
inline constexpr std::string_view LevelXps = "LevelXps";
inline constexpr std::string_view XPLevel = "XPLevel";
inline constexpr std::string_view LuckyLevelStatusPrefix = "luckyLevelStatus";

// Rewards.
inline constexpr std::string_view HasLogin = "HasLogin";
inline constexpr std::string_view LoginDayTime = "LoginDayTime";
inline constexpr std::string_view CurrentGiftCollected = "CurrentGiftCollected";
inline constexpr std::string_view RewardTimer = "RewardTimer";
inline constexpr std::string_view LastGameTime = "LastGameTime";

// Splash, menu and mission flags.
inline constexpr std::string_view FirstTime = "FirstTime";
inline constexpr std::string_view StartPopUp = "StartPopUp";
inline constexpr std::string_view VideoPlayCounter = "VideoPlayCounter";
inline constexpr std::string_view IsPlayerDieOnce = "isPlayerDieOnce";
inline constexpr std::string_view RateUsClicked = "RateUsClicked";
inline constexpr std::string_view NowDate = "NowDate";

// Stored values with a meaning beyond the number.
inline constexpr std::string_view ControlTilt = "tilt";
inline constexpr std::string_view ControlButtons = "buttons";
inline constexpr std::string_view ControlJoystick = "joystick";
/// "VehicleControl" when absent.
inline constexpr std::string_view DefaultVehicleControl = ControlTilt;
/// "XPLevel" when absent: every player starts at rank 1.
inline constexpr int DefaultXPLevel = 1;
/// Written for presence-only string keys ("FirstTime", "RateUsClicked").
inline constexpr std::string_view True = "true";

/// prefix + index, for example ("Vehicle_", 3) -> "Vehicle_3".
std::string Composite(std::string_view prefix, int index);
/// prefix + first + "_" + second, for example ("MissionModeStars_", 2, 7) -> "MissionModeStars_2_7".
std::string Composite(std::string_view prefix, int first, int second);

/// "Vehicle_" + helicopter index: 1 when the helicopter may be flown.
std::string Vehicle(int helicopter);
/// Upgrade level key of a helicopter: one of the `Constants` upgrade prefixes + the index.
std::string Upgrade(std::string_view prefix, int helicopter);
/// "MissionMode_" + mode: the number of unlocked levels.
std::string MissionMode(int mode);
/// "MissionModeStars_" + mode + "_" + level: stars earned on the level.
std::string MissionModeStars(int mode, int level);
/// "luckyLevelStatus" + position in the lucky-level list: 1 once claimed.
std::string LuckyLevelStatus(int position);

}  // namespace game::keys
