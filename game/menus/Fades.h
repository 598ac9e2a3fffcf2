#pragma once
// Two self-running fades of their own object's image, each started by switching the component on
// and switching itself off when done: in toward opaque at 1.5 alpha per second, out from opaque
// black toward transparent at 0.5 per second.
#include "engine/core/Engine.h"

namespace game {

class FadeInController : public engine::Behaviour<FadeInController> {
    AIRLIFT_CLASS(FadeInController)

  public:
    static constexpr float kRate = 1.5f;
    void OnEnable() override;
    static void Describe(engine::ClassBuilder<FadeInController>& c);

  private:
    engine::Routine Fade();
};

class FadeOutController : public engine::Behaviour<FadeOutController> {
    AIRLIFT_CLASS(FadeOutController)

  public:
    static constexpr float kRate = 0.5f;
    void OnEnable() override;
    static void Describe(engine::ClassBuilder<FadeOutController>& c);

  private:
    engine::Routine Fade();
};

}  // namespace game
