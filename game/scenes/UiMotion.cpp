/*
 * Small interface behaviours that scale buttons and panels, time a fade or a wake-up, and switch
 * marks, icons and layout to follow game state. PressFeedback carries state from Down to Clicked,
 * so the press has to come before the click. The marker, lock and banner behaviours look at their
 * source every frame but touch the scene only when it differs from what they last applied. What is
 * shrunk or shifted goes back to full or recorded size when the object is switched off.
 */
#include "game/scenes/UiMotion.h"

#include <algorithm>

#include "engine/store/PreferenceStore.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "game/ads/TestAdOverlay.h"
#include "game/audio/SoundController.h"
#include "game/core/PrefKeys.h"
#include "game/core/UIController.h"
#include "game/menus/ScreenFaderSB.h"
#include "game/menus/VehicleSelection.h"

namespace game {

void PressFeedback::Down() {
    // A second press without a release would record the shrunken scale as the rest scale, and the
    // button would stay small.
    if (held_) return;
    held_ = true;
    engine::Transform& t = transform();
    rest_ = t.localScale();
    t.SetLocalScale(rest_ * kPressedScale);
    // At -1 Clicked stays silent, which covers both a muted button and a press that found no
    // controller.
    soundsAtPress_ = -1;
    if (!sound) return;
    // Looked up per press, not per frame: the controller survives scene loads and may arrive late.
    const auto* controller = engine().FindObjectOfType<SoundController>();
    if (!controller) return;
    soundsAtPress_ = controller->buttonSoundCount();
    ClickLast();
}

void PressFeedback::Clicked() {
    const int atPress = soundsAtPress_;
    soundsAtPress_ = -1;
    if (!sound || atPress < 0) return;
    // Most handlers play the button sound themselves; the skin clicks only for those that stay quiet.
    auto* controller = engine().FindObjectOfType<SoundController>();
    // An unchanged count means no handler played the sound: 7 at the press and 7 now clicks here,
    // while 8 stays quiet.
    if (controller && controller->buttonSoundCount() == atPress) controller->ButtonSoundPlay();
}

// Clicked compares counts, so it has to run after the other handlers. The order is fixed at each
// press, before the click, because handlers may have been added since the last one.
void PressFeedback::ClickLast() {
    auto* button = gameObject().GetComponent<engine::Button>();
    if (!button) return;
    std::vector<engine::Binding>& clicks = button->onClick;
    const auto mine = [this](const engine::Binding& b) {
        return b.target == &gameObject() && b.component == "PressFeedback" && b.operation == "Clicked";
    };
    if (clicks.empty() || mine(clicks.back())) return;
    const auto it = std::find_if(clicks.begin(), clicks.end(), mine);
    if (it == clicks.end()) return;
    // Moved out first, since the erase destroys the element and invalidates the iterator.
    engine::Binding binding = std::move(*it);
    clicks.erase(it);
    clicks.push_back(std::move(binding));
}

// Also runs on disable, so a button hidden while held returns to its rest scale; without a press
// it does nothing.
void PressFeedback::Up() {
    if (!held_) return;
    held_ = false;
    transform().SetLocalScale(rest_);
}

void PressFeedback::Describe(engine::ClassBuilder<PressFeedback>& c) {
    c.Field("sound", &PressFeedback::sound)
        .Op("Down", &PressFeedback::Down)
        .Op("Up", &PressFeedback::Up)
        .Op("Clicked", &PressFeedback::Clicked);
}

AIRLIFT_REGISTER(PressFeedback);

void PopIn::OnEnable() {
    t_ = 0;
    transform().SetLocalScale(engine::Vec3(from));
}

void PopIn::Update() {
    if (t_ >= 1) return;
    // The floor on seconds avoids a division by zero, so a zero duration simply finishes at once.
    t_ = std::min(1.f, t_ + engine().time().unscaledDeltaTime / std::max(seconds, 1e-3f));
    const float s = from + (1 - from) * engine::ApplyEase(engine::TweenEase::EaseOut, t_);
    transform().SetLocalScale(engine::Vec3(s));
}

// Ends the growth at full size, so a panel hidden halfway is not left small. The scale is set to 1
// outright, whatever it was before.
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

void PickMarker::OnEnable() {
    // Differs from -1, the value for no pick, so the first Update hides the frames even when
    // nothing is picked.
    shown_ = -2;
    // The stored colour, read once per showing; clicks keep it current from there.
    if (pick == Pick::Colour) picked_ = engine().prefs().GetInt(keys::SelectedVehicleColor);
}

void PickMarker::Update() {
    int now = -1;
    if (pick == Pick::Colour)
        now = picked_;
    else if (pick == Pick::Helicopter)
        now = VehicleSelection::Counter;
    else if (shownWhen && shownWhen->activeInHierarchy())
        now = UIController::SelectedLevel - 1;
    if (now == shown_) return;
    shown_ = now;
    for (size_t i = 0; i < frames.size(); ++i)
        if (frames[i]) frames[i]->SetActive(static_cast<int>(i) == now);
}

void PickMarker::Describe(engine::ClassBuilder<PickMarker>& c) {
    c.Field("frames", &PickMarker::frames)
        .Field("shownWhen", &PickMarker::shownWhen)
        .Op("Picked", &PickMarker::Picked);
}

AIRLIFT_REGISTER(PickMarker);

void LockLook::LateUpdate() {
    // Without a locker the control counts as open.
    const int locked = locker && locker->enabled() ? 1 : 0;
    if (locked == shown_) return;
    shown_ = locked;
    if (lockIcon) lockIcon->SetActive(locked == 1);
    if (openIcon) openIcon->SetActive(locked == 0);
}

void LockLook::Describe(engine::ClassBuilder<LockLook>& c) {
    c.Field("locker", &LockLook::locker)
        .Field("lockIcon", &LockLook::lockIcon)
        .Field("openIcon", &LockLook::openIcon);
}

AIRLIFT_REGISTER(LockLook);

void WakeAfter::Start() {
    Invoke("Wake", delay);
}

void WakeAfter::Wake() {
    if (target) target->SetActive(true);
}

void WakeAfter::Describe(engine::ClassBuilder<WakeAfter>& c) {
    c.Field("target", &WakeAfter::target).Field("delay", &WakeAfter::delay).Op("Wake", &WakeAfter::Wake);
}

AIRLIFT_REGISTER(WakeAfter);

void BannerSafeArea::LateUpdate() {
    const BannerStrips strips = TestAdOverlay::shownStrips();
    // The first pass always applies, even with no banners, because that is when the rest layout is
    // measured.
    if (measured_ && strips.top == top_ && strips.bottom == bottom_) return;
    Apply(strips.top, strips.bottom);
}

void BannerSafeArea::OnDisable() {
    // Opens again where it belongs; the next frame fits it to the banners of that moment.
    if (measured_) Apply(0, 0);
}

void BannerSafeArea::Apply(float top, float bottom) {
    auto* rect = gameObject().GetComponent<engine::RectTransform>();
    if (!rect) return;
    // Measured once, before anything moves; later shifts start from these values and so never add
    // up. Null entries get a placeholder alpha to keep both lists aligned by index, so aside must
    // not grow afterwards.
    if (!measured_) {
        restPosition_ = rect->anchoredPosition;
        restSize_ = rect->sizeDelta;
        for (const engine::Graphic* g : aside) restAlphas_.push_back(g ? g->color.a : 1);
        measured_ = true;
    }
    top_ = top;
    bottom_ = bottom;
    const bool clear = top <= 0 && bottom <= 0;
    for (size_t i = 0; i < aside.size(); ++i)
        if (aside[i]) aside[i]->color.a = clear ? restAlphas_[i] : 0;
    switch (keep) {
        case Keep::Slide:
            rect->anchoredPosition = {restPosition_.x, restPosition_.y - top + bottom};
            break;
        case Keep::Shrink:
            // With a centred pivot, strips of 60 above and 40 below cut the height by 100 and
            // lower the centre by 10, so each edge clears its own strip.
            rect->sizeDelta = {restSize_.x, restSize_.y - top - bottom};
            rect->anchoredPosition = {restPosition_.x, restPosition_.y + (bottom - top) * 0.5f};
            break;
    }
}

void BannerSafeArea::Describe(engine::ClassBuilder<BannerSafeArea>& c) {
    (void)c;  // laid out by the builders; nothing for designer data
}

AIRLIFT_REGISTER(BannerSafeArea);

}  // namespace game
