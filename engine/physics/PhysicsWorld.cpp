/*
 * Keeps the set of Bullet collision objects in line with the Rigidbody, Collider and
 * CharacterJoint components that are switched on. A collider waits in pending until Place makes it
 * a static body of its own or a child of the nearest Rigidbody above it. Bodies live in reusable
 * slots, and body and component point at each other through link_.body, so both ends must be
 * cleared together. Rebuild gives a Rigidbody's body its shape, mass, flags and filter, and has to
 * follow whenever children are attached or detached. ApplySettings catches fields that game code
 * changed between steps.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using physics::Body;
using physics::BodyKind;
using physics::FromBt;
using physics::ToBt;

// The object of the collider itself, which may be a child of the one that holds the rigidbody.
GameObject* RaycastHit::gameObject() const {
    return collider ? &collider->gameObject() : nullptr;
}

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>()) {
    impl_->world.setGravity(ToBt(gravity_));
    assert(!engine_.physics_ && "one physics world per engine: its bodies join the engine's one");
    engine_.physics_ = this;
    engine_.AddSubsystem(this);
    // Bodies first, so colliders switched on before the world existed join their bodies.
    engine_.ForEachObject([&](GameObject& o) {
        for (auto& c : o.components()) {
            auto* rb = dynamic_cast<Rigidbody*>(c.get());
            if (!rb || !rb->isActiveAndEnabled()) continue;
            rb->link_.world = this;
            impl_->AddRigidbody(*rb);
        }
    });
    // AddRigidbody may already have taken some of these colliders; AddCollider ignores those, but
    // they still need link_.world set here.
    engine_.ForEachObject([&](GameObject& o) {
        for (auto& c : o.components()) {
            if (!c->isActiveAndEnabled()) continue;
            if (auto* col = dynamic_cast<Collider*>(c.get())) {
                col->link_.world = this;
                impl_->AddCollider(*col);
            } else if (auto* j = dynamic_cast<CharacterJoint*>(c.get())) {
                j->link_.world = this;
                impl_->AddJoint(*j);
            }
        }
    });
}

PhysicsWorld::~PhysicsWorld() {
    engine_.RemoveSubsystem(this);
    engine_.physics_ = nullptr;
    // Every component tied to this world forgets it, placed in the simulation or not.
    auto forget = [this](physics::Link& link) {
        if (link.world == this) link.Clear();
    };
    // By class table rather than dynamic_cast: a whole scene is walked, mostly meshes and scripts.
    const ClassInfo& rigidbody = ClassOf<Rigidbody>();
    const ClassInfo& collider = ClassOf<Collider>();
    const ClassInfo& joint = ClassOf<CharacterJoint>();
    engine_.ForEachObject([&](GameObject& o) {
        for (auto& c : o.components()) {
            // Walks from the component's own class up through its bases, so a class derived from
            // Collider is found as well. A match also proves that the static_cast is valid; a
            // component matching none of the three runs off the end of the chain.
            for (const ClassInfo* ci = &c->classInfo(); ci; ci = ci->base) {
                if (ci == &rigidbody)
                    forget(static_cast<Rigidbody&>(*c).link_);
                else if (ci == &collider)
                    forget(static_cast<Collider&>(*c).link_);
                else if (ci == &joint)
                    forget(static_cast<CharacterJoint&>(*c).link_);
                else
                    continue;
                break;
            }
        }
    });
}

void PhysicsWorld::SetGravity(const Vec3& g) {
    gravity_ = g;
    impl_->gravity = g;
    impl_->world.setGravity(ToBt(g));
    // These bodies carry BT_DISABLE_WORLD_GRAVITY, so the world's setGravity passes them over and
    // each dynamic one is set by hand. A useGravity changed since the last step is picked up later
    // by ApplySettings.
    for (Body* b : impl_->moving)
        if (b->kind == BodyKind::Dynamic)
            b->rigid().setGravity(b->appliedGravity ? ToBt(g) : btVector3(0, 0, 0));
}

void PhysicsWorld::FixedStep(Engine&, float dt) {
    impl_->Step(dt);
}

// Colliders still waiting in pending are not counted; a Rigidbody without colliders is.
int PhysicsWorld::objectCount() const {
    return impl_->world.getNumCollisionObjects();
}

// --- bodies ---

PhysicsWorld::Impl::Impl() {
    // Static colliders never move, so only moving bodies need their bounds refreshed each step.
    world.setForceUpdateAllAabbs(false);
    slots.reserve(256);
    moving.reserve(64);
    previous.reserve(256);
    current.reserve(256);
    events.reserve(256);
    pending.reserve(256);
}

PhysicsWorld::Impl::~Impl() {
    // Constraints refer to their bodies, so they leave the world while the bodies still exist.
    for (auto& rec : joints)
        if (rec->constraint) world.removeConstraint(rec->constraint.get());
    for (auto& slot : slots)
        if (slot->object && slot->object->getBroadphaseHandle())
            world.removeCollisionObject(slot->object.get());
}

// Slots hold pointers, so a Body keeps its address when the vector grows; links, moving and
// Bullet's user pointers rely on that. A reused slot keeps the generation FreeBody raised, which
// tells its new body from the old one in stored contact pairs.
Body& PhysicsWorld::Impl::NewBody(GameObject& owner) {
    Body* b;
    if (!freeSlots.empty()) {
        b = slots[freeSlots.back()].get();
        freeSlots.pop_back();
    } else {
        slots.push_back(std::make_unique<Body>());
        b = slots.back().get();
        b->slot = static_cast<uint32_t>(slots.size() - 1);
    }
    b->used = true;
    b->owner = &owner;
    return *b;
}

// Leaves the colliders without a body and does not look for a new one; a caller that wants to keep
// them must copy the list first, because children is emptied here.
void PhysicsWorld::Impl::FreeBody(Body& b) {
    if (b.rigidbody) {
        DropJointsOf(b);
        moving.erase(std::remove(moving.begin(), moving.end(), &b), moving.end());
        b.rigidbody->link_.body = nullptr;
    }
    // Out of the world before anything is freed: the object points at its shape and motion state,
    // so it is also reset before them.
    if (b.object && b.object->getBroadphaseHandle()) world.removeCollisionObject(b.object.get());
    for (auto& child : b.children) child.collider->link_.body = nullptr;
    b.object.reset();
    b.motion.reset();
    b.children.clear();
    b.compound.reset();
    b.rigidbody = nullptr;
    b.owner = nullptr;
    b.used = false;
    // Makes contact pairs recorded for this body fail the Valid check, so no exit is delivered for
    // them.
    ++b.generation;
    freeSlots.push_back(b.slot);
}

// Nearest Rigidbody at or above the collider that has a body. One that is switched off or not yet
// added has none and is passed over, so the collider goes to the next one up.
Rigidbody* PhysicsWorld::Impl::OwningRigidbody(const Collider& c) {
    for (Transform* t = &c.transform(); t; t = t->parent()) {
        auto* rb = t->gameObject().GetComponent<Rigidbody>();
        if (rb && rb->link_.body) return rb;
    }
    return nullptr;
}

void PhysicsWorld::Impl::AddRigidbody(Rigidbody& rb) {
    Body& b = NewBody(rb.gameObject());
    b.rigidbody = &rb;
    rb.link_.body = &b;
    Transform& t = rb.transform();
    b.compound = std::make_unique<btCompoundShape>(false);
    b.motion = std::make_unique<btDefaultMotionState>(ToBt(t.position(), t.rotation()));
    // Mass 1 and the empty shape only serve to construct the object; the Rebuild at the end sets
    // the real ones before it first enters the world.
    b.object = std::make_unique<btRigidBody>(
        btRigidBody::btRigidBodyConstructionInfo(1, b.motion.get(), &emptyShape));
    b.object->setUserPointer(&b);
    // Without this flag Bullet would give the body the world's gravity whenever it is added,
    // undoing useGravity = false.
    b.rigid().setFlags(b.rigid().getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.lastLocalPosition = t.localPosition();
    b.lastLocalRotation = t.localRotation();
    moving.push_back(&b);

    // Colliders below that were static (or in a body further up) now belong here.
    scratch.clear();
    rb.gameObject().GetComponentsInChildren<Collider>(scratch);
    for (Collider* c : scratch) {
        // A collider below a nested Rigidbody that already has a body stays with that one.
        if (!c->isActiveAndEnabled() || c->staticOnly() || OwningRigidbody(*c) != &rb) continue;
        // Happens when a Rigidbody is added between a collider and its former owner. The old body
        // must be rebuilt, as its shape, inertia and trigger state may depend on the child it
        // lost.
        if (Body* old = c->link_.body) {
            if (old->rigidbody) {
                DetachChild(*old, *c);
                Rebuild(*old);
            } else {
                FreeBody(*old);
            }
        }
        AttachChild(b, *c);
    }
    Rebuild(b);
}

void PhysicsWorld::Impl::RemoveRigidbody(Rigidbody& rb) {
    Body* b = rb.link_.body;
    if (!b) return;
    // When the whole object goes away its colliders go too; otherwise they find a new home.
    const bool goingDown = rb.gameObject().destroyed() || !rb.gameObject().activeInHierarchy();
    // FreeBody empties children, so the colliders are copied out beforehand. It also clears
    // rb.link_.body, so OwningRigidbody will no longer find this Rigidbody when they are placed
    // again.
    scratch.clear();
    if (!goingDown)
        for (auto& child : b->children) scratch.push_back(child.collider);
    FreeBody(*b);
    for (size_t i = 0; i < scratch.size(); ++i)
        if (scratch[i]->isActiveAndEnabled()) AddCollider(*scratch[i]);
}

// The queue holds a collider once, however often it is added, and one that already has a body is
// ignored.
void PhysicsWorld::Impl::AddCollider(Collider& c) {
    if (c.link_.body || std::find(pending.begin(), pending.end(), &c) != pending.end()) return;
    pending.push_back(&c);
}

void PhysicsWorld::Impl::PlacePending() {
    if (pending.empty()) return;
    scratch.swap(pending);
    for (Collider* c : scratch)
        if (c->isActiveAndEnabled() && c->link_.world) Place(*c);
    scratch.clear();
}

void PhysicsWorld::Impl::Place(Collider& c) {
    // AddRigidbody may have attached the collider while it was waiting in the queue.
    if (c.link_.body) return;
    Rigidbody* rb = c.staticOnly() ? nullptr : OwningRigidbody(c);
    if (!rb) {
        MakeStatic(c);
        return;
    }
    AttachChild(*rb->link_.body, c);
    Rebuild(*rb->link_.body);
}

void PhysicsWorld::Impl::RemoveCollider(Collider& c) {
    // A collider can be switched off before it was ever placed; then it is only in the queue and
    // has no body.
    pending.erase(std::remove(pending.begin(), pending.end(), &c), pending.end());
    Body* b = c.link_.body;
    if (!b) return;
    // A static body holds exactly one collider, so the whole body goes with it.
    if (!b->rigidbody) {
        FreeBody(*b);
        return;
    }
    DetachChild(*b, c);
    Rebuild(*b);
}

void PhysicsWorld::Impl::MakeStatic(Collider& c) {
    Transform& t = c.transform();
    auto shape = c.CreateShape(t.lossyScale());
    // Without a shape no body is made and link_.body stays null.
    if (!shape) return;
    Body& b = NewBody(c.gameObject());
    b.kind = BodyKind::Static;
    b.trigger = c.isTrigger;
    shape->shape->setUserPointer(&c);
    b.object = std::make_unique<btCollisionObject>();
    b.object->setCollisionShape(shape->shape.get());
    b.object->setWorldTransform(ToBt(t.position(), t.rotation()) * shape->offset);
    b.object->setUserPointer(&b);
    b.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                (b.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    // With forced updates off, Bullet refreshes the bounds of active objects only; asleep, a
    // static collider costs nothing there.
    b.object->setActivationState(ISLAND_SLEEPING);
    b.children.push_back({&c, std::move(shape)});
    c.link_.body = &b;
    using namespace physics;
    if (b.trigger)
        world.addCollisionObject(b.object.get(), kGroupTrigger, kGroupDynamic | kGroupKinematic);
    else
        world.addCollisionObject(b.object.get(), kGroupStatic, kGroupDynamic);
}

void PhysicsWorld::Impl::AttachChild(Body& b, Collider& c) {
    Transform& t = c.transform();
    auto shape = c.CreateShape(t.lossyScale());
    if (!shape) return;
    Transform& bodyT = b.rigidbody->transform();
    // On the body's own object the two poses cancel out, and using the offset alone keeps it
    // exact: Rebuild compares with the identity, which a rounded product could miss. For a child
    // the pose is made relative to the body: unrotated, a collider at x = 13 under a body at x =
    // 10 lands at x = 3, plus its offset.
    const btTransform local = &c.gameObject() == b.owner
                                  ? shape->offset
                                  : ToBt(bodyT.position(), bodyT.rotation()).inverse() *
                                        ToBt(t.position(), t.rotation()) * shape->offset;
    shape->shape->setUserPointer(&c);
    // Compound and children grow together, so index i means the same collider in both; DetachChild
    // depends on it.
    b.compound->addChildShape(local, shape->shape.get());
    b.children.push_back({&c, std::move(shape)});
    c.link_.body = &b;
}

void PhysicsWorld::Impl::DetachChild(Body& b, Collider& c) {
    for (size_t i = 0; i < b.children.size(); ++i) {
        if (b.children[i].collider != &c) continue;
        // The compound swaps its last child into the hole; mirror that so indices keep matching.
        b.compound->removeChildShapeByIndex(static_cast<int>(i));
        std::swap(b.children[i], b.children.back());
        b.children.pop_back();
        break;
    }
    c.link_.body = nullptr;
}

void PhysicsWorld::Impl::Rebuild(Body& b) {
    // Bullet keeps the broadphase filter and mass of a body it holds, so take it out, change it and
    // put it back.
    btRigidBody& r = b.rigid();
    if (r.isInWorld()) world.removeRigidBody(&r);
    b.roomMin = btVector3(1, 1, 1);  // the new proxy starts from a tight box
    b.roomMax = btVector3(0, 0, 0);
    Rigidbody& rb = *b.rigidbody;
    b.kind = rb.isKinematic ? BodyKind::Kinematic : BodyKind::Dynamic;
    // Stores the raw value, not the substitute 1 used below. With mass 0, ApplySettings then sees
    // no difference and does not rebuild and warn again every step.
    b.appliedMass = rb.mass;
    b.appliedGravity = rb.useGravity;
    const bool empty = b.children.empty();
    // One solid collider makes the whole body solid. The test for empty is needed because all_of
    // is true for an empty list.
    b.trigger = !empty && std::all_of(b.children.begin(), b.children.end(),
                                      [](const physics::Child& ch) { return ch.collider->isTrigger; });
    // A lone collider at the body's origin is used as it is: a compound costs time every step.
    btCollisionShape* shape = &emptyShape;
    if (b.children.size() == 1 && b.compound->getChildTransform(0) == btTransform::getIdentity())
        shape = b.children[0].shape->shape.get();
    else if (!empty)
        shape = b.compound.get();
    r.setCollisionShape(shape);

    float mass = rb.mass;
    if (!(mass > 0)) {
        Log().warn("rigidbody of '{}' has mass {}; using 1", rb.gameObject().name, rb.mass);
        mass = 1;
    }
    const bool dynamic = b.kind == BodyKind::Dynamic;
    btVector3 inertia(0, 0, 0);
    if (dynamic) {
        if (empty)
            inertia = btVector3(0.1f, 0.1f, 0.1f) * mass;  // a solid ball of radius 0.5
        else
            shape->calculateLocalInertia(mass, inertia);
    }
    r.setMassProps(dynamic ? mass : 0, inertia);
    r.updateInertiaTensor();
    // Read after setMassProps, which marks a body of mass 0 as static; that bit must go before a
    // kinematic body gets its own.
    int flags = r.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (!dynamic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (b.trigger || empty) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    r.setCollisionFlags(flags);
    // PushPoses applies drag itself, so Bullet must not damp a second time.
    r.setDamping(0, 0);
    // Has to follow setMassProps, because Bullet turns the acceleration into a force with the mass
    // it holds at that moment.
    r.setGravity(dynamic && rb.useGravity ? ToBt(gravity) : btVector3(0, 0, 0));
    if (!dynamic) {
        r.setLinearVelocity(btVector3(0, 0, 0));
        r.setAngularVelocity(btVector3(0, 0, 0));
        // Posed straight each step (PushPoses); a motion state would only copy the pose twice.
        r.setMotionState(nullptr);
    } else if (!r.getMotionState()) {
        // setMotionState copies the motion state's pose into the body, and b.motion may still hold
        // one from before the body was kinematic. The current pose is stored there first, then
        // written back so the round trip cannot alter it.
        const btTransform pose = r.getWorldTransform();
        b.motion->setWorldTransform(pose);
        r.setMotionState(b.motion.get());
        r.getWorldTransform() = pose;
    }
    // The body never falls asleep, so poses and forces from PushPoses take effect without waking
    // it.
    r.forceActivationState(DISABLE_DEACTIVATION);

    using namespace physics;
    // By default Bullet keeps a pair only if each side's group is in the other's mask. A solid
    // kinematic body therefore meets dynamic bodies and triggers, but not static colliders or
    // other solid kinematic bodies.
    int group = dynamic ? kGroupDynamic : (b.trigger ? kGroupTrigger : kGroupKinematic);
    int mask = kGroupDynamic | kGroupTrigger;
    if (dynamic)
        mask = kGroupDynamic | kGroupKinematic | kGroupStatic | kGroupTrigger;
    else if (b.trigger)
        mask = kGroupDynamic | kGroupKinematic;
    // Matches nothing, so a body without colliders still moves but touches nothing.
    if (empty) group = mask = 0;
    world.addRigidBody(&r, group, mask);
}

// Compares the component with the values last applied. Kinematic state and mass need a full
// Rebuild, which takes over useGravity as well; a change of gravity alone is set directly and
// leaves the body in the world.
void PhysicsWorld::Impl::ApplySettings(Body& b) {
    const Rigidbody& rb = *b.rigidbody;
    if (rb.isKinematic != (b.kind == BodyKind::Kinematic) || rb.mass != b.appliedMass) {
        Rebuild(b);
    } else if (rb.useGravity != b.appliedGravity) {
        b.appliedGravity = rb.useGravity;
        if (b.kind == BodyKind::Dynamic)
            b.rigid().setGravity(rb.useGravity ? ToBt(gravity) : btVector3(0, 0, 0));
    }
}

}  // namespace engine
