#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::Vec3;

TEST(Rigidbody, FallsAndRestsOnTheGround) {
    PhysicsFixture f;
    f.Ground();
    engine::GameObject& box = f.Box("Crate", {0, 5, 0}, {1, 1, 1});
    f.Body(box);
    f.Step(200);
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.02f);
}

}  // namespace
}  // namespace physics_test
