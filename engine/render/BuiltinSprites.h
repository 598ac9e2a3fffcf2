#pragma once
// Sprites every UI can count on, drawn in code and white so an Image's colour tints them: "UISprite",
// a rounded rectangle with a nine-slice border for panels and buttons; "UIShadow", its soft shadow;
// "UIOutline", its outline (same border);
// "Knob", a disc; "UIRing", a circle outline; and icons ("IconArrow", "IconPointer", "IconClimb",
// "IconDescend", "IconPause", "IconSliders", "IconClose", "IconStar", "IconPlay", "IconBack", "IconLock",
// "IconVideo", "IconCoin", "IconGear", "IconHome", "IconCheck", "IconReplay"), 64 px, pointing up where
// they point.
namespace engine {

/// Adds the built-in sprites to the TextureLibrary (once; later calls do nothing).
void RegisterBuiltinSprites();

}  // namespace engine
