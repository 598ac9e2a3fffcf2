#pragma once
// The looks of the game's particle effects, on the engine's generic emitter.
#include <cstdint>

#include "engine/render/ParticleEmitter.h"

namespace game {

enum class EffectLook : uint8_t {
    Star,   // golden sparkle bursting out and falling
    Cash,   // green notes rising and fluttering
    Blast,  // hot flash turning into dark smoke
};

engine::ParticleSettings EffectSettings(EffectLook look);

}  // namespace game
