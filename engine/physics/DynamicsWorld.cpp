// Broadphase upkeep for moving kinematic bodies (traffic): see DynamicsWorld in BulletWorld.h.

#include "engine/physics/BulletWorld.h"

namespace engine::physics {

namespace {

/// How far a moving kinematic body's broadphase box reaches past its bounds on every side. A car at
/// 10 m/s re-files its box about every fifteenth step instead of every step. Re-filing is dear (the
/// box is taken out of the tree, put back and queried against the whole scenery), while the extra
/// candidate pairs are cheap for the narrow phase to turn down: in the busiest traffic a frame cost
/// 69.7 k instructions with 0.6 m of room, 66.9 k with 2 m, 66.5 k with 3 m and 66.2 k with 5 m.
constexpr btScalar kRoom = 3.0f;

bool Inside(const btVector3& min, const btVector3& max, const btVector3& outerMin,
            const btVector3& outerMax) {
    return min.x() >= outerMin.x() && min.y() >= outerMin.y() && min.z() >= outerMin.z() &&
           max.x() <= outerMax.x() && max.y() <= outerMax.y() && max.z() <= outerMax.z();
}

const Body* KinematicBody(const btCollisionObject& o) {
    const auto* b = static_cast<const Body*>(o.getUserPointer());
    return b && b->kind == BodyKind::Kinematic && b->rigidbody ? b : nullptr;
}

/// Row by row: a btVector3 carries a fourth value Bullet leaves unset.
bool SameBits(const btMatrix3x3& a, const btMatrix3x3& b) {
    for (int i = 0; i < 3; ++i)
        if (!engine::SameBits(a[i].x(), b[i].x()) || !engine::SameBits(a[i].y(), b[i].y()) ||
            !engine::SameBits(a[i].z(), b[i].z()))
            return false;
    return true;
}

}  // namespace

void BoundsOf(const btCollisionObject& o, btVector3& min, btVector3& max) {
    if (const Body* b = KinematicBody(o)) {
        min = b->boundsMin;
        max = b->boundsMax;
        return;
    }
    min = o.getBroadphaseHandle()->m_aabbMin;
    max = o.getBroadphaseHandle()->m_aabbMax;
}

void DynamicsWorld::updateAabbs() {
    // As Bullet's own, but for the kinematic bodies.
    const btVector3 margin(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* o = m_collisionObjects[i];
        if (!m_forceUpdateAllAabbs && !o->isActive()) continue;
        auto* b = const_cast<Body*>(KinematicBody(*o));
        if (!b) {
            updateSingleAabb(o);
            continue;
        }
        btVector3 min, max;
        o->getCollisionShape()->getAabb(o->getWorldTransform(), min, max);
        min -= margin;
        max += margin;
        const bool moved = min != b->boundsMin || max != b->boundsMax;
        b->boundsMin = min;
        b->boundsMax = max;
        if (moved && Inside(min, max, b->roomMin, b->roomMax)) {
            // Filed again as it stands, which Bullet does without touching its trees; a box left
            // alone for two steps would move to the broadphase's tree of resting boxes and back.
            min = b->roomMin;
            max = b->roomMax;
        } else if (moved) {
            b->roomMin = min - btVector3(kRoom, kRoom, kRoom);
            b->roomMax = max + btVector3(kRoom, kRoom, kRoom);
            min = b->roomMin;
            max = b->roomMax;
        } else {
            b->roomMin = btVector3(1, 1, 1);  // at rest: the tight box, every step, as Bullet files it
            b->roomMax = btVector3(0, 0, 0);
        }
        if ((max - min).length2() < btScalar(1e12))
            getBroadphase()->setAabb(o->getBroadphaseHandle(), min, max, m_dispatcher1);
    }
}

void DynamicsWorld::saveKinematicState(btScalar timeStep) {
    // As Bullet's own (btRigidBody::saveKinematicState), with the turn rate kept per body.
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btRigidBody* r = btRigidBody::upcast(m_collisionObjects[i]);
        if (!r || r->getActivationState() == ISLAND_SLEEPING || !r->isKinematicObject()) continue;
        auto* b = const_cast<Body*>(KinematicBody(*r));
        if (!b || r->getMotionState() || timeStep == 0) {
            r->saveKinematicState(timeStep);
            continue;
        }
        const btTransform& from = r->getInterpolationWorldTransform();
        const btTransform& to = r->getWorldTransform();
        if (!(b->spinKnown && engine::SameBits(b->spinStep, timeStep) &&
              SameBits(b->spinFrom, from.getBasis()) && SameBits(b->spinTo, to.getBasis()))) {
            b->spinFrom = from.getBasis();  // before Bullet moves the pose along
            b->spinTo = to.getBasis();
            r->saveKinematicState(timeStep);
            b->spinStep = timeStep;
            b->spin = r->getAngularVelocity();
            b->spinKnown = true;
            continue;
        }
        // Bullet's own sums: the move over the step times the inverse of its length.
        const btScalar perSecond = btScalar(1) / timeStep;
        const btVector3 velocity = (to.getOrigin() - from.getOrigin()) * perSecond;
        r->setLinearVelocity(velocity);
        r->setAngularVelocity(b->spin);
        r->setInterpolationLinearVelocity(velocity);
        r->setInterpolationAngularVelocity(b->spin);
        r->setInterpolationWorldTransform(to);
    }
}

}  // namespace engine::physics
