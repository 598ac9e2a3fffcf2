#pragma once
// Turntable the player spins by swiping sideways; without a moving finger it turns slowly by itself.
#include "engine/core/Object.h"

namespace game {

class CharacterRotation : public engine::Behaviour<CharacterRotation> {
    AIRLIFT_CLASS(CharacterRotation)
  public:
    float speed = 2;

    void Update() override;

    static void Describe(engine::ClassBuilder<CharacterRotation>& c);
};

}  // namespace game
