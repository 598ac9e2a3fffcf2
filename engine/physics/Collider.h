#pragma once
// Collision shapes as components. A collider joins the compound of the nearest Rigidbody on its
// object or above it, or stands alone as a static collider. Sizes are scaled by the object's world
// scale when the collider enters the simulation.
#include <memory>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace physics {
struct Shape;
}

class Collider : public Component {
    AIRLIFT_CLASS(Collider)
  public:
    /// Reports overlaps as trigger contacts and never pushes anything.
    bool isTrigger = false;
    /// Offset of the shape from the object's origin, in local axes.
    Vec3 center{0};

    /// The body this collider is part of; null when static or out of the simulation.
    Rigidbody* attachedRigidbody() const;
    bool inWorld() const { return link_.body != nullptr; }

    void OnEnable() override;
    void OnDisable() override;

    /// Builds the Bullet shape for the given world scale.
    virtual std::unique_ptr<physics::Shape> CreateShape(const Vec3& scale) const = 0;
    /// Triangle meshes and heightfields can only be static.
    virtual bool staticOnly() const { return false; }

    static void Describe(ClassBuilder<Collider>& c);

  private:
    friend class PhysicsWorld;
    friend struct PhysicsWorld::Impl;
    physics::Link link_;
};

class BoxCollider : public Behaviour<BoxCollider, Collider> {
    AIRLIFT_CLASS(BoxCollider)
  public:
    /// Full edge lengths.
    Vec3 size{1};
    std::unique_ptr<physics::Shape> CreateShape(const Vec3& scale) const override;
    static void Describe(ClassBuilder<BoxCollider>& c);
};

class SphereCollider : public Behaviour<SphereCollider, Collider> {
    AIRLIFT_CLASS(SphereCollider)
  public:
    float radius = 0.5f;
    std::unique_ptr<physics::Shape> CreateShape(const Vec3& scale) const override;
    static void Describe(ClassBuilder<SphereCollider>& c);
};

class CapsuleCollider : public Behaviour<CapsuleCollider, Collider> {
    AIRLIFT_CLASS(CapsuleCollider)
  public:
    float radius = 0.5f;
    /// End to end, caps included.
    float height = 2;
    /// Axis of the capsule: 0 = X, 1 = Y, 2 = Z.
    int direction = 1;
    std::unique_ptr<physics::Shape> CreateShape(const Vec3& scale) const override;
    static void Describe(ClassBuilder<CapsuleCollider>& c);
};

}  // namespace engine
