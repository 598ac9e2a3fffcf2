/*
 * Walks a chain of gates in list order. Start picks the arrow for the stored helicopter, switches
 * every gate off and opens the first; passing the open gate runs the callback that
 * SetCurrentCheckpoint hung on it, which moves CheckpointId on and opens the next. LeaveCurrent
 * undoes the gate before, so the callback and the switched-on object move along the chain
 * together.
 */
#include "game/mission/CheckpointController.h"

#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"
#include "game/core/PrefKeys.h"
#include "game/core/StoredValues.h"
#include "game/flight/LookAtTargetController.h"
#include "game/mission/Checkpoint.h"

namespace game {

void CheckpointController::Start() {
    int i = engine().prefs().GetInt(keys::SelectedVehicle);
    if (i < 0 || i >= static_cast<int>(arrows.size())) {
        if (FirstWarningAbout(keys::SelectedVehicle))
            engine::Log().warn("CheckpointController: no arrow for helicopter {} among {}; using arrow 0", i,
                               arrows.size());
        i = 0;
    }
    // The bounds check above leaves 0 even when arrows is empty, so the empty list needs its own
    // test before indexing.
    Arrow = arrows.empty() ? nullptr : arrows[i];
    if (CheckpointsList.empty()) return;
    for (Checkpoint* cp : CheckpointsList)
        if (cp) cp->gameObject().SetActive(false);
    CheckpointId = 0;
    SetCurrentCheckpoint(CheckpointsList[0]);
}

void CheckpointController::SetCurrentCheckpoint(Checkpoint* cp) {
    // The old gate is closed before CurrentCheckpoint is overwritten, since LeaveCurrent works on
    // that field.
    LeaveCurrent();
    CurrentCheckpoint = cp;
    if (!cp) return;
    cp->AddListener(this, [this] { CheckpointActivated(); });
    if (Arrow)
        if (auto* look = Arrow->GetComponent<LookAtTargetController>()) look->Target = &cp->gameObject();
    cp->gameObject().SetActive(true);
}

void CheckpointController::CheckpointActivated() {
    // With three gates the third passing raises the counter to 3, which is no longer an index, and
    // the chain ends.
    ++CheckpointId;
    if (CheckpointId < static_cast<int>(CheckpointsList.size())) {
        SetCurrentCheckpoint(CheckpointsList[CheckpointId]);
        return;
    }
    LeaveCurrent();
    if (Arrow) Arrow->SetActive(false);
}

void CheckpointController::LeaveCurrent() {
    if (!CurrentCheckpoint) return;
    CurrentCheckpoint->gameObject().SetActive(false);
    CurrentCheckpoint->RemoveListener(this);
}

void CheckpointController::Describe(engine::ClassBuilder<CheckpointController>& c) {
    using engine::FieldKind;
    c.Field("CheckpointsList", &CheckpointController::CheckpointsList)
        .Field("arrows", &CheckpointController::arrows)
        .Field("Arrow", &CheckpointController::Arrow, FieldKind::State)
        .Field("CurrentCheckpoint", &CheckpointController::CurrentCheckpoint, FieldKind::State)
        .Field("CheckpointId", &CheckpointController::CheckpointId, FieldKind::State)
        .Op("SetCurrentCheckpoint", &CheckpointController::SetCurrentCheckpoint)
        .Op("CheckpointActivated", &CheckpointController::CheckpointActivated);
}

AIRLIFT_REGISTER(CheckpointController);

}  // namespace game
