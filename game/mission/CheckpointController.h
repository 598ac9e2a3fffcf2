#pragma once
// Steers a direction arrow from gate to gate: exactly one checkpoint is on at a time, and passing
// it switches on the next; after the last, no checkpoint and no arrow.
#include <vector>

#include "engine/core/Engine.h"

namespace game {

class Checkpoint;

class CheckpointController : public engine::Behaviour<CheckpointController> {
    AIRLIFT_CLASS(CheckpointController)

  public:
    // Scene data.
    /// Gates in passing order.
    std::vector<Checkpoint*> CheckpointsList;
    /// One arrow with a look-at component per helicopter index.
    engine::ObjectList arrows;

    /// Gates passed so far.
    int passed() const { return CheckpointId; }

    void SetCurrentCheckpoint(Checkpoint* cp);
    void CheckpointActivated();

    void Start() override;

    static void Describe(engine::ClassBuilder<CheckpointController>& c);

  private:
    void LeaveCurrent();

    engine::GameObject* Arrow = nullptr;
    Checkpoint* CurrentCheckpoint = nullptr;
    int CheckpointId = 0;
};

}  // namespace game
