#include "apps/common/KeyboardButtons.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/core/Names.h"

namespace app {

using engine::Key;
using engine::Vec2;
namespace buttons = game::names::buttons;

namespace {

/// The pointer id the keys drive the joystick with; fingers and the mouse use small ids.
constexpr int kKeysPointer = 1000;

}  // namespace

KeyboardButtons::KeyboardButtons(bool legend)
    : map_{{Key::Space, buttons::SpeedUp, {0, 0}},       {Key::C, buttons::SpeedDown, {0, 0}},
           {Key::LeftShift, buttons::SpeedDown, {0, 0}}, {Key::W, buttons::Forward, {0, 1}},
           {Key::UpArrow, buttons::Forward, {0, 1}},     {Key::S, buttons::Backward, {0, -1}},
           {Key::DownArrow, buttons::Backward, {0, -1}}, {Key::A, buttons::Left, {-1, 0}},
           {Key::LeftArrow, buttons::Left, {-1, 0}},     {Key::D, buttons::Right, {1, 0}},
           {Key::RightArrow, buttons::Right, {1, 0}}},
      legend_(legend) {}

void KeyboardButtons::InputReady(engine::Engine& engine) {
    const engine::Input& in = engine.input();
    if (in.GetKeyDown(Key::P) || in.GetKeyDown(Key::Escape)) TogglePause(engine);
    bool steered = false;
    for (const Mapping& m : map_) {
        // Names are looked up only when a key changes, never on a quiet frame.
        const bool down = in.GetKeyDown(m.key);
        if (!down && !in.GetKeyUp(m.key)) continue;
        if (m.thumb != Vec2(0)) steered = true;
        engine::GameObject* button = engine.Find(m.button);
        if (!button) continue;  // not in a mission, or the layout hides it
        if (down)
            engine.ui().Press(*button);
        else
            engine.ui().Release(*button);
    }
    if (steered) PushThumb(engine);
}

// The pause button while flying, the pause screen's resume button while paused; elsewhere nothing.
void KeyboardButtons::TogglePause(engine::Engine& engine) {
    for (std::string_view name : {buttons::PauseBtn, buttons::ResumeBtn}) {
        engine::GameObject* button = engine.Find(name);
        if (button && engine.ui().Click(*button)) return;
    }
}

// The thumb goes to the edge in the direction of the held keys, back to the centre when none is held.
void KeyboardButtons::PushThumb(engine::Engine& engine) {
    engine::GameObject* pad =
        engine.Find(game::names::objects::Joystick);  // only while the joystick is shown
    auto* stick = pad ? pad->GetComponent<engine::Joystick>() : nullptr;
    if (!stick) {
        thumbHeld_ = false;
        return;
    }
    Vec2 direction(0);
    for (const Mapping& m : map_)
        if (engine.input().GetKey(m.key)) direction += m.thumb;
    const Vec2 centre = engine::RectOf(*pad).center();
    if (direction == Vec2(0)) {
        if (thumbHeld_) stick->OnPointerUp({kKeysPointer, centre, Vec2(0)});
        thumbHeld_ = false;
        return;
    }
    const engine::PointerEvent e{kKeysPointer, centre + glm::normalize(direction) * stick->radius, Vec2(0)};
    if (thumbHeld_ && stick->held()) {
        stick->OnDrag(e);
    } else if (!stick->held()) {  // a finger on the joystick keeps it
        stick->OnPointerDown(e);
        thumbHeld_ = true;
    }
}

void KeyboardButtons::SceneLoaded(engine::Engine& engine, engine::Scene&) {
    thumbHeld_ = false;
    engine::GameObject* hint = engine.FindIncludingInactive(game::names::objects::StepOneText);
    if (auto* text = hint ? hint->GetComponent<engine::Text>() : nullptr) text->text = kTakeOffHint;
    if (!legend_) return;
    engine::GameObject* legend = engine.FindIncludingInactive(game::names::objects::KeyLegend);
    engine::Transform* line = legend ? legend->transform().Find("Text") : nullptr;
    if (auto* text = line ? line->gameObject().GetComponent<engine::Text>() : nullptr) {
        text->text = kKeyLegend;
        legend->SetActive(true);
    }
}

}  // namespace app
