#pragma once
// The options panel's switch and check-box pictures, drawn in code: a lit and an unlit switch, a
// ticked and an empty box.
namespace game::sprites {

inline constexpr const char* kSwitchOn = "SwitchOn";
inline constexpr const char* kSwitchOff = "SwitchOff";
inline constexpr const char* kCheckOn = "CheckOn";
inline constexpr const char* kCheckOff = "CheckOff";

/// Adds them to the texture library (once; later calls do nothing).
void RegisterMenuSprites();

}  // namespace game::sprites
