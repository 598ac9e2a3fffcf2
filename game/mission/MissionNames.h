#pragma once
// Scene names and tags of the mission's objects: the level builder gives them, the mission and the
// autopilot look for them.

namespace game {

/// Scene names and tags of the mission's objects.
namespace names {
inline constexpr const char* kTargetTask = "TargetTask";
inline constexpr const char* kFinalDestination = "FinalDestination";
inline constexpr const char* kHurdles = "Hurdles";
inline constexpr const char* kGreenPointer = "GreenPointer";
inline constexpr const char* kStar = "Star";
inline constexpr const char* kTrafficVehicle = "TrafficVehicle";
}  // namespace names

}  // namespace game
