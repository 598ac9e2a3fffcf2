#include "game/mission/Checkpoint.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/OffscreenIndicator.h"

namespace game {

void Checkpoint::AddListener(const void* owner, std::function<void()> call) {
    CheckpointActivated.push_back({owner, std::move(call)});
}

void Checkpoint::RemoveListener(const void* owner) {
    std::erase_if(CheckpointActivated, [owner](const Callback& c) { return c.owner == owner; });
}

void Checkpoint::OnTriggerEnter(const engine::Contact&) {
    // The callbacks may change the list (the chain moves on to the next gate), so they run from a copy.
    const std::vector<Callback> calls = CheckpointActivated;
    for (const Callback& c : calls) c.call();
    // Only a gate an overlay has marked can be in one; the others need no search of the scene.
    if (!gameObject().GetComponent<engine::IndicatorMark>()) return;
    if (auto* overlay = engine().FindObjectOfType<engine::OffscreenIndicator>())
        overlay->RemoveIndicator(gameObject());
}

AIRLIFT_REGISTER(Checkpoint);

}  // namespace game
