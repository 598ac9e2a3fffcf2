#pragma once
// A soft dark disc on the ground under a target (a helicopter), so the player can judge height over a
// ring or a pad: it lies flat on whatever is below, turns with the target's heading only, fades and
// widens as the target climbs, and shows only while the target is switched on. Its dust emitter
// blows while the target flies low over the ground.
#include "engine/core/Engine.h"

namespace engine {
class MeshRenderer;
class ParticleEmitter;
class PhysicsWorld;
}  // namespace engine

namespace game {

class GroundShadow : public engine::Behaviour<GroundShadow> {
    AIRLIFT_CLASS(GroundShadow)
  public:
    engine::GameObject* target = nullptr;
    /// The disc's diameter on the ground right under the parent (metres).
    float diameter = 5;
    /// Above this height the shadow is gone.
    float fadeHeight = 40;
    /// Rotor wash raises dust between these heights (standing on the ground it does not).
    float dustFrom = 1.1f, dustTo = 6;
    engine::ParticleEmitter* dust = nullptr;

    void Start() override;
    void LateUpdate() override;

    static void Describe(engine::ClassBuilder<GroundShadow>& c);

  private:
    engine::PhysicsWorld* physics_ = nullptr;
    engine::MeshRenderer* disc_ = nullptr;
};

}  // namespace game
