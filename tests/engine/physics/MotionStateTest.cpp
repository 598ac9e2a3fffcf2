#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/physics/BulletWorld.h"

namespace physics_test {
namespace {

using engine::physics::ThroughMotionState;

/// The pose Bullet's own motion state gives back for a kinematic body posed at p.
btTransform ThroughBullet(const btTransform& p) {
    btDefaultMotionState motion;
    motion.setWorldTransform(p);
    btTransform out;
    motion.getWorldTransform(out);
    return out;
}

bool SameBits(const btTransform& a, const btTransform& b) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const float x = a.getBasis()[i][j], y = b.getBasis()[i][j];
            if (std::memcmp(&x, &y, sizeof x) != 0) return false;
        }
    for (int j = 0; j < 3; ++j) {
        const float x = a.getOrigin()[j], y = b.getOrigin()[j];
        if (std::memcmp(&x, &y, sizeof x) != 0) return false;
    }
    return true;
}

TEST(MotionState, KinematicPoseKeepsEveryBitBulletsMotionStateWouldGive) {
    // Turns about one axis leave exact zeros of both signs in the basis; a car on a flat road is one.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const btQuaternion turns[] = {
        btQuaternion(0, 0, 0, 1),
        btQuaternion(0, 0, 0, -1),
        btQuaternion(btVector3(0, 1, 0), 0.7f),
        btQuaternion(btVector3(0, 1, 0), -2.9f),
        btQuaternion(btVector3(0, 1, 0), 3.14159265f),
        btQuaternion(0, 1, 0, 0),
        btQuaternion(0, -1, 0, 0),
        btQuaternion(1, 0, 0, 0),
        btQuaternion(0, 0, -1, 0),
        btQuaternion(btVector3(1, 0, 0), 1.2f),
        btQuaternion(btVector3(0, 0, 1), -0.4f),
        btQuaternion(btVector3(1, 2, 3).normalized(), 2.2f),
        btQuaternion(-0.f, -0.6f, -0.f, 0.8f),
    };
    const btVector3 origins[] = {
        btVector3(0, 0, 0),
        btVector3(-0.f, -0.f, -0.f),
        btVector3(12.5f, -0.f, -3.25f),
        btVector3(-1e-30f, 4, 0),
    };
    for (const btQuaternion& q : turns)
        for (const btVector3& o : origins) {
            const btTransform pose(q, o);
            SCOPED_TRACE(testing::Message() << "turn " << q.x() << " " << q.y() << " " << q.z() << " "
                                            << q.w() << " at " << o.x() << " " << o.y() << " " << o.z());
            EXPECT_TRUE(SameBits(ThroughMotionState(pose), ThroughBullet(pose)));
        }
    // Rows with a zero and every other value negative keep a negative zero.
    btTransform allNegative(btMatrix3x3(-0.f, -0.6f, -0.8f, 0.6f, -0.f, -0.8f, -0.8f, 0.f, 0.6f),
                            btVector3(-0.f, 1, 0));
    EXPECT_TRUE(SameBits(ThroughMotionState(allNegative), ThroughBullet(allNegative)));
    // A broken pose still comes out as Bullet's own products make it.
    btTransform broken(btMatrix3x3(nan, 0, 0, 0, 1, 0, 0, 0, 1), btVector3(1, 2, 3));
    const btTransform a = ThroughMotionState(broken), b = ThroughBullet(broken);
    EXPECT_TRUE(std::isnan(a.getBasis()[0][1]) && std::isnan(b.getBasis()[0][1]));
    EXPECT_EQ(a.getBasis()[1][1], b.getBasis()[1][1]);
}

}  // namespace
}  // namespace physics_test
