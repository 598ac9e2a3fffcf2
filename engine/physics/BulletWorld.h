#pragma once
// Inside of the physics world; included only by engine/physics sources. Bullet types live here.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace physics {

inline btVector3 ToBt(const Vec3& v) {
    return {v.x, v.y, v.z};
}
inline Vec3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quat FromBt(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}
inline btTransform ToBt(const Vec3& p, const Quat& q) {
    return btTransform(ToBt(q), ToBt(p));
}

/// A collision shape with the data it reads and its pose relative to its collider's object.
struct Shape {
    std::unique_ptr<btTriangleMesh> mesh;
    std::vector<float> heights;
    std::unique_ptr<btCollisionShape> shape;  // after its data, so it goes first
    btTransform offset = btTransform::getIdentity();
};

enum class BodyKind : uint8_t { Dynamic, Kinematic, Static };

// Broadphase groups: solid static colliders meet only dynamic bodies, so kinematic traffic costs
// nothing against the scenery; triggers meet everything that moves.
enum : int { kGroupDynamic = 1, kGroupKinematic = 2, kGroupStatic = 4, kGroupTrigger = 8 };

struct Child {
    Collider* collider;
    std::unique_ptr<Shape> shape;
};

/// One Bullet collision object: a rigid body with the compound of its colliders, or one static
/// collider. Slots are reused; the generation tells a contact whether its body is still the same.
struct Body {
    uint32_t slot = 0;
    uint32_t generation = 0;
    bool used = false;
    GameObject* owner = nullptr;
    Rigidbody* rigidbody = nullptr;
    std::vector<Child> children;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btDefaultMotionState> motion;
    std::unique_ptr<btCollisionObject> object;
    BodyKind kind = BodyKind::Static;
    bool trigger = false;
    float appliedMass = 0;
    bool appliedGravity = true;
    Vec3 lastLocalPosition{0};
    Quat lastLocalRotation{1, 0, 0, 0};
    /// A kinematic body's bounds of this step (with Bullet's contact margin) and the roomier box the
    /// broadphase holds for it while it moves; see DynamicsWorld.
    btVector3 boundsMin{0, 0, 0}, boundsMax{0, 0, 0};
    btVector3 roomMin{1, 1, 1}, roomMax{0, 0, 0};  // empty: not placed yet
    /// Bullet's turn rate of a kinematic body over its last step, with the two orientations and the
    /// step length it came from (see DynamicsWorld): a car driving straight keeps one for many steps.
    btMatrix3x3 spinFrom, spinTo;
    btScalar spinStep = 0;
    btVector3 spin{0, 0, 0};
    bool spinKnown = false;

    btRigidBody& rigid() const { return static_cast<btRigidBody&>(*object); }
};

/// A contact pair of one step, ordered by slot so both steps list pairs alike.
struct Pair {
    uint32_t lo, hi, loGeneration, hiGeneration;
    int manifold;
    uint8_t idle;  // steps the pair has gone without contact points
    bool trigger;
    Vec3 point;
    Vec3 normalOnLo;  // points from hi toward lo
    bool SamePair(const Pair& o) const {
        return lo == o.lo && hi == o.hi && loGeneration == o.loGeneration && hiGeneration == o.hiGeneration;
    }
};

/// Bullet's world with one change: a kinematic body that moves keeps a roomier box in the broadphase,
/// refreshed only when the body leaves it, instead of a tight one re-filed (and re-queried against
/// the whole scenery) every step. Candidate pairs are a superset, so contacts, which come from the
/// narrow phase, stay the same; a body at rest gets the tight box, exactly as Bullet gives it.
///
/// And a kinematic body's velocities, which Bullet works out from its last two poses each step, reuse
/// the turn rate of the step before when the two orientations and the step length are bit for bit the
/// same as then: Bullet's result depends on nothing else, and working it out is the dear part.
class DynamicsWorld final : public btDiscreteDynamicsWorld {
  public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void updateAabbs() override;

  protected:
    void saveKinematicState(btScalar timeStep) override;
};

/// The bounds of this step that contacts compare: tight, whatever box the broadphase holds.
void BoundsOf(const btCollisionObject& o, btVector3& min, btVector3& max);

/// A pose as Bullet's default motion state hands it back, (pose * I) * inverse(I) with exact
/// identities: every value as it was but for the sign of some zeros. A kinematic body takes its pose
/// this way without a motion state, which saves the two products every step and keeps every bit.
btTransform ThroughMotionState(const btTransform& pose);

enum class Phase : uint8_t { Enter, Stay, Exit };

struct Event {
    Phase phase;
    Pair pair;
};

struct JointRecord {
    CharacterJoint* joint = nullptr;
    std::unique_ptr<btConeTwistConstraint> constraint;
    Body* a = nullptr;
    Body* b = nullptr;
    const Rigidbody* connectedBody = nullptr;
    uint32_t aGeneration = 0, bGeneration = 0;
};

}  // namespace physics

struct PhysicsWorld::Impl {
    Impl();
    ~Impl();

    /// A component switched on joins the engine's physics world, if one is installed.
    template <class C>
    static void Join(C& c, physics::Link& link, void (Impl::*add)(C&)) {
        PhysicsWorld* world = c.engine().physics();
        if (!world) return;
        link.world = world;
        (world->impl_.get()->*add)(c);
    }
    /// A component switched off leaves the world it joined.
    template <class C>
    static void Leave(C& c, physics::Link& link, void (Impl::*remove)(C&)) {
        if (link.world) (link.world->impl_.get()->*remove)(c);
        link.Clear();
    }

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    physics::DynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btEmptyShape emptyShape;

    std::vector<std::unique_ptr<physics::Body>> slots;
    std::vector<uint32_t> freeSlots;
    std::vector<physics::Body*> moving;  // rigid bodies in the order they joined
    std::vector<std::unique_ptr<physics::JointRecord>> joints;
    std::vector<physics::Pair> previous, current;
    std::vector<physics::Event> events;
    std::vector<Collider*> scratch;
    std::vector<Collider*> pending;  // switched on, placed at the next step so their fields can be set first
    Vec3 gravity{0, -9.81f, 0};

    // Bodies and colliders (PhysicsWorld.cpp).
    physics::Body& NewBody(GameObject& owner);
    void FreeBody(physics::Body& b);
    void AddRigidbody(Rigidbody& rb);
    void RemoveRigidbody(Rigidbody& rb);
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void PlacePending();
    void Place(Collider& c);
    void AttachChild(physics::Body& b, Collider& c);
    void DetachChild(physics::Body& b, Collider& c);
    void MakeStatic(Collider& c);
    void Rebuild(physics::Body& b);
    void ApplySettings(physics::Body& b);
    static Rigidbody* OwningRigidbody(const Collider& c);
    static physics::Body* BodyOfRigidbody(const Rigidbody* rb);
    bool Valid(uint32_t slot, uint32_t generation) const {
        return slot < slots.size() && slots[slot]->used && slots[slot]->generation == generation;
    }

    // Joints (CharacterJoint.cpp).
    void AddJoint(CharacterJoint& j);
    void RemoveJoint(CharacterJoint& j);
    void DropJointsOf(const physics::Body& b);
    void SyncJoints();

    // One step (PhysicsStep.cpp).
    void Step(float dt);
    void PushPoses(float dt);
    void PullPoses();

    // Contacts (PhysicsContacts.cpp).
    void GatherContacts();
    void KeepGrazing();
    void DiffContacts();
    void DeliverContacts();
};

}  // namespace engine
