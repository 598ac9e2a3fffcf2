#pragma once
// Mutes the ambient loops (the base's wind, the wind at the chase camera) while the player's sound
// switch is off. They play on their own sources rather than through the SoundController, so without
// this they would go on after the player switched effects off. The switch is read when the object is
// switched on, as the SoundController reads it per call.
#include "engine/core/Engine.h"

namespace game {

class AmbientSound : public engine::Behaviour<AmbientSound> {
    AIRLIFT_CLASS(AmbientSound)
  public:
    void OnEnable() override;

    static void Describe(engine::ClassBuilder<AmbientSound>&) {}
};

}  // namespace game
