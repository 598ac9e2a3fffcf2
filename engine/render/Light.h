#pragma once
// The sun: a directional light shining along its object's forward (Z) axis.
#include "engine/core/Object.h"

namespace engine {

class Light : public Behaviour<Light> {
    AIRLIFT_CLASS(Light)
  public:
    Color color{1.f, 0.96f, 0.88f, 1};
    float intensity = 1;

    Vec3 direction() const { return transform().forward(); }

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(ClassBuilder<Light>& c);
};

}  // namespace engine
