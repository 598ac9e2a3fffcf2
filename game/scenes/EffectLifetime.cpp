/*
 * Asks the engine once, at Start, to destroy the whole object, so `seconds` must be set before
 * then.
 */
#include "game/scenes/EffectLifetime.h"

#include "engine/core/Engine.h"

namespace game {

void EffectLifetime::Start() {
    engine().Destroy(&gameObject(), seconds);
}

void EffectLifetime::Describe(engine::ClassBuilder<EffectLifetime>& c) {
    c.Field("seconds", &EffectLifetime::seconds);
}

AIRLIFT_REGISTER(EffectLifetime);

}  // namespace game
