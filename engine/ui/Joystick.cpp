/*
 * Turns the drag of one captured pointer into a thumb offset: a press claims the stick, the stored
 * id filters later drags and the release, and Track and Centre write the offset and move the thumb
 * together.
 */
#include "engine/ui/Joystick.h"

#include "engine/core/Engine.h"

namespace engine {

Joystick* Joystick::Instance = nullptr;

void Joystick::Start() {
    if (!Instance) Instance = this;
}

void Joystick::OnDisable() {
    // Also lets go of the pointer, so a drag still under way has no effect until a new press.
    Centre();
}

void Joystick::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void Joystick::OnPointerDown(const PointerEvent& e) {
    // The first pointer keeps the stick; -1 means free.
    if (pointer_ >= 0) return;
    pointer_ = e.pointerId;
    Track(e.position);
}

void Joystick::OnDrag(const PointerEvent& e) {
    if (e.pointerId == pointer_) Track(e.position);
}

void Joystick::OnPointerUp(const PointerEvent& e) {
    if (e.pointerId == pointer_) Centre();
    OnReleased();
}

void Joystick::Track(Vec2 canvasPoint) {
    Vec2 d = canvasPoint - RectOf(gameObject()).center();
    if (!horizontal) d.x = 0;
    if (!vertical) d.y = 0;
    const float len = glm::length(d);
    // Scaling both axes together keeps the direction: with radius 100, (120, 160) has length 200
    // and becomes (60, 80).
    if (len > radius && len > 0) d *= radius / len;
    offset_ = Vec2(static_cast<float>(RoundHalfEven(d.x)), static_cast<float>(RoundHalfEven(d.y)));
    if (thumb)
        if (auto* rt = thumb->GetComponent<RectTransform>()) rt->anchoredPosition = offset_;
}

void Joystick::Centre() {
    pointer_ = -1;
    offset_ = Vec2(0);
    if (thumb)
        if (auto* rt = thumb->GetComponent<RectTransform>()) rt->anchoredPosition = Vec2(0);
}

void Joystick::Describe(ClassBuilder<Joystick>& c) {
    c.Field("radius", &Joystick::radius)
        .Field("horizontal", &Joystick::horizontal)
        .Field("vertical", &Joystick::vertical)
        .Field("thumb", &Joystick::thumb);
}

AIRLIFT_REGISTER(Joystick);

}  // namespace engine
