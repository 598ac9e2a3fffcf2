/*
 * Drives the helicopter's part of a mission from its contacts. Trigger and collision handlers
 * recognise zones, hurdles, rings, stars and the destination by name or tag, hold or free the
 * body, and start chains of delayed calls that run the fades, cameras and soldiers and end in the
 * HUD's result. Update fills the parking bar and turns the arrow towards the current target. The
 * targets come from marks that MarkTargets places on tagged objects, and TargetGone and OnDestroy
 * keep the pointers between marks and this component from outliving either side.
 */
#include "game/mission/PlayerController.h"

#include <algorithm>
#include <string_view>

#include "engine/audio/AudioSystem.h"
#include "engine/physics/Rigidbody.h"
#include "game/audio/SoundController.h"
#include "game/core/Names.h"
#include "game/core/UIController.h"
#include "game/flight/HelicopterController.h"
#include "game/menus/ScreenFaderSB.h"
#include "game/mission/Level.h"
#include "game/mission/LevelManager.h"
#include "game/mission/ScheduledOp.h"
#include "game/mission/Switch.h"
#include "game/mission/TargetMark.h"
#include "game/mission/UIManager.h"

namespace game {

namespace {

// Object names and tags the mission scene shares with this component.
constexpr std::string_view kParkingZone = names::zones::YellowRing_Paint;
constexpr std::string_view kLifter = names::zones::YellowRing_Lifter;
constexpr std::string_view kOilZone = names::zones::YellowRing_Oil;
constexpr std::string_view kWashingZone = names::zones::YellowRing_Washing;
constexpr std::string_view kLandingCircle = names::zones::Circle;
constexpr std::string_view kAmbientSounds = names::objects::Sounds;
constexpr std::string_view kHurdlesTag = names::tags::Hurdles;
constexpr std::string_view kDestinationTag = names::tags::FinalDestination;
constexpr std::string_view kGreenPointerTag = names::tags::GreenPointer;
constexpr std::string_view kStarTag = names::tags::Star;
constexpr std::string_view kTargetTaskTag = names::tags::TargetTask;

// At this step the bar needs about a hundred updates, or some 1.7 s at 60 frames per second.
constexpr float kFillPerFrame = 0.01f;
constexpr float kZoneRemoveDelay = 0.2f;
constexpr int kStepsHintLevel = 2;

// The soldiers call Final_Call on every frame they stand in the destination: its schedules are
// resolved once.
const ScheduledOp<UIManager> kHudLevelComplete{"LevelComplete"};
const ScheduledOp<PlayerController> kDDelay{"DDelay"};
const ScheduledOp<PlayerController> kFadeinDelay{"FadeinDelay"};
const ScheduledOp<PlayerController> kSoundRemoveDelay{"SoundRemoveDelay"};

}  // namespace

void PlayerController::Start() {
    ui_manager = engine().FindObjectOfType<UIManager>();
    soundController = engine().FindObjectOfType<SoundController>();
    levelManager = engine().FindObjectOfType<LevelManager>();
    Sf = engine().FindObjectOfType<ScreenFaderSB>();
    hc = gameObject().GetComponent<HelicopterController>();
    body_ = gameObject().GetComponent<engine::Rigidbody>();
    // The marks have to exist before the first target can be chosen from them. Only tasks are
    // considered here; PointArrow turns to destinations when no task is shown.
    MarkTargets();
    target = FirstShown(taskMarks_);
}

void PlayerController::Update() {
    // Filling runs first: when the bar completes it clears target, and PointArrow searches for the
    // next one in the same update.
    if (isprogressbarstart) FillProgressBar();
    PointArrow();
}

void PlayerController::FillProgressBar() {
    // The clamp makes a full bar exactly 1, which OnTriggerStay relies on when it compares the
    // fill with 1.
    SetFill(std::min(fill() + kFillPerFrame, 1.f));
    if (fill() < 1.f) return;
    StartHudTimer();
    HoldBody(true);
    // The fade and the boarding view come after 1 s and the HUD's task calls at 1.2 s.
    // Delay_1stpoint then schedules the end of the scene, so the script runs to about 8.7 s after
    // the bar fills.
    Invoke("Delay_1stpoint", 1.2f);
    Invoke("delayyfader_in", 1.f);
    target = nullptr;
    isprogressbarstart = false;
}

void PlayerController::PointArrow() {
    // A known target only needs the arrow turned. The search below runs when target is null, and
    // its result is first pointed at in the next update.
    if (target) {
        if (arrowPointer) arrowPointer->transform().LookAt(target->transform().position());
        return;
    }
    MarkTargets();
    engine::GameObject* found = FirstShown(taskMarks_);
    target = found ? found : FirstShown(destinationMarks_);
}

void PlayerController::MarkTargets() {
    // Walking every object is costly, so it is repeated only when one of the two scenes has gained
    // objects since the last walk.
    const uint64_t active = engine().activeScene().additions();
    const uint64_t persistent = engine().persistentScene().additions();
    if (active == markedActive_ && persistent == markedPersistent_) return;
    markedActive_ = active;
    markedPersistent_ = persistent;
    // The lists are rebuilt from scratch, while the marks stay on their objects; the watched test
    // keeps this component from being entered twice in one mark.
    taskMarks_.clear();
    destinationMarks_.clear();
    engine().ForEachObject([this](engine::GameObject& o) {
        const bool task = o.CompareTag(kTargetTaskTag);
        if (!task && !o.CompareTag(kDestinationTag)) return;
        auto* mark = o.GetComponent<TargetMark>();
        const bool watched =
            mark && std::find(mark->watchers.begin(), mark->watchers.end(), this) != mark->watchers.end();
        // One on its way out stays listed if it was marked, so OnDestroy still unhooks it.
        if (o.destroyed() && !watched) return;
        if (!mark) mark = &o.AddComponent<TargetMark>();
        if (!watched) mark->watchers.push_back(this);
        (task ? taskMarks_ : destinationMarks_).push_back(mark);
    });
}

engine::GameObject* PlayerController::FirstShown(const std::vector<TargetMark*>& marks) {
    for (TargetMark* m : marks) {
        engine::GameObject& o = m->gameObject();
        if (o.activeInHierarchy() && !o.destroyed()) return &o;
    }
    return nullptr;
}

// The lists and target hold plain pointers, so a mark that goes must be taken out of both here.
// Clearing target makes the next PointArrow search again.
void PlayerController::TargetGone(const TargetMark& mark) {
    if (target == &mark.gameObject()) target = nullptr;
    for (auto* marks : {&taskMarks_, &destinationMarks_})
        marks->erase(std::remove(marks->begin(), marks->end(), &mark), marks->end());
}

void PlayerController::OnDestroy() {
    // Takes this component out of each mark it entered, since the marks may live on after it and
    // would keep a dangling watcher.
    for (auto* marks : {&taskMarks_, &destinationMarks_})
        for (TargetMark* m : *marks) std::erase(m->watchers, this);
}

void PlayerController::OnTriggerEnter(const engine::Contact& contact) {
    engine::GameObject& other = contact.Other();
    // The first tests form one chain, while those further down stand alone, so one object can set
    // off an action in each.
    if (other.name == kParkingZone) {
        finishedZone_ = nullptr;  // a new pad
        SetActive(progressbarparent, true);
    } else if (other.name == kLifter || other.name == kOilZone) {
        StartHudTimer();
        HoldBody(true);
        if (other.name == kLifter) Invoke("DelayResetCam", 3.f);
        target = nullptr;
        Invoke("ResetRigidbody", 3.f);
        engine().Destroy(&other, kZoneRemoveDelay);
    } else if (other.CompareTag(kHurdlesTag)) {
        SetActive(progressbarparent, false);
        Invoke("HurdlesDelay", 1.f);
    }

    if (other.CompareTag(kDestinationTag)) {
        StopCountdown();
        // Counted from this contact: the body is freed at 3 s, Soldier_Out and the fade-in come at
        // 5 s, the fade-out at 7 s, the sound stops at 8 s and the level-complete call comes at 13
        // s.
        if (ui_manager) {
            SetActive(ui_manager->VehicleControlsPanel, false);
            StartRoutine(ui_manager->ShowProgress());
            kHudLevelComplete.On(*ui_manager, 13.f);
        }
        Invoke("DDelay", 5.f);
        Invoke("FadeinDelay", 5.f);
        Invoke("SoundRemoveDelay", 8.f);
        HoldBody(true);
        other.SetActive(false);
        SetActive(arrowPointer, false);
        Invoke("ResetRigidbody", 3.f);
    }
    if (other.name == kLandingCircle) {
        FadeIn();
        Invoke("Delay_second", 1.5f);
        HoldBody(true);
        engine().Destroy(&other);
        if (soundController) soundController->GreenRingSoundPlay();
    }
    if (other.CompareTag(kGreenPointerTag)) {
        // The level-complete screen pays 5 for each ring counted here.
        ++UIManager::RingCrossingCounter;
        engine().Destroy(&other);
        if (soundController) soundController->GreenRingSoundPlay();
    }
    if (other.CompareTag(kStarTag)) {
        if (starParticlesEffect) {
            engine::GameObject& effect = engine().Instantiate(*starParticlesEffect);
            effect.transform().SetPosition(other.transform().position());
            effect.SetActive(true);
        }
        // The star is the child of its pickup; a star without one goes alone.
        engine::Transform* pickup = other.transform().parent();
        engine().Destroy(pickup ? &pickup->gameObject() : &other);
        if (soundController) soundController->StarsSoundPlay();
        // The star counts twice: once in the level's star total and once as the flag behind the
        // bonus of 50.
        ++UIController::LevelStar;
        UIManager::isStarCollect = true;
    }
}

// Carries the pad through its states while the contact lasts: any fill short of 1 keeps the bar
// running, and Update does the filling; the first contact that finds it full retires the pad.
void PlayerController::OnTriggerStay(const engine::Contact& contact) {
    engine::GameObject& other = contact.Other();
    if (other.name != kParkingZone || &other == finishedZone_) return;
    if (fill() != 1.f) {
        SetActive(progressbarparent, true);
        isprogressbarstart = true;
        return;
    }
    // The full bar has acted (timer, hold, boarding script). The pad goes 0.2 s later and its contact
    // runs on until then; filling the bar again would act again and skip the tasks after it.
    finishedZone_ = &other;
    SetFill(0);
    engine().Destroy(&other, kZoneRemoveDelay);
    SetActive(progressbarparent, false);
    if (UIController::SelectedLevel == kStepsHintLevel) StartRoutine(ShowSteps());
}

void PlayerController::OnTriggerExit(const engine::Contact& contact) {
    engine::GameObject& other = contact.Other();
    if (other.name == kParkingZone) {
        SetActive(progressbarparent, false);
        SetFill(0);
    } else if (other.name == kWashingZone) {
        if (ui_manager) ui_manager->istasktimerStart = false;
    } else if (other.name == kLifter) {
        if (ui_manager) ui_manager->istasktimerStart = false;
        transform().SetParent(nullptr);
    }
    // Reached for whichever trigger was left, named above or not: the pending delayed calls of
    // this component are dropped and the bar stops filling. A pad left early therefore starts
    // again from 0.
    CancelInvoke();
    isprogressbarstart = false;
}

// A solid hit on a hurdle ends the mission: delayy asks for the game over after 2 s. A hurdle
// trigger goes through HurdlesDelay instead and leads to the video offer.
void PlayerController::OnCollisionEnter(const engine::Contact& contact) {
    if (!contact.Other().CompareTag(kHurdlesTag)) return;
    SetActive(blast, true);
    StopCountdown();
    SetActive(progressbarparent, false);
    Invoke("delayy", 2.f);
    HoldBody(true);
    ShowCrash();
    SetActive(engine().Find(kAmbientSounds), false);
}

// A shorter form of the destination script: the fade-in comes at 1 s, DDelay at 1.5 s and the
// HUD's level-complete call at 12 s. The countdown is stopped first so it cannot expire in
// between.
void PlayerController::Final_Call() {
    StopCountdown();
    if (ui_manager) kHudLevelComplete.On(*ui_manager, 12.f);
    kDDelay.On(*this, 1.5f);
    kFadeinDelay.On(*this, 1.f);
    kSoundRemoveDelay.On(*this, 8.f);
    HoldBody(true);
    SetActive(arrowPointer, false);
}

void PlayerController::delayy() {
    if (ui_manager) ui_manager->GameOver();
}

void PlayerController::DelayResetCam() {}

void PlayerController::SoundRemoveDelay() {
    engine().audio().SetPaused(true);
    engine().audio().SetVolume(0);
}

void PlayerController::ResetRigidbody() {
    HoldBody(false);
}

void PlayerController::Delay_1stpoint() {
    // Counted from here, the fade-in at 6 s precedes the moment at 6.5 s when Delaystopcustomer
    // switches the soldiers and their camera off, and the fade-out follows at 7.5 s.
    Invoke("FadeinDelay", 6.f);
    Invoke("Delaystopcustomer", 6.5f);
    Invoke("FadeoutDelay", 7.5f);
    if (!ui_manager) return;
    ui_manager->UIGameTotalTask();
    ui_manager->TaskDesciptionPanel(1);
}

void PlayerController::delayyfader_in() {
    FadeIn();
    if (Level* level = levelManager ? levelManager->currlevel : nullptr) {
        SetActive(level->Camera_IstPoint, true);
        SetActive(level->Soldier_IN, true);
    }
    Invoke("FadeoutDelay", 1.f);
}

void PlayerController::Delaystopcustomer() {
    Level* level = levelManager ? levelManager->currlevel : nullptr;
    if (level) {
        SetActive(level->Soldier_IN, false);
        SetActive(level->Camera_IstPoint, false);
    }
    if (soundController) soundController->DialogSound();
    Invoke("FadeoutDelay", 1.f);
    CancelInvoke("Delaystopcustomer");
    if (level) SetActive(level->FinalDestinationPanel, true);
}

void PlayerController::Delay_second() {
    Invoke("FadeoutDelay", 1.f);
    if (ui_manager) SetActive(ui_manager->VehicleControlsPanel, false);
    if (Level* level = levelManager ? levelManager->currlevel : nullptr)
        for (engine::GameObject* soldier : level->ArmyManAsset) SetActive(soldier, true);
}

void PlayerController::DDelay() {
    if (Level* level = levelManager ? levelManager->currlevel : nullptr) {
        SetActive(level->Soldier_Out, true);
        SetActive(level->Camera_LastPoint, true);
    }
    Invoke("FadeoutDelay", 2.f);
}

void PlayerController::FadeoutDelay() {
    FadeOut();
}

void PlayerController::FadeinDelay() {
    FadeIn();
}

void PlayerController::HurdlesDelay() {
    ui_manager = engine().FindObjectOfType<UIManager>();
    // The HUD shows the video offer 4 s from here, which is 5 s after the hurdle was touched.
    if (ui_manager) ui_manager->Invoke("WatchVideoPopUpShow", 4.f);
    HoldBody(true);
    ShowCrash();
}

void PlayerController::ShowCrash() {
    if (ui_manager) {
        SetActive(ui_manager->crashedImg, true);
        SetActive(ui_manager->vehiclesBtn, false);
    }
    if (soundController) {
        soundController->CarCrashSoundPlay();
        soundController->CrashSound();
    }
    // The crash sounds get 3 s before all audio is muted and paused.
    Invoke("SoundRemoveDelay", 3.f);
}

engine::Routine PlayerController::ShowSteps() {
    // The hint comes 8 s after the pad is finished and stays for 4 s.
    co_await engine::RealSeconds(8.f);
    SetActive(step, true);
    co_await engine::RealSeconds(4.f);
    SetActive(step, false);
}

// A won mission waits up to 13 s for its screen; the countdown must not turn it into a game over.
void PlayerController::StopCountdown() {
    if (levelManager && levelManager->currlevel) levelManager->currlevel->SetEnabled(false);
}

void PlayerController::StartHudTimer() {
    if (ui_manager) ui_manager->TaskTimerShow();
}

void PlayerController::HoldBody(bool held) {
    // A kinematic body ignores forces and gravity, which is what keeps the helicopter in place
    // during a script.
    if (body_) body_->isKinematic = held;
}

void PlayerController::FadeIn() {
    if (Sf) Sf->FadeIn();
}

void PlayerController::FadeOut() {
    if (Sf) Sf->FadeOut();
}

float PlayerController::fill() const {
    // A missing bar reads as empty, and SetFill ignores it, so callers need no test.
    return progressbarchild ? progressbarchild->fillAmount : 0.f;
}

void PlayerController::SetFill(float amount) {
    if (progressbarchild) progressbarchild->SetFillAmount(amount);
}

void PlayerController::Describe(engine::ClassBuilder<PlayerController>& c) {
    using engine::FieldKind;
    // The Op names must match the strings given to Invoke and ScheduledOp above; a method renamed
    // here needs those changed too.
    c.Field("starParticlesEffect", &PlayerController::starParticlesEffect)
        .Field("progressbarchild", &PlayerController::progressbarchild)
        .Field("progressbarparent", &PlayerController::progressbarparent)
        .Field("blast", &PlayerController::blast)
        .Field("step", &PlayerController::step)
        .Field("arrowPointer", &PlayerController::arrowPointer)
        .Field("isprogressbarstart", &PlayerController::isprogressbarstart, FieldKind::State)
        .Field("target", &PlayerController::target, FieldKind::State)
        .Field("ui_manager", &PlayerController::ui_manager, FieldKind::State)
        .Field("soundController", &PlayerController::soundController, FieldKind::State)
        .Field("levelManager", &PlayerController::levelManager, FieldKind::State)
        .Field("Sf", &PlayerController::Sf, FieldKind::State)
        .Field("hc", &PlayerController::hc, FieldKind::State)
        .Op("Final_Call", &PlayerController::Final_Call)
        .Op("delayy", &PlayerController::delayy)
        .Op("DelayResetCam", &PlayerController::DelayResetCam)
        .Op("SoundRemoveDelay", &PlayerController::SoundRemoveDelay)
        .Op("ResetRigidbody", &PlayerController::ResetRigidbody)
        .Op("Delay_1stpoint", &PlayerController::Delay_1stpoint)
        .Op("Delay_second", &PlayerController::Delay_second)
        .Op("Delaystopcustomer", &PlayerController::Delaystopcustomer)
        .Op("delayyfader_in", &PlayerController::delayyfader_in)
        .Op("DDelay", &PlayerController::DDelay)
        .Op("FadeoutDelay", &PlayerController::FadeoutDelay)
        .Op("FadeinDelay", &PlayerController::FadeinDelay)
        .Op("HurdlesDelay", &PlayerController::HurdlesDelay);
}

AIRLIFT_REGISTER(PlayerController);

}  // namespace game
