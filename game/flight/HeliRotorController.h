#pragma once
// Spins a rotor about one of its local axes at the speed the engine power sets.
#include "engine/core/Object.h"

namespace game {

class HeliRotorController : public engine::Behaviour<HeliRotorController> {
    AIRLIFT_CLASS(HeliRotorController)
  public:
    enum class Axis : int32_t { X = 0, Y = 1, Z = 2 };

    Axis RotateAxis = Axis::Y;
    /// Degrees per second; the scene's value holds until the first write through RotarSpeed.
    float _rotarSpeed = 0;
    /// Current rotor angle, degrees in [0, 360).
    float rotateDegree = 0;
    /// Local Euler angles captured when the component starts.
    engine::Vec3 OriginalRotate{0};

    float RotarSpeed() const { return _rotarSpeed; }
    void SetRotarSpeed(float v) { _rotarSpeed = engine::Clamp(v, 10, 500); }

    void Start() override;
    void Update() override;

    static void Describe(engine::ClassBuilder<HeliRotorController>& c);
};

}  // namespace game
