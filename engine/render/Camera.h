#pragma once
// A perspective camera looking along its object's forward (Z) axis, with per-camera distance fog.
// The sky comes from a Skybox on the same object; without one the background colour fills.
#include "engine/core/Object.h"

namespace engine {

class Camera : public Behaviour<Camera> {
    AIRLIFT_CLASS(Camera)
  public:
    /// Vertical field of view in degrees.
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    /// Higher wins: the enabled camera of highest depth is the view.
    float depth = 0;
    Color backgroundColor{0.35f, 0.50f, 0.70f, 1};

    /// Linear fog from fogStartDistance (none) to fogEndDistance (only fog colour).
    bool fog = false;
    Color fogColor{0.72f, 0.84f, 0.95f, 1};
    float fogStartDistance = 80;
    float fogEndDistance = 500;

    /// World to GL eye space (which looks along -Z).
    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix(float aspect) const;
    /// Window pixels (origin bottom-left) of a world point and its distance in front of the camera
    /// (negative behind it).
    Vec3 WorldToScreenPoint(const Vec3& world, Vec2 screenPixels) const;

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(ClassBuilder<Camera>& c);
};

}  // namespace engine
