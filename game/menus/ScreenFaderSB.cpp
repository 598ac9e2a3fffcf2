/*
 * Fades a full-screen image by changing its alpha a little each frame. FadeIn and FadeOut set
 * their flag and take one step; Update repeats the call until the limit is reached and the flag
 * drops. SF_Instance gives other code access to the fader that started last.
 */
#include "game/menus/ScreenFaderSB.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RunState.h"
#include "engine/ui/Graphic.h"

namespace game {

AIRLIFT_REGISTER(ScreenFaderSB);
AIRLIFT_RUN_STATE_RESET(ScreenFaderSB, &ScreenFaderSB::ResetRunState);

ScreenFaderSB* ScreenFaderSB::SF_Instance = nullptr;

// The static pointer outlives the scene's objects, so it is cleared as part of the run-state
// reset.
void ScreenFaderSB::ResetRunState() {
    SF_Instance = nullptr;
}

void ScreenFaderSB::Start() {
    SF_Instance = this;
    if (!FaderImage) engine::Log().error("ScreenFaderSB on '{}' has no image to fade", gameObject().name);
}

void ScreenFaderSB::OnDestroy() {
    // A stale instance from an unloaded scene must not be faded.
    if (SF_Instance == this) SF_Instance = nullptr;
}

float ScreenFaderSB::StepAlpha(float delta) {
    if (!FaderImage) return delta > 0 ? 1.f : 0.f;  // nothing to fade: the fade ends at once
    FaderImage->color.a += delta;
    return FaderImage->color.a;
}

// The flag is set before the step so that the step can clear it again on reaching 1. With speed 1
// and frames of 0.02 s each step adds 0.03, and a fade from 0 ends on step 34 at 1.02.
void ScreenFaderSB::FadeIn() {
    IsFadeIn = true;
    if (StepAlpha(0.01f + speed * engine().time().deltaTime) >= 1) IsFadeIn = false;
}

void ScreenFaderSB::FadeOut() {
    IsFadeOut = true;
    if (StepAlpha(-(0.01f + speed * engine().time().deltaTime)) <= 0) IsFadeOut = false;
}

void ScreenFaderSB::Update() {
    if (IsFadeIn) FadeIn();
    if (IsFadeOut) FadeOut();
}

void ScreenFaderSB::Describe(engine::ClassBuilder<ScreenFaderSB>& c) {
    using engine::FieldKind;
    c.Field("FaderImage", &ScreenFaderSB::FaderImage)
        .Field("speed", &ScreenFaderSB::speed)
        .Field("IsFadeIn", &ScreenFaderSB::IsFadeIn, FieldKind::State)
        .Field("IsFadeOut", &ScreenFaderSB::IsFadeOut, FieldKind::State)
        .StaticField("SF_Instance", &ScreenFaderSB::SF_Instance)
        .StaticOp("ResetRunState", &ScreenFaderSB::ResetRunState)
        .Op("FadeIn", &ScreenFaderSB::FadeIn)
        .Op("FadeOut", &ScreenFaderSB::FadeOut);
}

}  // namespace game
