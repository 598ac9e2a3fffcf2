/*
 * Turns the soldier group's trigger contacts and clip events into mission progress. Start looks up
 * the collaborators, and later code tests them for null before use. OnTriggerStay gathers boarding
 * time in timer, OnTriggerExit clears it, and isTriggerOnce closes boarding after the first
 * success. Level completion is reached by two paths, entry into the destination and the fade
 * sequence, and both schedule the same UIManager operation.
 */
#include "game/mission/ArmyManCharacter.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/ui/OffscreenIndicator.h"
#include "game/core/Names.h"
#include "game/menus/ScreenFaderSB.h"
#include "game/mission/Level.h"
#include "game/mission/LevelManager.h"
#include "game/mission/PlayerController.h"
#include "game/mission/ScheduledOp.h"
#include "game/mission/UIManager.h"

namespace game {

AIRLIFT_REGISTER(ArmyManCharacter);

namespace {

const ScheduledOp<UIManager> kLevelComplete{"LevelComplete"};
// The string matches the "FadeOut" operation registered in Describe; keep the two the same when
// renaming.
const ScheduledOp<ArmyManCharacter> kFadeOut{"FadeOut"};

// Null entries are skipped, so a list may have unfilled slots.
void ShowAll(const engine::ObjectList& list, bool on) {
    for (engine::GameObject* o : list)
        if (o) o->SetActive(on);
}

// Only the first child is switched. The zone object itself keeps its state, because the stay and
// exit contacts on it are still needed; a zone without children is left alone.
void ShowFirstChild(engine::GameObject& o, bool on) {
    if (o.transform().childCount() > 0) o.transform().GetChild(0).gameObject().SetActive(on);
}

}  // namespace

void ArmyManCharacter::Start() {
    ui_manager = engine().FindObjectOfType<UIManager>();
    levelManager = engine().FindObjectOfType<LevelManager>();
    playercontroller = engine().FindObjectOfType<PlayerController>();
    isTriggerOnce = true;
    timer = 0;
    ShowAll(modelObjectsList, false);
}

void ArmyManCharacter::OnTriggerEnter(const engine::Contact& c) {
    if (c.other->CompareTag(names::tags::FinalDestination)) {
        // The mission is won: the countdown stops so it cannot end it first.
        if (levelManager && levelManager->currlevel) levelManager->currlevel->SetEnabled(false);
        if (ui_manager) kLevelComplete.On(*ui_manager, 6);
        ShowFirstChild(*c.other, false);
    } else if (c.other->CompareTag(names::tags::RingTask)) {
        ShowFirstChild(*c.other, false);
    }
}

void ArmyManCharacter::OnTriggerStay(const engine::Contact& c) {
    if (c.other->CompareTag(names::tags::RingTask)) {
        // Adds one frame's time per stay contact. The limit is strict: with steps of 0.5 s the
        // fourth contact gives exactly 2 and does nothing, the fifth gives 2.5 and boards the
        // group.
        timer += engine().time().deltaTime;
        if (timer > 2 && isTriggerOnce) {
            // Cleared before the work and set again only by Start, so staying in or re-entering
            // the zone cannot board the group twice.
            isTriggerOnce = false;
            ShowAll(ListToHidePlaySceneAnim, false);
            if (engine::GameObject* task = TaskHolding(*c.other)) task->SetActive(false);
            timer = 0;
        }
    } else if (c.other->CompareTag(names::tags::FinalDestination)) {
        // Unlike boarding, this branch has no once-only guard: it runs again on every stay contact
        // at the destination.
        if (playercontroller) playercontroller->Final_Call();
        if (levelManager && levelManager->currlevel) ShowAll(levelManager->currlevel->ArmyManAsset, false);
    }
}

// The boarding task is the one whose zone the soldiers stand in, wherever the level lists it.
engine::GameObject* ArmyManCharacter::TaskHolding(engine::GameObject& zone) const {
    const Level* level = levelManager ? levelManager->currlevel : nullptr;
    if (!level) return nullptr;
    // Starts at the zone itself and climbs to the root, so the nearest enclosing task wins: if a
    // zone lies in task A, and A lies in task B, the result is A. Null list entries match nothing.
    for (engine::Transform* t = &zone.transform(); t; t = t->parent())
        for (engine::GameObject* task : level->TaskList)
            if (task == &t->gameObject()) return task;
    return nullptr;
}

void ArmyManCharacter::OnTriggerExit(const engine::Contact& c) {
    if (c.other->CompareTag(names::tags::RingTask) || c.other->CompareTag(names::tags::FinalDestination)) {
        timer = 0;
        // Brings back the child that entering hid. With the timer cleared, a group that leaves
        // after 1.5 s must wait the whole time again.
        ShowFirstChild(*c.other, true);
    }
}

void ArmyManCharacter::EnableFinalDestination() {
    Level* level = levelManager ? levelManager->currlevel : nullptr;
    // Without a level or a destination panel nothing is shown or marked.
    if (!level || !level->FinalDestinationPanel) return;
    level->FinalDestinationPanel->SetActive(true);
    if (auto* overlay = engine().FindObjectOfType<engine::OffscreenIndicator>())
        overlay->AddIndicator(*level->FinalDestinationPanel, 0);
}

void ArmyManCharacter::FadeIn() {
    if (ScreenFaderSB::SF_Instance) ScreenFaderSB::SF_Instance->FadeIn();
    // Scheduled even when there is no fader, so the sequence still goes on to FadeOut and level
    // completion.
    kFadeOut.On(*this, 2);
}

void ArmyManCharacter::FadeOut() {
    if (ScreenFaderSB::SF_Instance) ScreenFaderSB::SF_Instance->FadeOut();
    if (ui_manager) kLevelComplete.On(*ui_manager, 0);
}

// Hides the same list as boarding does, so it makes no difference which of the two comes first.
void ArmyManCharacter::HideObjects() {
    ShowAll(ListToHidePlaySceneAnim, false);
}

void ArmyManCharacter::FireManTypeModelsEnable() {
    ShowAll(modelObjectsList, false);
}

void ArmyManCharacter::Describe(engine::ClassBuilder<ArmyManCharacter>& c) {
    using engine::FieldKind;
    c.Field("ArmyCharacter", &ArmyManCharacter::ArmyCharacter)
        .Field("ListToHidePlaySceneAnim", &ArmyManCharacter::ListToHidePlaySceneAnim)
        .Field("modelObjectsList", &ArmyManCharacter::modelObjectsList)
        .Field("timer", &ArmyManCharacter::timer, FieldKind::State)
        .Field("isTriggerOnce", &ArmyManCharacter::isTriggerOnce, FieldKind::State)
        .Field("ui_manager", &ArmyManCharacter::ui_manager, FieldKind::State)
        .Field("levelManager", &ArmyManCharacter::levelManager, FieldKind::State)
        .Field("playercontroller", &ArmyManCharacter::playercontroller, FieldKind::State)
        .Op("EnableFinalDestination", &ArmyManCharacter::EnableFinalDestination)
        .Op("FadeIn", &ArmyManCharacter::FadeIn)
        .Op("FadeOut", &ArmyManCharacter::FadeOut)
        .Op("HideObjects", &ArmyManCharacter::HideObjects)
        .Op("FireManTypeModelsEnable", &ArmyManCharacter::FireManTypeModelsEnable);
}

}  // namespace game
