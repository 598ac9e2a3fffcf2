#pragma once
// Circles its object around a centre at a fixed radius; a changed radius is reached gradually.
#include "engine/core/Object.h"

namespace game {

class CamRotation : public engine::Behaviour<CamRotation> {
    AIRLIFT_CLASS(CamRotation)
  public:
    engine::GameObject* cube = nullptr;
    engine::GameObject* center = nullptr;
    engine::Vec3 axis{0, 1, 0};
    engine::Vec3 desiredPosition{0};
    float radius = 2;
    /// Units per second at which the object closes in on the radius.
    float radiusSpeed = 0.5f;
    /// Degrees per second around the centre.
    float rotationSpeed = 80;

    void Start() override;
    void Update() override;

    static void Describe(engine::ClassBuilder<CamRotation>& c);

  private:
    /// Point at `radius` from the centre in the direction of the object.
    engine::Vec3 OnCircle() const;
};

}  // namespace game
