// Registration of the render components with the engine's render world, and the camera maths.
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Skybox.h"

namespace engine {

AIRLIFT_REGISTER(Camera);
AIRLIFT_REGISTER(Light);
AIRLIFT_REGISTER(Skybox);
AIRLIFT_REGISTER(MeshRenderer);

// --- render world ---

Camera* RenderWorld::activeCamera() const {
    // Among cameras of equal depth the serial decides: depths 0, 0 and serials 4, 7 give the
    // second camera, while a camera of depth 1 beats both.
    const CameraEntry* best = nullptr;
    for (const CameraEntry& e : cameras_)
        if (!best || e.camera->depth > best->camera->depth ||
            (e.camera->depth == best->camera->depth && e.serial > best->serial))
            best = &e;
    return best ? best->camera : nullptr;
}

void RenderWorld::Add(Camera* c) {
    // Serials are handed out on each enable and not reused, so a camera switched off and on again
    // counts as the latest.
    cameras_.push_back({c, nextSerial_++});
}

void RenderWorld::Remove(Camera* c) {
    for (size_t i = 0; i < cameras_.size(); ++i)
        if (cameras_[i].camera == c) {
            cameras_.erase(cameras_.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

// --- camera ---

Mat4 Camera::ViewMatrix() const {
    // Built from position and rotation alone, so the object's scale does not distort the view.
    const Mat4 world =
        glm::translate(Mat4(1), transform().position()) * glm::mat4_cast(transform().rotation());
    // Our cameras look along +Z; GL's eye space looks along -Z.
    return glm::scale(Mat4(1), Vec3(1, 1, -1)) * glm::inverse(world);
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
    // fieldOfView is the vertical angle in degrees. A zero or negative aspect falls back to 1, as
    // glm::perspective needs a usable ratio.
    return glm::perspective(glm::radians(fieldOfView), aspect > 0 ? aspect : 1.f, nearClipPlane,
                            farClipPlane);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world, Vec2 screen) const {
    const Vec4 clip = ProjectionMatrix(screen.x / screen.y) * ViewMatrix() * Vec4(world, 1);
    const float w = clip.w != 0 ? clip.w : 1e-6f;
    const Vec2 ndc = Vec2(clip.x, clip.y) / w;
    const float distance = glm::dot(world - transform().position(), transform().forward());
    // Maps -1..1 to pixels from the bottom left: an ndc.x of 0.5 on a width of 800 gives 600. The
    // third number is the distance along the view direction, negative for points behind the
    // camera.
    return {(ndc.x * 0.5f + 0.5f) * screen.x, (ndc.y * 0.5f + 0.5f) * screen.y, distance};
}

void Camera::OnEnable() {
    engine().render().Add(this);
}
void Camera::OnDisable() {
    engine().render().Remove(this);
}

void Camera::Describe(ClassBuilder<Camera>& c) {
    c.Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("depth", &Camera::depth)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("fog", &Camera::fog)
        .Field("fogColor", &Camera::fogColor)
        .Field("fogStartDistance", &Camera::fogStartDistance)
        .Field("fogEndDistance", &Camera::fogEndDistance);
}

// --- light ---

void Light::OnEnable() {
    // Joins the end of the list, while mainLight takes the front, so a light switched off and on
    // again falls behind the others that stayed enabled.
    engine().render().Add(this);
}
void Light::OnDisable() {
    engine().render().Remove(this);
}

void Light::Describe(ClassBuilder<Light>& c) {
    c.Field("color", &Light::color).Field("intensity", &Light::intensity);
}

// --- mesh renderer ---

void MeshRenderer::OnEnable() {
    engine().render().Add(this);
}
void MeshRenderer::OnDisable() {
    // The render world holds plain pointers, so this must run before the component goes away.
    engine().render().Remove(this);
}

}  // namespace engine
