#pragma once
// Put on the object the helicopter's arrow points at: a removed object must stop being the target
// before its memory goes, so the arrow looks for the next one instead.
#include "engine/core/Object.h"

namespace game {

class PlayerController;

class TargetMark : public engine::Behaviour<TargetMark> {
    AIRLIFT_CLASS(TargetMark)

  public:
    TargetMark() = default;
    /// A copied target starts unwatched.
    TargetMark(const TargetMark&) : Behaviour() {}

    void OnDestroy() override;

  private:
    friend class PlayerController;
    PlayerController* watcher = nullptr;
};

}  // namespace game
