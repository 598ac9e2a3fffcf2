#pragma once
// Rigid-body physics on Bullet, stepped once per engine fixed step.
//
// One fixed step: apply body settings changed since the last step (mass, kinematic, gravity, joints)
// -> push kinematic poses and moved transforms into Bullet -> one Bullet step of exactly the fixed
// step length -> write dynamic poses back to the transforms -> contacts. Contacts are read from
// Bullet's manifolds after the step, compared with the previous step and delivered as begin, stay
// and end to the components of both objects; an object destroyed or switched off meanwhile gets
// nothing, and losing a body that way ends its contacts silently.
//
// Bodies: a Rigidbody with the colliders of its object and of children without their own body
// forms one compound; a collider with no Rigidbody above it is static. A collider switched on joins
// the simulation at the next step (or ray cast), so its fields can be set right after it is added;
// its shape, trigger flag and place are taken then. Static colliders do not follow later moves:
// give a moving object a kinematic body.
// Solid contacts need a dynamic body on one side; triggers also fire for kinematic bodies.
//
// Bullet stays inside engine/physics; components reach it through opaque handles.
#include <cstdint>
#include <memory>

#include "engine/core/Engine.h"

namespace engine {

class Rigidbody;
class Collider;
class CharacterJoint;
class PhysicsWorld;

namespace physics {
struct Body;
/// A component's tie to the world. Copies of a component start untied.
struct Link {
    PhysicsWorld* world = nullptr;
    Body* body = nullptr;
    Link() = default;
    Link(const Link&) {}
    Link& operator=(const Link&) = delete;
    void Clear() { world = nullptr, body = nullptr; }
};
}  // namespace physics

constexpr uint32_t kAllLayers = 0xffffffffu;

struct RaycastHit {
    Vec3 point{0};
    Vec3 normal{0};
    float distance = 0;
    Collider* collider = nullptr;
    /// The body the collider belongs to; null for a static collider.
    Rigidbody* rigidbody = nullptr;
    GameObject* gameObject() const;
};

class PhysicsWorld final : public Subsystem {
  public:
    /// Installs itself in the engine and takes in the bodies already switched on. It must be destroyed
    /// before its engine; its components then simply leave the simulation.
    explicit PhysicsWorld(Engine& engine);
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld() override;

    Vec3 gravity() const { return gravity_; }
    void SetGravity(const Vec3& g);

    void FixedStep(Engine& engine, float dt) override;

    /// Closest collider hit along the ray within maxDistance whose object's layer is in layerMask.
    /// Triggers are skipped unless hitTriggers.
    bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                 uint32_t layerMask = kAllLayers, bool hitTriggers = false) const;

    /// Number of Bullet collision objects in the simulation (bodies and static colliders).
    int objectCount() const;

    struct Impl;

  private:
    friend class Rigidbody;
    friend class Collider;
    friend class CharacterJoint;
    Engine& engine_;
    Vec3 gravity_{0, -9.81f, 0};
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
