/*
 * Turns collider components into Bullet shapes and ties them to the physics world while they are
 * enabled. Each CreateShape bakes the given world scale into the dimensions and returns the shape
 * with its scaled center as offset. The base class handles joining and leaving through link_,
 * whose body also answers attachedRigidbody.
 */
#include "engine/physics/Collider.h"

#include <algorithm>

#include "engine/physics/BulletWorld.h"

namespace engine {

using physics::Shape;
using physics::ToBt;

namespace {

// Only the origin is set; the offset's rotation stays identity, so shapes keep the object's axes.
std::unique_ptr<Shape> WithOffset(std::unique_ptr<btCollisionShape> s, const Vec3& offset) {
    auto shape = std::make_unique<Shape>();
    shape->shape = std::move(s);
    shape->offset.setOrigin(ToBt(offset));
    return shape;
}

// Compares magnitudes, so a mirrored (negative) scale still gives a positive size.
float MaxOf(float a, float b) {
    return std::max(std::abs(a), std::abs(b));
}

}  // namespace

Rigidbody* Collider::attachedRigidbody() const {
    return link_.body ? link_.body->rigidbody : nullptr;
}

void Collider::OnEnable() {
    PhysicsWorld::Impl::Join(*this, link_, &PhysicsWorld::Impl::AddCollider);
}

void Collider::OnDisable() {
    PhysicsWorld::Impl::Leave(*this, link_, &PhysicsWorld::Impl::RemoveCollider);
}

void Collider::Describe(ClassBuilder<Collider>& c) {
    c.Field("isTrigger", &Collider::isTrigger).Field("center", &Collider::center);
}

std::unique_ptr<Shape> BoxCollider::CreateShape(const Vec3& scale) const {
    // Bullet takes half extents: size (2, 1, 4) at scale (-1, 2, 1) gives (1, 1, 2). The center
    // keeps the sign, so mirroring moves it to the other side.
    return WithOffset(std::make_unique<btBoxShape>(ToBt(glm::abs(size * scale) * 0.5f)), center * scale);
}

void BoxCollider::Describe(ClassBuilder<BoxCollider>& c) {
    c.Base<Collider>().Field("size", &BoxCollider::size);
}

std::unique_ptr<Shape> SphereCollider::CreateShape(const Vec3& scale) const {
    // A sphere cannot stretch, so the largest scale wins: radius 0.5 at scale (1, -3, 2) gives
    // 1.5.
    const float r = radius * std::max(MaxOf(scale.x, scale.y), std::abs(scale.z));
    return WithOffset(std::make_unique<btSphereShape>(r), center * scale);
}

void SphereCollider::Describe(ClassBuilder<SphereCollider>& c) {
    c.Base<Collider>().Field("radius", &SphereCollider::radius);
}

std::unique_ptr<Shape> CapsuleCollider::CreateShape(const Vec3& scale) const {
    // Clamped because it also indexes scale below; 7 is taken as 2 (Z).
    const int axis = std::clamp(direction, 0, 2);
    const float across = axis == 0   ? MaxOf(scale.y, scale.z)
                         : axis == 1 ? MaxOf(scale.x, scale.z)
                                     : MaxOf(scale.x, scale.y);
    // Radius 0.5 and height 2 at scale 1 leave 2 - 1 = 1 of straight part. A height below twice
    // the radius leaves 0, a plain ball of radius r.
    const float r = radius * across;
    // Bullet measures only the straight part between the caps.
    const float straight = std::max(0.f, height * std::abs(scale[axis]) - 2 * r);
    std::unique_ptr<btCollisionShape> s;
    // Bullet has one capsule class per axis; the one without a suffix stands along Y.
    if (axis == 0)
        s = std::make_unique<btCapsuleShapeX>(r, straight);
    else if (axis == 1)
        s = std::make_unique<btCapsuleShape>(r, straight);
    else
        s = std::make_unique<btCapsuleShapeZ>(r, straight);
    return WithOffset(std::move(s), center * scale);
}

void CapsuleCollider::Describe(ClassBuilder<CapsuleCollider>& c) {
    c.Base<Collider>()
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
}

AIRLIFT_REGISTER(Collider);
AIRLIFT_REGISTER(BoxCollider);
AIRLIFT_REGISTER(SphereCollider);
AIRLIFT_REGISTER(CapsuleCollider);

}  // namespace engine
