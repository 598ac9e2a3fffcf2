/*
 * Plays the opening as a timed chain in which each step switches scene objects or fades and then
 * schedules the next by name. Start either goes straight to gameplay or starts the chain, and
 * Update moves the customer while Movementchk is set. The chain ends in GameStart or is cut short
 * by Skip_Button; both show the gameplay panel, set the time scale to 1 and cancel pending steps.
 * The fader is shared through ScreenFaderSB::SF_Instance: FadeIn darkens the screen and FadeOut
 * clears it.
 */
#include "game/mission/Task_1.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Graphic.h"
#include "game/core/Names.h"
#include "game/core/PrefKeys.h"
#include "game/menus/ScreenFaderSB.h"
#include "game/mission/CharacterBehaviour.h"

namespace game {

AIRLIFT_REGISTER(Task_1);

namespace {

// An object the scene left empty is skipped, so the script goes on without it.
void Show(engine::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

void FadeIn() {
    if (ScreenFaderSB::SF_Instance) ScreenFaderSB::SF_Instance->FadeIn();
}

void FadeOut() {
    if (ScreenFaderSB::SF_Instance) ScreenFaderSB::SF_Instance->FadeOut();
}

/// A skip drops the script's pending fade-outs: a screen that is dark or going dark clears.
void ClearScreen() {
    ScreenFaderSB* fader = ScreenFaderSB::SF_Instance;
    if (!fader) return;
    fader->IsFadeIn = false;
    // At alpha 0 there is nothing to clear, so no fade-out is started.
    if (fader->FaderImage && fader->FaderImage->color.a > 0) fader->FadeOut();
}

}  // namespace

void Task_1::Start() {
    engine::PreferenceStore& prefs = engine().prefs();
    if (prefs.GetInt(keys::VideoPlayCounter) != 0) {
        Show(Animation_Panel, false);
        Show(GamePlay_Panel, true);
        return;
    }
    Show(Animation_Panel, true);
    Show(SkipBtn, true);
    // Stored at the start and not at the end, so a skipped opening counts as played too.
    prefs.SetInt(keys::VideoPlayCounter, 1);
    Invoke("Wait1", 5);
    Invoke("Wait2", 5);
}

void Task_1::Update() {
    // One unit per second along z at any frame rate, about 3.5 units before Wait7 hides the
    // customer.
    if (Movementchk && customer) customer->transform().Translate({0, 0, engine().time().deltaTime});
}

void Task_1::Wait1() {
    Invoke("Wait3", 1);
}

void Task_1::Wait2() {
    Show(Camera2, true);
}

void Task_1::Wait3() {
    Show(Camera_Start, false);
    Invoke("Wait4", 4);
}

void Task_1::Wait4() {
    Show(Camera2, false);
    FadeIn();
    Invoke("Wait5", 2);
}

void Task_1::Wait5() {
    FadeOut();
    Show(Camera3, true);
    // A missing customer or animator costs only the gesture; the next step is still scheduled
    // below.
    if (auto* anim = customer ? customer->GetComponent<engine::Animator>() : nullptr)
        anim->SetTrigger("Call");
    Invoke("Wait6", 5);
}

void Task_1::Wait6() {
    Movementchk = true;
    if (auto* walker = customer ? customer->GetComponent<CharacterBehaviour>() : nullptr) walker->_Walking();
    // Wait8 runs before Wait7 despite the numbers. Counted from Start, this step comes at 17 s,
    // Wait8 darkens at 19.7 s, Wait7 hides the customer at 20.5 s and Wait9 swaps the taxis at
    // 21.2 s.
    Invoke("Wait8", 2.7f);
    Invoke("Wait7", 3.5f);
}

void Task_1::Wait7() {
    Show(customer, false);
    Show(cameralast, true);
    FadeOut();
}

void Task_1::Wait8() {
    FadeIn();
    Invoke("Wait9", 1.5f);
}

void Task_1::Wait9() {
    FadeOut();
    Show(Taxi1, false);
    Show(Taxi2, true);
    Invoke("Wait10", 5);
}

void Task_1::Wait10() {
    FadeIn();
    Invoke("Wait11", 2);
}

void Task_1::Wait11() {
    Show(Femeale_EndPoint, true);
    Invoke("Wait12", 1);
}

void Task_1::Wait12() {
    FadeOut();
    engine::GameObject* cam = engine().Find(names::objects::Camera);
    if (auto* sound = cam ? cam->GetComponent<engine::AudioSource>() : nullptr)
        sound->SetEnabled(true);
    else
        engine::Log().warn("Task_1: no object named '{}' with a sound source", names::objects::Camera);
    Invoke("GameStart", 2);
}

void Task_1::GameStart() {
    Show(GamePlay_Panel, true);
    Show(Animation_Panel, false);
    engine().time().timeScale = 1;
    CancelInvoke();
}

void Task_1::Skip_Button() {
    Show(GamePlay_Panel, true);
    Show(Animation_Panel, false);
    Show(SkipBtn, false);
    engine().time().timeScale = 1;
    // Without this, steps still pending would go on switching cameras and fading during play.
    CancelInvoke();
    ClearScreen();
}

void Task_1::Scene1_Show() {
    Show(GamePlay_Panel, true);
}

// The Invoke calls above refer to these operations by string, so a renamed step needs the same
// name here and there.
void Task_1::Describe(engine::ClassBuilder<Task_1>& c) {
    c.Field("Camera_Start", &Task_1::Camera_Start)
        .Field("Camera2", &Task_1::Camera2)
        .Field("Camera3", &Task_1::Camera3)
        .Field("cameralast", &Task_1::cameralast)
        .Field("Camera0", &Task_1::Camera0)
        .Field("customer", &Task_1::customer)
        .Field("Taxi1", &Task_1::Taxi1)
        .Field("Taxi2", &Task_1::Taxi2)
        .Field("Femeale_EndPoint", &Task_1::Femeale_EndPoint)
        .Field("Civilian", &Task_1::Civilian)
        .Field("Animation_Panel", &Task_1::Animation_Panel)
        .Field("SkipBtn", &Task_1::SkipBtn)
        .Field("GamePlay_Panel", &Task_1::GamePlay_Panel)
        .Field("Movementchk", &Task_1::Movementchk, engine::FieldKind::State)
        .Op("Skip_Button", &Task_1::Skip_Button)
        .Op("Wait1", &Task_1::Wait1)
        .Op("Wait2", &Task_1::Wait2)
        .Op("Wait3", &Task_1::Wait3)
        .Op("Wait4", &Task_1::Wait4)
        .Op("Wait5", &Task_1::Wait5)
        .Op("Wait6", &Task_1::Wait6)
        .Op("Wait7", &Task_1::Wait7)
        .Op("Wait8", &Task_1::Wait8)
        .Op("Wait9", &Task_1::Wait9)
        .Op("Wait10", &Task_1::Wait10)
        .Op("Wait11", &Task_1::Wait11)
        .Op("Wait12", &Task_1::Wait12)
        .Op("GameStart", &Task_1::GameStart)
        .Op("Scene1_Show", &Task_1::Scene1_Show);
}

}  // namespace game
