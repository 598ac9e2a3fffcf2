// Ray casts against the colliders in the simulation.
#include "engine/physics/BulletWorld.h"
#include "engine/physics/Collider.h"

namespace engine {

using physics::FromBt;
using physics::ToBt;

namespace {

const Collider* ColliderHit(const btCollisionWorld::LocalRayResult& r) {
    const btCollisionShape* s = r.m_collisionObject->getCollisionShape();
    // Bullet reports the child of a compound through the triangle index.
    if (s->isCompound() && r.m_localShapeInfo)
        s = static_cast<const btCompoundShape*>(s)->getChildShape(r.m_localShapeInfo->m_triangleIndex);
    return static_cast<const Collider*>(s->getUserPointer());
}

struct FilteredRay : btCollisionWorld::ClosestRayResultCallback {
    FilteredRay(const btVector3& from, const btVector3& to, uint32_t mask, bool triggers)
        : ClosestRayResultCallback(from, to), layerMask(mask), hitTriggers(triggers) {}

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const Collider* c = ColliderHit(r);
        if (!c || (c->isTrigger && !hitTriggers) || !(layerMask & (1u << (c->gameObject().layer & 31))))
            return m_closestHitFraction;
        collider = const_cast<Collider*>(c);
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }

    uint32_t layerMask;
    bool hitTriggers;
    Collider* collider = nullptr;
};

}  // namespace

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                           uint32_t layerMask, bool hitTriggers) const {
    const float len = glm::length(direction);
    if (!(len > 0) || !(maxDistance > 0)) return false;
    impl_->PlacePending();
    const Vec3 end = origin + direction / len * maxDistance;
    FilteredRay ray(ToBt(origin), ToBt(end), layerMask, hitTriggers);
    impl_->world.rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, ray);
    if (!ray.hasHit() || !ray.collider) return false;
    hit.point = FromBt(ray.m_hitPointWorld);
    hit.normal = glm::normalize(FromBt(ray.m_hitNormalWorld));
    hit.distance = ray.m_closestHitFraction * maxDistance;
    hit.collider = ray.collider;
    hit.rigidbody = ray.collider->attachedRigidbody();
    return true;
}

}  // namespace engine
