#pragma once
// Small particle effects (the game gives their looks), simulated on the game
// clock so they freeze with the time scale. A burst fires each time the emitter is enabled, so a
// copied effect template plays as soon as it appears. Storage is reserved once: emitting and ageing
// never allocate.
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Material.h"

namespace engine {

enum class ParticleShape : uint8_t { Disc, Star, Square };

struct Particle {
    Vec3 position{0};
    Vec3 velocity{0};
    float age = 0;
    float lifetime = 1;
};

/// How an emitter emits and how its particles look.
struct ParticleSettings {
    int maxParticles = 64;
    /// Particles emitted at once when the emitter is enabled.
    int burstCount = 24;
    /// Particles per second while enabled, for emissionDuration seconds (0: for as long as enabled).
    float rate = 0;
    float emissionDuration = 0;
    float lifetime = 1;
    float lifetimeJitter = 0.3f;  // fraction
    float speed = 4;
    float speedJitter = 0.5f;  // fraction
    /// Half-angle of the emission cone about the object's up axis; 180 emits in every direction.
    float spreadDegrees = 180;
    Vec3 gravity{0, -4, 0};
    /// Fraction of velocity lost per second.
    float drag = 0.5f;
    float startSize = 0.4f;
    float endSize = 0.1f;
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 0};
    ParticleShape shape = ParticleShape::Disc;
    BlendMode blend = BlendMode::Additive;
};

class ParticleEmitter : public Behaviour<ParticleEmitter> {
    AIRLIFT_CLASS(ParticleEmitter)
  public:
    ParticleSettings settings;

    void Emit(int count);
    const std::vector<Particle>& particles() const { return particles_; }
    /// Size and colour of a particle at its age.
    float SizeOf(const Particle& p) const;
    Color ColorOf(const Particle& p) const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void Describe(ClassBuilder<ParticleEmitter>& c);

  private:
    float Jitter(float fraction);
    std::vector<Particle> particles_;
    float sinceEnabled_ = 0;
    float emitDebt_ = 0;
    Random random_{NextSeed()};
    static uint64_t NextSeed();
};

}  // namespace engine
