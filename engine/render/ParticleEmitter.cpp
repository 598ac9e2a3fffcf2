/*
 * Simulates a capped pool of particles on the engine clock. OnEnable empties the pool, fires the
 * burst through Emit and then joins the render world. Update feeds the steady stream through the
 * same Emit, then ages and moves what is there. SizeOf and ColorOf work out a particle's look from
 * its age, so no look is stored per particle.
 */
#include "engine/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/RenderWorld.h"

namespace engine {

AIRLIFT_REGISTER(ParticleEmitter);

uint64_t ParticleEmitter::NextSeed() {
    // Own generators keep effects from drawing on the gameplay generator.
    static uint64_t counter = 0x51ED270B27A2C3F1ull;
    counter += 0x9E3779B97F4A7C15ull;
    return counter;
}

float ParticleEmitter::Jitter(float fraction) {
    // A Value() of 0.75 with a fraction of 0.5 gives a factor of 1.25.
    return 1.f + fraction * (2.f * random_.Value() - 1.f);
}

void ParticleEmitter::Emit(int count) {
    const ParticleSettings& s = settings;
    const Vec3 origin = transform().position();
    const Quat rot = transform().rotation();
    // 180 degrees gives -1, so y can span the whole sphere; 0 gives 1, and the particles go
    // straight up.
    const float cosSpread = std::cos(glm::radians(Clamp(s.spreadDegrees, 0.f, 180.f)));
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < s.maxParticles; ++i) {
        // Uniform direction inside the cone about local up.
        const float y = cosSpread + (1.f - cosSpread) * random_.Value();
        const float a = 6.2831853f * random_.Value();
        const float r = std::sqrt(std::max(0.f, 1.f - y * y));
        Particle p;
        p.position = origin;
        p.velocity = rot * Vec3(r * std::cos(a), y, r * std::sin(a)) * (s.speed * Jitter(s.speedJitter));
        // The floor keeps lifetime above zero, since SizeOf and ColorOf divide by it.
        p.lifetime = std::max(0.05f, s.lifetime * Jitter(s.lifetimeJitter));
        particles_.push_back(p);
    }
}

float ParticleEmitter::SizeOf(const Particle& p) const {
    return Lerp(settings.startSize, settings.endSize, p.age / p.lifetime);
}

Color ParticleEmitter::ColorOf(const Particle& p) const {
    const float t = p.age / p.lifetime;
    const Color &a = settings.startColor, &b = settings.endColor;
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

void ParticleEmitter::OnEnable() {
    particles_.clear();
    particles_.reserve(static_cast<size_t>(std::max(0, settings.maxParticles)));
    sinceEnabled_ = 0;
    emitDebt_ = 0;
    Emit(settings.burstCount);
    engine().render().Add(this);
}

void ParticleEmitter::OnDisable() {
    engine().render().Remove(this);
    particles_.clear();
}

void ParticleEmitter::Update() {
    const float dt = engine().time().deltaTime;
    if (dt <= 0) return;
    const ParticleSettings& s = settings;
    sinceEnabled_ += dt;
    if (s.rate > 0 && (s.emissionDuration <= 0 || sinceEnabled_ <= s.emissionDuration)) {
        emitDebt_ += s.rate * dt;
        // Whole particles are emitted and the fraction is carried over: a debt of 1.5 emits 1 and
        // leaves 0.5.
        const int n = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(n);
        Emit(n);
    }
    // The clamp makes strong drag in a long frame stop a particle instead of reversing it.
    const float keep = std::max(0.f, 1.f - s.drag * dt);
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap and i stays put, so the moved one is still aged this
            // frame. Order is not kept.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity = (p.velocity + s.gravity * dt) * keep;
        p.position += p.velocity * dt;
        ++i;
    }
}

void ParticleEmitter::Describe(ClassBuilder<ParticleEmitter>& c) {
    c.Op("Emit", &ParticleEmitter::Emit);
}

}  // namespace engine
