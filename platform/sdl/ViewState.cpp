/*
 * Computes a camera's matrices, axes and six normalized clipping planes in one call, for
 * SphereVisible to test spheres against; the light and fog fields keep their defaults.
 */
#include "platform/sdl/ViewState.h"

#include "engine/core/Object.h"
#include "engine/render/Camera.h"

namespace platform::sdl {

ViewState ViewState::For(const engine::Camera& camera, float aspect) {
    ViewState v;
    v.camera = &camera;
    v.view = camera.ViewMatrix();
    v.projection = camera.ProjectionMatrix(aspect);
    v.viewProjection = v.projection * v.view;
    const engine::Transform& t = camera.transform();
    v.cameraPosition = t.position();
    v.cameraRight = t.right();
    v.cameraUp = t.up();
    // Planes from the rows of the view-projection matrix (Gribb and Hartmann).
    const engine::Mat4& m = v.viewProjection;
    // glm stores columns, so m[c][r] with a fixed r gathers a row.
    auto row = [&](int r) { return engine::Vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    const engine::Vec4 planes[6] = {row(3) + row(0), row(3) - row(0), row(3) + row(1),
                                    row(3) - row(1), row(3) + row(2), row(3) - row(2)};
    // Unit normals make each plane value a true distance, comparable with a radius: for r = 2, -3
    // is rejected and -1 kept.
    for (int i = 0; i < 6; ++i) v.frustum[i] = planes[i] / glm::length(engine::Vec3(planes[i]));
    return v;
}

bool ViewState::SphereVisible(const engine::Vec3& c, float r) const {
    for (const engine::Vec4& p : frustum)
        if (glm::dot(engine::Vec3(p), c) + p.w < -r) return false;
    return true;
}

}  // namespace platform::sdl
