/*
 * Ties two rigid bodies, or one body and the world, with a Bullet cone-twist constraint. Enabling
 * a joint only files a record; SyncJoints later builds the constraint once the bodies it needs
 * exist, and rebuilds it when they change. DropJointsOf takes the constraints off a body but keeps
 * their records, so a later SyncJoints can connect them again.
 */
#include "engine/physics/CharacterJoint.h"

#include <algorithm>
#include <glm/gtx/quaternion.hpp>

#include "engine/physics/BulletWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using physics::Body;
using physics::JointRecord;
using physics::ToBt;

void CharacterJoint::OnEnable() {
    PhysicsWorld::Impl::Join(*this, link_, &PhysicsWorld::Impl::AddJoint);
}

void CharacterJoint::OnDisable() {
    PhysicsWorld::Impl::Leave(*this, link_, &PhysicsWorld::Impl::RemoveJoint);
}

bool CharacterJoint::connected() const {
    if (!link_.world) return false;
    // A record without a constraint is a joint still waiting for a body, which counts as not
    // connected.
    for (auto& rec : link_.world->impl_->joints)
        if (rec->joint == this) return rec->constraint != nullptr;
    return false;
}

void CharacterJoint::Describe(ClassBuilder<CharacterJoint>& c) {
    c.Field("connectedBody", &CharacterJoint::connectedBody)
        .Field("anchor", &CharacterJoint::anchor)
        .Field("axis", &CharacterJoint::axis)
        .Field("swing1Limit", &CharacterJoint::swing1Limit)
        .Field("swing2Limit", &CharacterJoint::swing2Limit)
        .Field("twistLimit", &CharacterJoint::twistLimit);
}

AIRLIFT_REGISTER(CharacterJoint);

namespace {

// The world holds only a raw pointer to the constraint, so it must be removed there before reset()
// frees it.
void Disconnect(btDiscreteDynamicsWorld& world, JointRecord& rec) {
    if (rec.constraint) world.removeConstraint(rec.constraint.get());
    rec.constraint.reset();
    rec.a = rec.b = nullptr;
}

}  // namespace

Body* PhysicsWorld::Impl::BodyOfRigidbody(const Rigidbody* rb) {
    return rb ? rb->link_.body : nullptr;
}

// Makes no constraint yet, so the joint may be enabled before its bodies have joined.
void PhysicsWorld::Impl::AddJoint(CharacterJoint& j) {
    joints.push_back(std::make_unique<JointRecord>());
    joints.back()->joint = &j;
}

void PhysicsWorld::Impl::RemoveJoint(CharacterJoint& j) {
    auto it = std::find_if(joints.begin(), joints.end(), [&](auto& rec) { return rec->joint == &j; });
    if (it == joints.end()) return;
    Disconnect(world, **it);
    joints.erase(it);
}

// A constraint refers to its bodies directly, so this has to run while b still exists.
void PhysicsWorld::Impl::DropJointsOf(const Body& b) {
    for (auto& rec : joints)
        if (rec->a == &b || rec->b == &b) Disconnect(world, *rec);
}

void PhysicsWorld::Impl::SyncJoints() {
    for (auto& recPtr : joints) {
        JointRecord& rec = *recPtr;
        const CharacterJoint& j = *rec.joint;
        Body* a = BodyOfRigidbody(j.gameObject().GetComponent<Rigidbody>());
        Body* b = BodyOfRigidbody(j.connectedBody);
        // Body slots are reused, so an equal pointer may stand for a newer body; the generation
        // tells them apart. connectedBody is compared too: if it goes from null to a Rigidbody
        // without a body, b is null both times, yet the old tie to the world must go.
        const bool same = rec.constraint && rec.a == a && rec.b == b &&
                          rec.connectedBody == j.connectedBody && (!a || rec.aGeneration == a->generation) &&
                          (!b || rec.bGeneration == b->generation);
        if (same) continue;
        Disconnect(world, rec);
        // A connectedBody that is set but has no body must not be taken for a tie to the world;
        // the joint waits and is tried again at the next call.
        if (!a || (j.connectedBody && !b)) continue;

        // Bullet twists about the X axis of the joint frame, so toAxis turns kRight onto the axis.
        // A zero axis cannot be normalized and falls back to kRight.
        const Vec3 twist = glm::length(j.axis) > 0 ? glm::normalize(j.axis) : kRight;
        const Quat toAxis = glm::rotation(kRight, twist);
        // The body's pose carries no scale, so it goes into the anchor: (0, 1, 0) at scale 2
        // becomes (0, 2, 0).
        const btTransform frameA = ToBt(j.anchor * j.transform().lossyScale(), toAxis);
        btRigidBody& ra = a->rigid();
        if (b) {
            btRigidBody& rb = b->rigid();
            // The connected side is anchored where the joint sits now.
            const btTransform frameB = rb.getWorldTransform().inverse() * ra.getWorldTransform() * frameA;
            rec.constraint = std::make_unique<btConeTwistConstraint>(ra, rb, frameA, frameB);
        } else {
            rec.constraint = std::make_unique<btConeTwistConstraint>(ra, frameA);
        }
        rec.constraint->setLimit(glm::radians(j.swing1Limit), glm::radians(j.swing2Limit),
                                 glm::radians(j.twistLimit));
        // The true turns off collisions between the two linked bodies, which may overlap at the
        // joint.
        world.addConstraint(rec.constraint.get(), true);
        rec.a = a;
        rec.b = b;
        rec.connectedBody = j.connectedBody;
        rec.aGeneration = a->generation;
        rec.bGeneration = b ? b->generation : 0;
    }
}

}  // namespace engine
