#pragma once
// A moving body: dynamic (forces, gravity, contacts) or kinematic (follows its transform and pushes
// dynamic bodies). Forces added during a fixed step act over that step and are then cleared; the
// constant forces act every step. Bodies never fall asleep, because the game drives them.
//
// Settings (mass, drag, kinematic, gravity) are plain fields; the world applies changes at the start
// of the next step, so they can be flipped from anywhere, contact callbacks included.
#include "engine/physics/PhysicsWorld.h"

namespace engine {

class Rigidbody : public Behaviour<Rigidbody> {
    AIRLIFT_CLASS(Rigidbody)
  public:
    float mass = 1;
    /// Linear and angular slowing: each step the velocity is divided by (1 + drag * dt).
    float drag = 0;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    /// Pushed every fixed step, in world axes and in body axes.
    Vec3 constantForce{0};
    Vec3 constantRelativeForce{0};

    void AddForce(const Vec3& force);
    void AddRelativeForce(const Vec3& force);
    void AddTorque(const Vec3& torque);
    void AddRelativeTorque(const Vec3& torque);

    /// World velocity; 0 while the body is out of the simulation.
    Vec3 velocity() const;
    void SetVelocity(const Vec3& v);
    /// Radians per second about world axes.
    Vec3 angularVelocity() const;
    void SetAngularVelocity(const Vec3& w);
    /// Sets the object's local rotation and the body's orientation at once, keeping the velocities.
    void SetLocalRotation(const Quat& q);
    /// In the simulation: switched on with a physics world installed.
    bool inWorld() const;

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(ClassBuilder<Rigidbody>& c);

  private:
    friend class PhysicsWorld;
    friend struct PhysicsWorld::Impl;
    physics::Link link_;
};

}  // namespace engine
