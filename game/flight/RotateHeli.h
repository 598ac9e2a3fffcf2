#pragma once
// Hangar turntable: spins its model about the model's own vertical axis.
#include "engine/core/Object.h"

namespace game {

class RotateHeli : public engine::Behaviour<RotateHeli> {
    AIRLIFT_CLASS(RotateHeli)
  public:
    /// Degrees per second.
    float speed = 0;

    void Update() override;

    static void Describe(engine::ClassBuilder<RotateHeli>& c);
};

}  // namespace game
