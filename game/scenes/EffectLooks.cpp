/*
 * Turns an effect look into a complete set of emitter numbers, which callers such as the mission
 * scene store in a particle emitter's settings.
 */
#include "game/scenes/EffectLooks.h"

namespace game {

engine::ParticleSettings EffectSettings(EffectLook look) {
    using engine::BlendMode;
    using engine::ParticleShape;
    engine::ParticleSettings s;
    // Fields a case leaves alone keep the engine's defaults, and a value outside the three cases
    // returns nothing but those defaults.
    switch (look) {
        case EffectLook::Star:
            s.maxParticles = 40, s.burstCount = 32, s.lifetime = 0.9f, s.speed = 5, s.gravity = {0, -6, 0};
            s.startSize = 0.45f, s.endSize = 0.05f;
            s.startColor = {1.f, 0.9f, 0.35f, 1}, s.endColor = {1.f, 0.55f, 0.1f, 0};
            s.shape = ParticleShape::Star, s.blend = BlendMode::Additive;
            break;
        case EffectLook::Cash:
            // The burst of 12 plus 24 a second for one second makes about 36 particles, which fit
            // under the cap of 48.
            s.maxParticles = 48, s.burstCount = 12, s.rate = 24, s.emissionDuration = 1, s.lifetime = 1.4f;
            s.speed = 3, s.spreadDegrees = 35, s.gravity = {0, 1.5f, 0}, s.drag = 1.5f;
            s.startSize = 0.35f, s.endSize = 0.3f;
            s.startColor = {0.35f, 0.9f, 0.35f, 1}, s.endColor = {0.2f, 0.7f, 0.25f, 0};
            s.shape = ParticleShape::Square, s.blend = BlendMode::Transparent;
            break;
        case EffectLook::Blast:
            // 60 at once plus 20 a second for 0.6 seconds makes about 72, within the cap of 80.
            s.maxParticles = 80, s.burstCount = 60, s.rate = 20, s.emissionDuration = 0.6f, s.lifetime = 1.6f;
            s.speed = 7, s.gravity = {0, 1.2f, 0}, s.drag = 2.5f;
            s.startSize = 0.8f, s.endSize = 2.6f;
            s.startColor = {1.f, 0.7f, 0.2f, 1}, s.endColor = {0.15f, 0.13f, 0.12f, 0};
            s.shape = ParticleShape::Disc, s.blend = BlendMode::Transparent;
            break;
    }
    return s;
}

}  // namespace game
