#include "game/menus/Fades.h"

#include "engine/ui/Graphic.h"

namespace game {

namespace {

float Toward(float from, float to, float maxStep) {
    if (to - from > maxStep) return from + maxStep;
    if (from - to > maxStep) return from - maxStep;
    return to;
}

/// Moves the image's alpha to `target` at `rate` per game second, one step a frame, then switches
/// the fading component off.
engine::Routine FadeTo(engine::Component& fader, float target, float rate) {
    auto* image = fader.gameObject().GetComponent<engine::Image>();
    while (image) {
        if (image->color.a == target) break;
        image->color.a = Toward(image->color.a, target, rate * fader.engine().time().deltaTime);
        co_await engine::NextFrame();
    }
    fader.SetEnabled(false);
}

}  // namespace

void FadeInController::OnEnable() {
    StartRoutine(FadeTo(*this, 1, kRate));
}

void FadeOutController::OnEnable() {
    if (auto* image = gameObject().GetComponent<engine::Image>()) image->color = engine::Color{0, 0, 0, 1};
    StartRoutine(FadeTo(*this, 0, kRate));
}

void FadeInController::Describe(engine::ClassBuilder<FadeInController>&) {}
void FadeOutController::Describe(engine::ClassBuilder<FadeOutController>&) {}

AIRLIFT_REGISTER(FadeInController);
AIRLIFT_REGISTER(FadeOutController);

}  // namespace game
