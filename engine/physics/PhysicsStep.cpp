// One fixed step of the physics world: settings, poses in, Bullet, poses out, contacts.
#include <cmath>

#include "engine/physics/BulletWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using physics::Body;
using physics::BodyKind;
using physics::FromBt;
using physics::ToBt;

btTransform physics::ThroughMotionState(const btTransform& pose) {
    btMatrix3x3 basis = pose.getBasis();
    const btVector3& origin = pose.getOrigin();
    // Zero unless a value is not finite (or so large that the sum is not).
    btScalar probe = 0;
    for (int i = 0; i < 3; ++i) probe += (basis[i].x() + basis[i].y() + basis[i].z() + origin[i]) * 0;
    if (probe != 0) {
        const btTransform& identity = btTransform::getIdentity();
        return (pose * identity) * identity.inverse();
    }
    // A product with an identity adds zeros to each value: one that is not zero stays as it is, and
    // a sum of zeros is negative only when each of them is, that is when its whole row is negative.
    // Adding a positive zero turns a negative zero positive and leaves the rest alone.
    const btVector3 zero(0, 0, 0);
    for (int i = 0; i < 3; ++i) {
        btVector3& row = basis[i];
        if (!(std::signbit(row.x()) && std::signbit(row.y()) && std::signbit(row.z()))) row += zero;
    }
    // The origin comes out of the second product added to a positive zero.
    return btTransform(basis, origin + zero);
}

void PhysicsWorld::Impl::Step(float dt) {
    PlacePending();
    for (size_t i = 0; i < moving.size(); ++i) ApplySettings(*moving[i]);
    SyncJoints();
    PushPoses(dt);
    // Exactly one Bullet step of the engine's fixed length; the engine owns the accumulator.
    world.stepSimulation(dt, 0, dt);
    PullPoses();
    GatherContacts();
    DiffContacts();
    DeliverContacts();
}

void PhysicsWorld::Impl::PushPoses(float dt) {
    for (Body* b : moving) {
        const Rigidbody& rb = *b->rigidbody;
        const Transform& t = rb.transform();
        btRigidBody& r = b->rigid();
        if (b->kind == BodyKind::Kinematic) {
            // Bullet works out the body's velocities from this pose at the start of its step.
            r.getWorldTransform() = physics::ThroughMotionState(ToBt(t.position(), t.rotation()));
            continue;
        }
        // A transform moved by game code since the last step carries the body with it.
        if (t.localPosition() != b->lastLocalPosition || t.localRotation() != b->lastLocalRotation) {
            const btTransform pose = ToBt(t.position(), t.rotation());
            r.setWorldTransform(pose);
            r.setInterpolationWorldTransform(pose);
            b->motion->setWorldTransform(pose);
            b->lastLocalPosition = t.localPosition();
            b->lastLocalRotation = t.localRotation();
        }
        if (rb.drag > 0) r.setLinearVelocity(r.getLinearVelocity() / (1 + rb.drag * dt));
        if (rb.angularDrag > 0) r.setAngularVelocity(r.getAngularVelocity() / (1 + rb.angularDrag * dt));
        if (rb.constantForce != Vec3(0) || rb.constantRelativeForce != Vec3(0))
            r.applyCentralForce(ToBt(rb.constantForce) +
                                r.getWorldTransform().getBasis() * ToBt(rb.constantRelativeForce));
    }
}

void PhysicsWorld::Impl::PullPoses() {
    for (Body* b : moving) {
        if (b->kind != BodyKind::Dynamic) continue;
        Transform& t = b->rigidbody->transform();
        const btTransform& pose = b->rigid().getWorldTransform();
        t.SetPosition(FromBt(pose.getOrigin()));
        t.SetRotation(FromBt(pose.getRotation()));
        b->lastLocalPosition = t.localPosition();
        b->lastLocalRotation = t.localRotation();
    }
}

}  // namespace engine
