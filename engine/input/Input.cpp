/*
 * Collects input events as they arrive and turns them into a stable picture once per frame. The
 * setters change only pending state for buttons and the finger list for touches; BeginFrame then
 * latches buttons, computes mouse movement and builds the touch list that readers see. Edges are
 * spread over frames so that a press or release shorter than a frame is still seen. BeginFrame
 * must therefore run once per frame, after that frame's events and before game code reads input.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace engine {

namespace {

// Indexed by the Key value, so the order must follow the enum; the assertion below catches a wrong
// count but not swapped names.
constexpr std::string_view kKeyNames[] = {
    "None",       "A",         "B",          "C",           "D",
    "E",          "F",         "G",          "H",           "I",
    "J",          "K",         "L",          "M",           "N",
    "O",          "P",         "Q",          "R",           "S",
    "T",          "U",         "V",          "W",           "X",
    "Y",          "Z",         "Alpha0",     "Alpha1",      "Alpha2",
    "Alpha3",     "Alpha4",    "Alpha5",     "Alpha6",      "Alpha7",
    "Alpha8",     "Alpha9",    "UpArrow",    "DownArrow",   "LeftArrow",
    "RightArrow", "Space",     "Return",     "Escape",      "Backspace",
    "Tab",        "LeftShift", "RightShift", "LeftControl", "RightControl",
    "LeftAlt",    "RightAlt",  "F1",         "F2",          "F3",
    "F4",         "F5",        "F6",         "F7",          "F8",
    "F9",         "F10",       "F11",        "F12",         "PageUp",
    "PageDown",   "Home",      "End"};
static_assert(std::size(kKeyNames) == static_cast<size_t>(Key::Count));

// Pixels to axis units, as desktop engines scale "Mouse X"/"Mouse Y".
constexpr float kMouseAxisPerPixel = 0.1f;

// Latches one button. Each edge shows for one frame, one edge per frame: a tap inside one frame is
// down this frame and up the next; a release and new press inside one frame is up, then down.
void Latch(bool& held, bool& down, bool& up, bool pendingHeld, uint8_t& presses, uint8_t& releases) {
    down = up = false;
    if (held) {
        // Still down with no release recorded, so there is no edge to show.
        if (!releases && pendingHeld) return;
        up = true;
        held = false;
        releases = 0;
        presses = pendingHeld ? presses : 0;  // pressed again after the release: down next frame
        return;
    }
    if (!presses) return;
    down = held = true;
    presses = 0;
    // For a tap inside one frame, presses and releases are both 1 and pendingHeld is false: this
    // frame shows down, and the release kept here makes the next call show up.
    releases = pendingHeld ? 0 : 1;  // already released again: up next frame
}

}  // namespace

// The match is case-sensitive; an unknown name gives None.
Key KeyFromName(std::string_view name) {
    for (size_t i = 1; i < std::size(kKeyNames); ++i)
        if (kKeyNames[i] == name) return static_cast<Key>(i);
    return Key::None;
}

std::string_view KeyName(Key k) {
    const auto i = static_cast<size_t>(k);
    return i < std::size(kKeyNames) ? kKeyNames[i] : "None";
}

Input::Input() {
    fingers_.reserve(10);
    touches_.reserve(10);
}

bool Input::AxisFromName(std::string_view name, Axis& out) {
    if (name == "Mouse X") return out = Axis::MouseX, true;
    if (name == "Mouse Y") return out = Axis::MouseY, true;
    if (name == "Mouse ScrollWheel") return out = Axis::MouseScrollWheel, true;
    return false;
}

float Input::GetAxis(Axis a) const {
    switch (a) {
        case Axis::MouseX:
            return mouseDelta_.x * kMouseAxisPerPixel;
        case Axis::MouseY:
            return mouseDelta_.y * kMouseAxisPerPixel;
        case Axis::MouseScrollWheel:
            return scroll_;
    }
    return 0;
}

float Input::GetAxis(std::string_view name) const {
    Axis a;
    return AxisFromName(name, a) ? GetAxis(a) : 0.f;
}

// Records only changes, so a repeated down event for a held key adds no second press. The pending
// flags last until BeginFrame consumes them.
void Input::SetKey(Key k, bool down) {
    const size_t i = Index(k);
    if (k == Key::None || i >= held_.size()) return;
    if (down && !pendingHeld_[i]) pendingPress_[i] = 1;
    if (!down && pendingHeld_[i]) pendingRelease_[i] = 1;
    pendingHeld_[i] = down;
}

// An id may return while its earlier touch is still waiting to report Ended; the new touch then
// gets its own entry.
void Input::TouchDown(int id, Vec2 pos) {
    for (auto& f : fingers_)
        if (f.id == id && f.active && !f.upPending) return;  // already down
    fingers_.push_back({id, pos, pos, true, false, true, false});
}

void Input::TouchMove(int id, Vec2 pos) {
    for (auto& f : fingers_)
        if (f.id == id && f.active && !f.upPending) f.pos = pos;
}

// Only marks the finger, so that BeginFrame can still report its last position with the Ended
// phase.
void Input::TouchUp(int id, Vec2 pos) {
    for (auto& f : fingers_)
        if (f.id == id && f.active && !f.upPending) {
            f.pos = pos;
            f.upPending = true;
        }
}

void Input::SetMouseButton(int b, bool down) {
    if (b < 0 || b >= 3) return;
    if (down && !mousePendingHeld_[b]) mousePendingPress_[b] = 1;
    if (!down && mousePendingHeld_[b]) mousePendingRelease_[b] = 1;
    mousePendingHeld_[b] = down;
}

void Input::SetMousePosition(Vec2 pos) {
    // The first known position is also the previous one, so the pointer's arrival does not count
    // as a jump from the origin.
    if (!mousePosKnown_) lastMousePos_ = pos;
    mousePosKnown_ = true;
    mousePos_ = pos;
}

// Goes through the normal setters, so held buttons still show their up edge at the next BeginFrame
// instead of vanishing.
void Input::ReleaseAll() {
    for (size_t i = 0; i < held_.size(); ++i) SetKey(static_cast<Key>(i), false);
    for (int b = 0; b < 3; ++b) SetMouseButton(b, false);
    for (auto& f : fingers_)
        if (f.active) f.upPending = true;
}

// Ended fingers are erased before the list is rebuilt, which gives Ended exactly one frame.
void Input::BeginFrame() {
    for (size_t i = 0; i < held_.size(); ++i)
        Latch(held_[i], down_[i], up_[i], pendingHeld_[i], pendingPress_[i], pendingRelease_[i]);
    for (int b = 0; b < 3; ++b)
        Latch(mouseHeld_[b], mouseDown_[b], mouseUp_[b], mousePendingHeld_[b], mousePendingPress_[b],
              mousePendingRelease_[b]);
    mouseDelta_ = mousePos_ - lastMousePos_;
    lastMousePos_ = mousePos_;
    scroll_ = pendingScroll_;
    pendingScroll_ = 0;

    // Fingers that reported Ended last frame are gone now.
    fingers_.erase(
        std::remove_if(fingers_.begin(), fingers_.end(), [](const Finger& f) { return !f.active; }),
        fingers_.end());
    touches_.clear();
    for (auto& f : fingers_) {
        Touch t;
        t.fingerId = f.id;
        t.position = f.pos;
        t.deltaPosition = f.pos - f.lastPos;
        // Tested before upPending, so a quick tap reports Began now and Ended next frame. Its
        // delta is zero because there is no earlier reported position.
        if (!f.reportedBegan) {
            t.phase = TouchPhase::Began;
            t.deltaPosition = Vec2(0);
            f.reportedBegan = true;
        } else if (f.upPending) {
            t.phase = TouchPhase::Ended;
            f.active = false;
        } else {
            t.phase = t.deltaPosition != Vec2(0) ? TouchPhase::Moved : TouchPhase::Stationary;
        }
        f.downPending = false;
        f.lastPos = f.pos;
        touches_.push_back(t);
    }
}

}  // namespace engine
