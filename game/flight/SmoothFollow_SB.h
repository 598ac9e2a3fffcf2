#pragma once
// Showcase camera that trails its target from behind and above, easing its pitch and heading with a
// critically damped spring, and pulls in when something on the line-of-sight layers blocks the view.
#include "engine/core/Object.h"

namespace engine {
class PhysicsWorld;
}

namespace game {

class SmoothFollow_SB : public engine::Behaviour<SmoothFollow_SB> {
    AIRLIFT_CLASS(SmoothFollow_SB)
  public:
    engine::GameObject* target = nullptr;
    /// Smoothing time in seconds.
    float smooth = 0.3f;
    float distance = 5;
    float height = 1;
    /// Extra downward pitch in degrees.
    float Angle = 20;
    float yVelocity = 0;
    float xVelocity = 0;
    /// Layers that block the view; empty never shortens the distance.
    int lineOfSightMask = 0;

    void Start() override;
    void Update() override;

    static void Describe(engine::ClassBuilder<SmoothFollow_SB>& c);

  private:
    const engine::PhysicsWorld* physics_ = nullptr;  // for the line-of-sight ray; none in a bare scene
};

/// Critically damped approach of `current` to `target` (no overshoot); `velocity` carries the state.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt);
/// The same for angles in degrees, turning the shorter way round.
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float dt);

}  // namespace game
