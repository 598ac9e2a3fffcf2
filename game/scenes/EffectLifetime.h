#pragma once
// Removes a copied effect (a star's sparkle, a blast) a while after it appears.
#include "engine/core/Object.h"

namespace game {

class EffectLifetime : public engine::Behaviour<EffectLifetime> {
    AIRLIFT_CLASS(EffectLifetime)
  public:
    /// Game seconds the effect stays.
    float seconds = 2;

    void Start() override;

    static void Describe(engine::ClassBuilder<EffectLifetime>& c);
};

}  // namespace game
