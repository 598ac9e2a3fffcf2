/*
 * Bridges the gap between choosing a level and playing it: the press on continue starts a progress
 * bar and, separately, a timer that loads the mission. Update moves the bar while isProgBarStart
 * is set, and the load does not wait for the bar to fill. LoadingScreenOff is independent of this
 * and switches its own object off after a delay.
 */
#include "game/menus/Loading_.h"

#include "engine/ui/Graphic.h"
#include "game/audio/SoundController.h"
#include "game/core/Names.h"
#include "game/core/UIController.h"
#include "game/mission/Switch.h"

namespace game {

namespace {

constexpr float kLoadDelay = 0.9f;
constexpr float kHideDelay = 1;

}  // namespace

void Loading_::Start() {
    SetActive(ProgressBarPanel, false);
    SetActive(continueBtn, true);
    soundController = engine().FindObjectOfType<SoundController>();
    if (levelNo) levelNo->text = "level # " + std::to_string(UIController::SelectedLevel);
}

void Loading_::ContinueBtnClicked() {
    SetActive(ProgressBarPanel, true);
    isProgBarStart = true;
    SetActive(continueBtn, false);
    StartRoutine(LoadAfterDelay());
    if (soundController) soundController->ButtonSoundPlay();
}

engine::Routine Loading_::LoadAfterDelay() {
    co_await engine::Seconds(kLoadDelay);
    engine().LoadScene(names::scenes::GamePlay);
}

void Loading_::Update() {
    if (!isProgBarStart || !ProgressBarSlider || ProgressBarSlider->fillAmount > 1) return;
    // With a fixed step per frame an empty bar needs about 100 frames. At 60 frames a second it
    // stands near 0.54 when the 0.9 s timer asks for the mission.
    ProgressBarSlider->fillAmount += kFillPerFrame;
    if (ProgressBarSlider->fillAmount >= 1) {
        isProgBarStart = false;
        SetActive(ProgressBarPanel, false);
    }
}

void Loading_::Describe(engine::ClassBuilder<Loading_>& c) {
    using engine::FieldKind;
    c.Field("ProgressBarSlider", &Loading_::ProgressBarSlider)
        .Field("ProgressBarPanel", &Loading_::ProgressBarPanel)
        .Field("continueBtn", &Loading_::continueBtn)
        .Field("levelNo", &Loading_::levelNo)
        .Field("isProgBarStart", &Loading_::isProgBarStart, FieldKind::State)
        .Field("soundController", &Loading_::soundController, FieldKind::State)
        .Op("ContinueBtnClicked", &Loading_::ContinueBtnClicked);
}

// Invoke takes the method by name, so the string must stay the same as the one registered in
// Describe.
void LoadingScreenOff::OnEnable() {
    Invoke("HideLoading", kHideDelay);
}

void LoadingScreenOff::HideLoading() {
    gameObject().SetActive(false);
}

void LoadingScreenOff::Describe(engine::ClassBuilder<LoadingScreenOff>& c) {
    c.Op("HideLoading", &LoadingScreenOff::HideLoading);
}

AIRLIFT_REGISTER(Loading_);
AIRLIFT_REGISTER(LoadingScreenOff);

}  // namespace game
