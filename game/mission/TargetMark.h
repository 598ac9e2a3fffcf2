#pragma once
// Put on every object the helicopter's arrow may point at: a removed object must leave the arrow's
// list (and stop being its target) before its memory goes, so the arrow looks for the next one.
#include <vector>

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
    std::vector<PlayerController*> watchers;
};

}  // namespace game
