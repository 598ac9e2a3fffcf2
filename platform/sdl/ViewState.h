#pragma once
// What every 3D pass needs to know about the view of this frame.
#include "engine/core/Math.h"

namespace engine {
class Camera;
}

namespace platform::sdl {

struct ViewState {
    const engine::Camera* camera = nullptr;
    engine::Mat4 view{1}, projection{1}, viewProjection{1};
    engine::Vec3 cameraPosition{0}, cameraRight{1, 0, 0}, cameraUp{0, 1, 0};
    engine::Vec4 frustum[6];  // planes (normal, distance), pointing inside

    // Light of the frame: the sun, the sky's ambient (above, at and below the horizon) and fog.
    engine::Vec3 lightDirection{0, -1, 0};
    engine::Vec3 lightColor{0};
    engine::Vec3 ambientTop{0}, ambientHorizon{0}, ambientBottom{0};
    engine::Vec4 fog{0};  // start, end, on (0 or 1), unused
    engine::Vec3 fogColor{0};

    static ViewState For(const engine::Camera& camera, float aspect);
    /// False when a sphere lies wholly outside the view.
    bool SphereVisible(const engine::Vec3& center, float radius) const;
};

}  // namespace platform::sdl
