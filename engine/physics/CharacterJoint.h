#pragma once
// A ball joint with a cone swing limit and a twist limit (a sling or a rag-doll limb). It ties the
// Rigidbody of its own object to connectedBody, or to a fixed point in the world when that is null.
// Changing connectedBody takes effect at the next fixed step.
#include "engine/physics/PhysicsWorld.h"

namespace engine {

class CharacterJoint : public Behaviour<CharacterJoint> {
    AIRLIFT_CLASS(CharacterJoint)
  public:
    Rigidbody* connectedBody = nullptr;
    /// Joint point in the object's local axes.
    Vec3 anchor{0};
    /// Twist axis in the object's local axes.
    Vec3 axis{1, 0, 0};
    /// Swing limits about the two axes across the twist axis, and the twist limit, in degrees.
    float swing1Limit = 40;
    float swing2Limit = 40;
    float twistLimit = 20;

    /// True while Bullet holds the joint (both bodies in the simulation).
    bool connected() const;

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(ClassBuilder<CharacterJoint>& c);

  private:
    friend class PhysicsWorld;
    friend struct PhysicsWorld::Impl;
    physics::Link link_;  // only its world is used
};

}  // namespace engine
