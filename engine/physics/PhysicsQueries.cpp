// Ray casts against the colliders in the simulation.
#include <algorithm>

#include "engine/physics/BulletWorld.h"
#include "engine/physics/Collider.h"

namespace engine {

using physics::FromBt;
using physics::ToBt;

namespace {

// The collider sits in the user pointer of its own shape, put there by MakeStatic and AttachChild;
// the object's user pointer holds the Body instead. The compound is only a container, so its hit
// child has to be looked up first.
const Collider* ColliderHit(const btCollisionWorld::LocalRayResult& r) {
    const btCollisionShape* s = r.m_collisionObject->getCollisionShape();
    // Bullet reports the child of a compound through the triangle index.
    if (s->isCompound() && r.m_localShapeInfo)
        s = static_cast<const btCompoundShape*>(s)->getChildShape(r.m_localShapeInfo->m_triangleIndex);
    return static_cast<const Collider*>(s->getUserPointer());
}

// Filters in two stages: needsCollision drops whole bodies early, addSingleResult judges the
// single collider that was hit.
struct FilteredRay : btCollisionWorld::ClosestRayResultCallback {
    FilteredRay(const btVector3& from, const btVector3& to, uint32_t mask, bool triggers)
        : ClosestRayResultCallback(from, to), layerMask(mask), hitTriggers(triggers) {}

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const Collider* c = ColliderHit(r);
        // Returning the unchanged fraction rejects the hit without shortening the ray, so
        // colliders behind it can still be found. The & 31 keeps the shift in range: layer 33
        // tests bit 1.
        if (!c || (c->isTrigger && !hitTriggers) || !(layerMask & (1u << (c->gameObject().layer & 31))))
            return m_closestHitFraction;
        collider = const_cast<Collider*>(c);
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }

    // Bodies made of triggers only are passed over before any shape test.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const auto* b = static_cast<const physics::Body*>(o->getUserPointer());
        // A body counts as a trigger only when all its colliders are, so a mixed body passes here
        // and addSingleResult sorts out its children.
        return hitTriggers || !b || !b->trigger;
    }

    uint32_t layerMask;
    bool hitTriggers;
    Collider* collider = nullptr;
};

/// Walks the broadphase along the ray as Bullet's own ray test does, but meets a lone box (the
/// ground is one 1.4 km wide) with a slab test: Bullet's iterative convex cast takes thousands of
/// instructions on a box that size. A ray starting inside a box does not hit it, as in Bullet.
struct RayWalk : btBroadphaseRayCallback {
    explicit RayWalk(FilteredRay& r) : ray(r) {
        from.setIdentity();
        from.setOrigin(r.m_rayFromWorld);
        to.setIdentity();
        to.setOrigin(r.m_rayToWorld);
        // Raycast refuses a zero direction or distance, so there is a length to divide by. For a
        // ray from (0,0,0) to (0,-10,0) the inverse is (BT_LARGE_FLOAT, -1, BT_LARGE_FLOAT), the
        // signs are 0, 1, 0 and m_lambda_max is 10.
        const btVector3 dir = (r.m_rayToWorld - r.m_rayFromWorld).normalized();
        for (int k = 0; k < 3; ++k) {
            m_rayDirectionInverse[k] = dir[k] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : 1 / dir[k];
            m_signs[k] = m_rayDirectionInverse[k] < 0;
        }
        m_lambda_max = dir.dot(r.m_rayToWorld - r.m_rayFromWorld);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        if (ray.m_closestHitFraction == btScalar(0)) return false;
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!ray.needsCollision(o->getBroadphaseHandle())) return true;
        const btCollisionShape* shape = o->getCollisionShape();
        if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE)
            HitBox(*o, static_cast<const btBoxShape&>(*shape));
        else
            btCollisionWorld::rayTestSingle(from, to, o, shape, o->getWorldTransform(), ray);
        return true;
    }

    // Works in the box's own space. As d is the whole ray and not a unit vector, enter and leave
    // are fractions that compare directly with m_closestHitFraction. With a.y = 5, d.y = -10 and
    // half.y = 1 the slab gives 0.6 and 0.4; swapped, the ray enters at 0.4 through the +y face.
    void HitBox(const btCollisionObject& o, const btBoxShape& box) {
        const btTransform& pose = o.getWorldTransform();
        const btVector3 a = pose.invXform(ray.m_rayFromWorld);
        const btVector3 d = pose.invXform(ray.m_rayToWorld) - a;
        const btVector3 half = box.getHalfExtentsWithMargin();
        // Starting leave at the closest hit so far rejects a box that lies wholly behind it.
        btScalar enter = 0, leave = ray.m_closestHitFraction;
        int axis = -1;
        for (int k = 0; k < 3; ++k) {
            // A ray parallel to this slab would divide by zero: outside the slab it misses, inside
            // the slab sets no limit.
            if (d[k] == btScalar(0)) {
                if (a[k] < -half[k] || a[k] > half[k]) return;
                continue;
            }
            btScalar near = (-half[k] - a[k]) / d[k], far = (half[k] - a[k]) / d[k];
            if (near > far) std::swap(near, far);
            if (near > enter) enter = near, axis = k;
            leave = std::min(leave, far);
            if (enter > leave) return;
        }
        // No axis means no face was crossed after the start, so the ray began inside the box.
        if (axis < 0 || !(enter < ray.m_closestHitFraction)) return;
        btVector3 normal(0, 0, 0);
        normal[axis] = d[axis] > 0 ? -1 : 1;
        btCollisionWorld::LocalRayResult hit(&o, nullptr, pose.getBasis() * normal, enter);
        ray.addSingleResult(hit, true);
    }

    FilteredRay& ray;
    btTransform from, to;
};

}  // namespace

// Const, yet it can add waiting colliders to the simulation. Transforms moved since the last step
// are not pushed first, so bodies are met where the simulation has them. On false, hit is left
// untouched.
bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                           uint32_t layerMask, bool hitTriggers) const {
    const float len = glm::length(direction);
    // Written as negated comparisons so that NaN is refused too.
    if (!(len > 0) || !(maxDistance > 0)) return false;
    impl_->PlacePending();
    // Dividing by len makes maxDistance a world distance: direction (0,0,2) with 10 ends 10 units
    // away, and a hit at fraction 0.4 is at distance 4.
    const Vec3 end = origin + direction / len * maxDistance;
    FilteredRay ray(ToBt(origin), ToBt(end), layerMask, hitTriggers);
    RayWalk walk(ray);
    impl_->broadphase.rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, walk);
    if (!ray.hasHit() || !ray.collider) return false;
    hit.point = FromBt(ray.m_hitPointWorld);
    hit.normal = glm::normalize(FromBt(ray.m_hitNormalWorld));
    hit.distance = ray.m_closestHitFraction * maxDistance;
    hit.collider = ray.collider;
    hit.rigidbody = ray.collider->attachedRigidbody();
    return true;
}

}  // namespace engine
