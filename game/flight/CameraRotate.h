#pragma once
// Orbit camera of the menu showcases. Dragging turns it around its target; left alone for a moment it
// starts to circle the target by itself, easing in. Rates are per frame (0.02 is one 50 Hz frame), as
// the showcase was tuned that way.
#include "engine/core/Object.h"

namespace game {

class CameraRotate : public engine::Behaviour<CameraRotate> {
    AIRLIFT_CLASS(CameraRotate)
  public:
    engine::GameObject* targetObject = nullptr;
    engine::Vec3 targetOffset{0};
    float averageDistance = 5;
    float maxDistance = 20;
    float minDistance = 0.6f;
    float xSpeed = 200;
    float ySpeed = 200;
    int yMinLimit = -80;
    int yMaxLimit = 80;
    int zoomSpeed = 40;
    float zoomDampening = 5;
    /// Idle time before the drift starts; 0 or less switches the drift off.
    float rotateOnOff = 1;

    float xDeg = 0;
    float yDeg = 0;
    float currentDistance = 0;
    float desiredDistance = 0;
    engine::Quat currentRotation{1, 0, 0, 0};
    engine::Quat desiredRotation{1, 0, 0, 0};
    engine::Quat rotation{1, 0, 0, 0};
    engine::Vec3 position{0};
    float idleTimer = 0;
    float idleSmooth = 0;

    void OnEnable() override { Init(); }
    void Start() override { Init(); }
    void LateUpdate() override;

    /// Picks up the camera's current pose; makes a "Cam Target" ahead of it when none is set.
    void Init();

    static void Describe(engine::ClassBuilder<CameraRotate>& c);

  private:
    /// Eases the camera's rotation toward the azimuth and elevation by the given fraction.
    void TurnToward(float fraction);
    engine::Vec3 OrbitPosition() const;
};

}  // namespace game
