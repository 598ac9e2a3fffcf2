#pragma once
// Sprites every UI can count on, drawn in code: "UISprite", a white rounded rectangle with a
// nine-slice border for panels and buttons, and "Knob", a white disc for thumbs and dots. Both are
// white so an Image's colour tints them.
namespace engine {

/// Adds the built-in sprites to the TextureLibrary (once; later calls do nothing).
void RegisterBuiltinSprites();

}  // namespace engine
