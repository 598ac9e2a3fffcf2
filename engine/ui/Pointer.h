#pragma once
// Pointer events delivered by the UI system to the widget under a touch or the mouse.
#include "engine/core/Math.h"

namespace engine {

struct PointerEvent {
    int pointerId = 0;
    Vec2 position{0};  // canvas reference pixels
    Vec2 delta{0};     // canvas reference pixels since the last event
};

/// Implemented by components that react to the pointer (buttons, the joystick, event triggers).
/// Events go to the first handler found from the hit object up through its parents.
class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    /// Released over the same object it went down on.
    virtual void OnPointerClick(const PointerEvent&) {}
    /// False refuses the pointer (a disabled button still blocks what is under it).
    virtual bool AcceptsPointer() const { return true; }
};

}  // namespace engine
