#include "game/scenes/UiMotion.h"

#include <algorithm>

#include "engine/tween/Tween.h"
#include "game/audio/SoundController.h"
#include "game/core/UIController.h"
#include "game/menus/ScreenFaderSB.h"
#include "game/menus/VehicleSelection.h"

namespace game {

void PressFeedback::Down() {
    if (held_) return;
    held_ = true;
    engine::Transform& t = transform();
    rest_ = t.localScale();
    t.SetLocalScale(rest_ * kPressedScale);
    if (!sound) return;
    // Looked up per press, not per frame: the controller survives scene loads and may arrive late.
    if (auto* controller = engine().FindObjectOfType<SoundController>()) controller->ButtonSoundPlay();
}

void PressFeedback::Up() {
    if (!held_) return;
    held_ = false;
    transform().SetLocalScale(rest_);
}

void PressFeedback::Describe(engine::ClassBuilder<PressFeedback>& c) {
    c.Field("sound", &PressFeedback::sound).Op("Down", &PressFeedback::Down).Op("Up", &PressFeedback::Up);
}

AIRLIFT_REGISTER(PressFeedback);

void PopIn::OnEnable() {
    t_ = 0;
    transform().SetLocalScale(engine::Vec3(from));
}

void PopIn::Update() {
    if (t_ >= 1) return;
    t_ = std::min(1.f, t_ + engine().time().unscaledDeltaTime / std::max(seconds, 1e-3f));
    const float s = from + (1 - from) * engine::ApplyEase(engine::TweenEase::EaseOut, t_);
    transform().SetLocalScale(engine::Vec3(s));
}

void PopIn::OnDisable() {
    t_ = 1;
    transform().SetLocalScale(engine::Vec3(1));
}

void PopIn::Describe(engine::ClassBuilder<PopIn>& c) {
    c.Field("from", &PopIn::from).Field("seconds", &PopIn::seconds);
}

AIRLIFT_REGISTER(PopIn);

void FadeOnStart::Start() {
    Invoke("Clear", delay);
}

void FadeOnStart::Clear() {
    if (fader) fader->FadeOut();
}

void FadeOnStart::Describe(engine::ClassBuilder<FadeOnStart>& c) {
    c.Field("fader", &FadeOnStart::fader)
        .Field("delay", &FadeOnStart::delay)
        .Op("Clear", &FadeOnStart::Clear);
}

AIRLIFT_REGISTER(FadeOnStart);

void PickMarker::Update() {
    int now = -1;
    if (pick == Pick::Helicopter)
        now = VehicleSelection::Counter;
    else if (shownWhen && shownWhen->activeInHierarchy())
        now = UIController::SelectedLevel - 1;
    if (now == shown_) return;
    shown_ = now;
    for (size_t i = 0; i < frames.size(); ++i)
        if (frames[i]) frames[i]->SetActive(static_cast<int>(i) == now);
}

void PickMarker::Describe(engine::ClassBuilder<PickMarker>& c) {
    c.Field("frames", &PickMarker::frames).Field("shownWhen", &PickMarker::shownWhen);
}

AIRLIFT_REGISTER(PickMarker);

}  // namespace game
