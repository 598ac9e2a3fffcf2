#pragma once
// Keeps a direction arrow level: its parent turns to look at the target (which may lie on the ground
// right below), and this child keeps only the parent's heading, so the arrow points across the ground
// towards the target instead of straight down.
#include "engine/core/Engine.h"

namespace game {

class LevelArrow : public engine::Behaviour<LevelArrow> {
    AIRLIFT_CLASS(LevelArrow)
  public:
    void LateUpdate() override;

    static void Describe(engine::ClassBuilder<LevelArrow>&) {}
};

}  // namespace game
