#pragma once
// Static helpers over the preference store: the two cash balances, the sound, music and control
// settings, and the prefixes of the helicopter upgrade keys. Every call reads or writes the store
// of the current engine at once; nothing is cached, so a setting changed anywhere applies to the
// next read.
#include <string>

#include "engine/core/ClassInfo.h"

namespace game {

/// a + b held to the int range instead of wrapping.
int SaturatingAdd(int a, int b);

class Constants {
    AIRLIFT_CLASS(Constants)

  public:
    Constants() = delete;

    /// True when "sound" is 0 (the default).
    static bool isSoundOn();
    /// True when "music" is 0 (the default).
    static bool isMusicOn();
    /// Writes "sound" unchanged: 0 on, 1 off.
    static void setSound(int value);
    /// Writes "music" unchanged: 0 on, 1 off.
    static void setMusic(int value);

    static int GetTotalCash();
    /// Adds amount (which may be negative) to "TotalCash", held to the int range.
    static void SetTotalCash(int amount);
    /// Spends amount from "TotalCash", never below 0.
    static void ConsumeTotalCash(int amount);
    static int GetTotalScore();
    /// Adds amount (which may be negative) to "TotalScore", held to the int range.
    static void SetTotalScore(int amount);
    /// Spends amount from "TotalScore", never below 0.
    static void ConsumeTotalScore(int amount);

    /// "VehicleControl": "tilt" (default), "buttons" or "joystick".
    static std::string GetVehicleControl();
    static void SetVehicleControl(const std::string& value);

    /// Puts the statics back to their values at the start of a run.
    static void ResetRunState();

    /// Set by the options screen the first time it starts in a run.
    static bool firstTime;
    /// Prefixes of the per-helicopter upgrade level keys (see keys::Upgrade).
    static std::string speedUpgradePref;
    static std::string rotateSpeedUpgradePref;
    static std::string heightUpgradePref;

    static void Describe(engine::ClassBuilder<Constants>& c);
};

}  // namespace game
