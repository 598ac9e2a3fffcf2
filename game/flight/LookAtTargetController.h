#pragma once
// Keeps its object turned toward a target, after every other per-frame update. Smoothly, or pointed
// straight at it while the off-screen indicator overlay marks the target.
#include "engine/core/Object.h"

namespace engine {
class OffscreenIndicator;
}

namespace game {

class LookAtTargetController : public engine::Behaviour<LookAtTargetController> {
    AIRLIFT_CLASS(LookAtTargetController)
  public:
    engine::GameObject* Target = nullptr;
    bool smooth = true;
    float damping = 6;

    void Start() override;
    void LateUpdate() override;

    static void Describe(engine::ClassBuilder<LookAtTargetController>& c);

  private:
    engine::OffscreenIndicator* indicators_ = nullptr;
};

}  // namespace game
