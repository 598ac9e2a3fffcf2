#pragma once
// The UI skin and layout helpers every screen uses, in canvas reference pixels (1280x720, origin
// bottom-left, scaled by height): rectangles anchored to a point or a side of their parent; rounded
// cards with a drop shadow; titles in the display face and labels in the text face, each shrinking
// to fit its rectangle; rounded caption buttons and round see-through icon buttons; a dimming layer
// for a screen shown over another, and a see-through one for a screen shown inside another; buttons
// that sink and click under the finger and whose press, release and click call handlers by name.
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/scenes/Palette.h"

namespace game::ui {

/// Anchor points of a parent rectangle; a rectangle sits centred on its anchor plus its offset.
struct Anchor {
    engine::Vec2 min, max;
};
inline constexpr Anchor kCentre{{0.5f, 0.5f}, {0.5f, 0.5f}};
inline constexpr Anchor kTop{{0.5f, 1}, {0.5f, 1}};
inline constexpr Anchor kBottom{{0.5f, 0}, {0.5f, 0}};
inline constexpr Anchor kTopLeft{{0, 1}, {0, 1}};
inline constexpr Anchor kTopRight{{1, 1}, {1, 1}};
inline constexpr Anchor kBottomLeft{{0, 0}, {0, 0}};
inline constexpr Anchor kBottomRight{{1, 0}, {1, 0}};
inline constexpr Anchor kLeft{{0, 0.5f}, {0, 0.5f}};
/// Fills the parent; offset and size are ignored.
inline constexpr Anchor kFill{{0, 0}, {1, 1}};

struct Box {
    Anchor anchor = kCentre;
    engine::Vec2 offset{0};
    engine::Vec2 size{100, 100};
};

/// Drop shadow widths of the skin (reference pixels).
inline constexpr float kCardShadow = 18, kButtonShadow = 10;

/// A layout-only rectangle (a group of widgets).
engine::GameObject& Group(engine::Scene& scene, engine::GameObject& parent, std::string name, const Box& box);
/// A plain coloured rectangle (or a sprite, when named).
engine::Image& Panel(engine::Scene& scene, engine::GameObject& parent, std::string name, const Box& box,
                     const engine::Color& color, std::string sprite = {});
/// A rounded card with a drop shadow.
engine::Image& Card(engine::Scene& scene, engine::GameObject& parent, std::string name, const Box& box,
                    const engine::Color& color);
/// A full-screen layer that dims what is under it and takes the pointer, so a screen shown over
/// another reads as on top of it.
engine::Image& Dim(engine::Scene& scene, engine::GameObject& parent, std::string name);
/// A screen shown inside another screen (a chooser over a pause or result screen): it dims its host
/// but lets the pointer through, so the host's own controls stay in reach around the inner card. Its
/// own cards and buttons still take the pointer as usual.
engine::Image& Inset(engine::Scene& scene, engine::GameObject& host, std::string name);
/// Makes the object grow into place whenever it is switched on.
void PopIn(engine::GameObject& obj);
/// A text in the text face.
engine::Text& Label(engine::Scene& scene, engine::GameObject& parent, std::string name, const Box& box,
                    std::string text, int fontSize, const engine::Color& color = {1, 1, 1, 1});
/// A text in the display face (titles, big numbers).
engine::Text& Title(engine::Scene& scene, engine::GameObject& parent, std::string name, const Box& box,
                    std::string text, int fontSize, const engine::Color& color = {1, 1, 1, 1});
/// A rounded button face with a caption in the display face, and a built-in icon left of the caption
/// when one is named.
engine::Button& Button(engine::Scene& scene, engine::GameObject& parent, std::string name, const Box& box,
                       std::string caption, const engine::Color& face, const char* icon = nullptr);
/// A round see-through button showing a built-in icon sprite turned by `turn` degrees (counter-clockwise).
engine::Button& IconButton(engine::Scene& scene, engine::GameObject& parent, std::string name, const Box& box,
                           const char* icon, float turn = 0,
                           const engine::Color& face = palette::ControlFace);
/// A built-in icon sprite (see engine/render/BuiltinSprites.h) that ignores the pointer.
engine::Image& Icon(engine::Scene& scene, engine::GameObject& parent, std::string name, const Box& box,
                    const char* icon, const engine::Color& color = {1, 1, 1, 1}, float turn = 0);
/// A hidden accent frame round its parent (the picked item of a row; see PickMarker).
engine::GameObject& PickFrame(engine::Scene& scene, engine::GameObject& parent);
/// An amount with a coin in front of it: returns the amount's text.
engine::Text& CoinAmount(engine::Scene& scene, engine::GameObject& parent, std::string name, const Box& box,
                         std::string amount, int fontSize, const engine::Color& color = {1, 1, 1, 1});
struct FillBar {
    engine::GameObject* track = nullptr;
    engine::Image* fill = nullptr;
};
/// A fill bar: a dark track with a filled image on top, empty.
FillBar Bar(engine::Scene& scene, engine::GameObject& parent, std::string name, const Box& box,
            const engine::Color& fill);

/// Gives a hand-made button the skin's press feedback (the kit's buttons have it already).
void Feel(engine::Button& button);
/// Clicking calls component.op on target.
void OnClick(engine::Button& button, engine::GameObject& target, std::string component, std::string op,
             std::vector<engine::Value> args = {});
/// Pressing calls component.down and releasing calls component.up on target (held buttons).
void OnHold(engine::Button& button, engine::GameObject& target, const std::string& component,
            std::string down, std::string up);

}  // namespace game::ui
