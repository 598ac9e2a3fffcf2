#pragma once
// The colours of the mission scene's looks, so a kind of object looks the same wherever it stands.
#include "engine/core/Math.h"

namespace game::palette {

using engine::Color;

// Ground and props.
inline constexpr Color Trunk{0.36f, 0.25f, 0.15f, 1};
inline constexpr Color Concrete{0.55f, 0.56f, 0.56f, 1};
inline constexpr Color Asphalt{0.18f, 0.19f, 0.2f, 1};
inline constexpr Color Marking{0.95f, 0.95f, 0.9f, 1};
inline constexpr Color Crate{0.55f, 0.42f, 0.22f, 1};
inline constexpr Color FuelTank{0.7f, 0.2f, 0.15f, 1};
inline constexpr Color Water{0.3f, 0.6f, 0.9f, 0.45f};

// Zones and markers: bright and unlit, so they read from the air.
inline constexpr Color ZoneYellow{1, 0.82f, 0.1f, 1};
inline constexpr Color ZoneYellowGlass{1, 0.82f, 0.1f, 0.25f};
inline constexpr Color PointerGreen{0.2f, 1, 0.35f, 1};
inline constexpr Color StarGold{1, 0.85f, 0.2f, 1};
inline constexpr Color Gate{1, 0.5f, 0.1f, 1};
inline constexpr Color Destination{0.15f, 0.9f, 0.3f, 1};
inline constexpr Color DestinationGlass{0.15f, 0.9f, 0.3f, 0.25f};
inline constexpr Color BoardingBlue{0.2f, 0.6f, 1, 1};

// Hurdles.
inline constexpr Color Tower{0.45f, 0.45f, 0.5f, 1};
inline constexpr Color Wall{0.8f, 0.2f, 0.15f, 1};
inline constexpr Color Fence{1, 0.9f, 0.1f, 0.35f};
inline constexpr Color FencePost{0.25f, 0.25f, 0.25f, 1};

// People and vehicles.
inline constexpr Color Uniform{0.33f, 0.38f, 0.2f, 1};
inline constexpr Color Skin{0.85f, 0.66f, 0.5f, 1};
inline constexpr Color Tyre{0.08f, 0.08f, 0.08f, 1};
inline constexpr Color CarGlass{0.25f, 0.35f, 0.45f, 1};
inline constexpr Color Rotor{0.15f, 0.15f, 0.15f, 1};

// HUD and screens: dark slate cards, an orange accent, light text.
inline constexpr Color Panel{0.05f, 0.08f, 0.1f, 0.75f};
inline constexpr Color Card{0.1f, 0.13f, 0.17f, 1};
inline constexpr Color CardLight{0.17f, 0.21f, 0.27f, 1};
/// The layer under a screen shown over another.
inline constexpr Color Scrim{0, 0, 0, 0.6f};
/// Under a menu screen: dark enough that the main screen's own title and buttons do not read through.
inline constexpr Color ScreenDim{0.03f, 0.05f, 0.08f, 0.88f};
/// Over the bright showroom sky behind the main screen, so its title and buttons stand out.
inline constexpr Color ShowroomShade{0.02f, 0.05f, 0.1f, 0.38f};
/// Behind the pause screen, where the switched-off camera leaves no view: a deep slate tint and the
/// soft light in its middle.
inline constexpr Color PauseBackdrop{0.09f, 0.13f, 0.19f, 1};
inline constexpr Color PauseGlow{0.25f, 0.36f, 0.5f, 0.55f};
inline constexpr Color ButtonPrimary{1, 0.6f, 0.1f, 1};
inline constexpr Color ButtonSecondary{0.27f, 0.33f, 0.42f, 1};
/// On-screen flight controls: see-through so the targets show behind them.
inline constexpr Color ControlFace{0.05f, 0.08f, 0.1f, 0.38f};
inline constexpr Color ControlIcon{1, 1, 1, 0.9f};
inline constexpr Color TextMuted{0.72f, 0.77f, 0.84f, 1};
inline constexpr Color PanelSolid{0.08f, 0.11f, 0.14f, 0.95f};
inline constexpr Color ButtonFace{0.9f, 0.9f, 0.9f, 0.85f};
inline constexpr Color Accent{1, 0.75f, 0.1f, 1};
inline constexpr Color TextLight{1, 1, 1, 1};
inline constexpr Color Danger{0.85f, 0.15f, 0.1f, 1};
inline constexpr Color Black{0, 0, 0, 1};

}  // namespace game::palette
