#pragma once
// A gate of the checkpoint chain: passing it runs its callbacks and drops its off-screen indicator.
#include <functional>
#include <vector>

#include "engine/core/Object.h"

namespace game {

class Checkpoint : public engine::Behaviour<Checkpoint> {
    AIRLIFT_CLASS(Checkpoint)

  public:
    /// A parameterless callback and who added it, so that owner can take it out again.
    struct Callback {
        const void* owner = nullptr;
        std::function<void()> call;
    };
    std::vector<Callback> CheckpointActivated;

    void AddListener(const void* owner, std::function<void()> call);
    void RemoveListener(const void* owner);

    void OnTriggerEnter(const engine::Contact& contact) override;
};

}  // namespace game
