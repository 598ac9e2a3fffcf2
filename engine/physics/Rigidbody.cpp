/*
 * Gives game code handles on a Bullet rigid body through link_, which OnEnable joins to the
 * physics world and OnDisable takes out again. While link_.body is null, forces and velocity
 * changes are dropped rather than queued, and the getters return zero. The mass, drag and gravity
 * fields are not pushed to Bullet here.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/BulletWorld.h"

namespace engine {

using physics::FromBt;
using physics::ToBt;

void Rigidbody::OnEnable() {
    PhysicsWorld::Impl::Join(*this, link_, &PhysicsWorld::Impl::AddRigidbody);
}

void Rigidbody::OnDisable() {
    PhysicsWorld::Impl::Leave(*this, link_, &PhysicsWorld::Impl::RemoveRigidbody);
}

bool Rigidbody::inWorld() const {
    return link_.body != nullptr;
}

void Rigidbody::AddForce(const Vec3& force) {
    if (link_.body) link_.body->rigid().applyCentralForce(ToBt(force));
}

// Body axes are the object's current axes: the transform leads between steps.
void Rigidbody::AddRelativeForce(const Vec3& force) {
    if (link_.body) link_.body->rigid().applyCentralForce(ToBt(transform().rotation() * force));
}

void Rigidbody::AddTorque(const Vec3& torque) {
    if (link_.body) link_.body->rigid().applyTorque(ToBt(torque));
}

void Rigidbody::AddRelativeTorque(const Vec3& torque) {
    if (link_.body) link_.body->rigid().applyTorque(ToBt(transform().rotation() * torque));
}

Vec3 Rigidbody::velocity() const {
    return link_.body ? FromBt(link_.body->rigid().getLinearVelocity()) : Vec3(0);
}

void Rigidbody::SetVelocity(const Vec3& v) {
    if (link_.body) link_.body->rigid().setLinearVelocity(ToBt(v));
}

Vec3 Rigidbody::angularVelocity() const {
    return link_.body ? FromBt(link_.body->rigid().getAngularVelocity()) : Vec3(0);
}

void Rigidbody::SetAngularVelocity(const Vec3& w) {
    if (link_.body) link_.body->rigid().setAngularVelocity(ToBt(w));
}

// The transform is always written, even with no body, so the rotation is not lost outside the
// simulation. With a body, its pose is updated too, and its velocities are left alone.
void Rigidbody::SetLocalRotation(const Quat& q) {
    Transform& t = transform();
    t.SetLocalRotation(q);
    physics::Body* b = link_.body;
    if (!b) return;
    btRigidBody& r = b->rigid();
    // Starting from the body's own pose keeps its position; only the orientation changes.
    btTransform pose = r.getWorldTransform();
    // Bullet needs the world rotation, which differs from q under a rotated parent.
    pose.setRotation(ToBt(t.rotation()));
    r.setWorldTransform(pose);
    // Bullet derives motion state poses from the interpolation transform, so a stale one would
    // bring back the old rotation.
    r.setInterpolationWorldTransform(pose);
    b->lastLocalRotation = t.localRotation();
}

void Rigidbody::Describe(ClassBuilder<Rigidbody>& c) {
    c.Field("mass", &Rigidbody::mass)
        .Field("drag", &Rigidbody::drag)
        .Field("angularDrag", &Rigidbody::angularDrag)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("constantForce", &Rigidbody::constantForce)
        .Field("constantRelativeForce", &Rigidbody::constantRelativeForce);
}

AIRLIFT_REGISTER(Rigidbody);

}  // namespace engine
