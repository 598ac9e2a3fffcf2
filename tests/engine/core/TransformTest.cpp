// Transform maths: world and local values through parents, the Euler convention, re-parenting that
// keeps the world pose, and LookAt.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "tests/engine/core/EngineTestSupport.h"

namespace {

using engine::Quat;
using engine::Vec3;

// Largest distance, in world units, at which two vectors still count as equal.
constexpr float kTol = 1e-4f;

::testing::AssertionResult Near(const Vec3& a, const Vec3& b, float tol = kTol) {
    if (glm::distance(a, b) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x
                                         << ", " << b.y << ", " << b.z << ")";
}

/// Same rotation, whatever the sign of the quaternion.
::testing::AssertionResult SameRotation(const Quat& a, const Quat& b) {
    // A quaternion and its negative describe the same turn, hence the absolute value. The dot
    // product is the cosine of half the angle between the two, so 1 - 1e-5 lets through a
    // difference of about half a degree.
    if (std::abs(glm::dot(a, b)) >= 1 - 1e-5f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rotations differ, |dot| = " << std::abs(glm::dot(a, b));
}

/// The rotation matrix built by hand from axis turns: Z first, then X, then Y.
glm::mat4 ZThenXThenY(const Vec3& deg) {
    // glm multiplies column vectors from the left, so in ry * rx * rz the rightmost matrix acts
    // first. Swapping the factors would silently change the convention that the Euler tests check
    // against.
    const glm::mat4 rz = glm::rotate(glm::mat4(1), glm::radians(deg.z), Vec3(0, 0, 1));
    const glm::mat4 rx = glm::rotate(glm::mat4(1), glm::radians(deg.x), Vec3(1, 0, 0));
    const glm::mat4 ry = glm::rotate(glm::mat4(1), glm::radians(deg.y), Vec3(0, 1, 0));
    return ry * rx * rz;
}

// Angles in degrees. The list mixes single-axis turns, a pitch of exactly 90, negative angles, and
// values above 180, so that both the conversion and the way back meet their awkward inputs.
const Vec3 kEulerCases[] = {{0, 0, 0},     {90, 0, 0},     {0, 90, 0},   {0, 0, 90},    {30, 45, 60},
                            {-20, 170, 5}, {10, -80, 135}, {45, 45, 45}, {80, 300, 20}, {5, 10, 350}};

// Compares the quaternion with the hand-built matrix by turning vectors with both. The three axes
// fix the rotation completely, and the fourth probe mixes them with unequal lengths.
TEST(Euler, QuatFromEulerTurnsAboutZThenXThenY) {
    const Vec3 probes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.3f, -2, 5}};
    for (const Vec3& e : kEulerCases) {
        const Quat q = engine::QuatFromEuler(e);
        const glm::mat4 m = ZThenXThenY(e);
        for (const Vec3& v : probes)
            EXPECT_TRUE(Near(q * v, Vec3(m * glm::vec4(v, 0)))) << e.x << " " << e.y << " " << e.z;
    }
}

// The matrix test proves the order of the axes; this one pins the direction of each turn with
// results that can be checked by eye. Forward and up together leave no freedom for a wrong roll.
TEST(Euler, SingleAxisTurnsFollowTheWorldConventions) {
    struct Case {
        Vec3 euler, forward, up;
    };
    // Y up, Z forward, X right: +90 about Y turns forward to the right; +90 about X pitches the nose down.
    const Case cases[] = {{{0, 90, 0}, {1, 0, 0}, {0, 1, 0}},
                          {{90, 0, 0}, {0, -1, 0}, {0, 0, 1}},
                          {{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}},
                          {{0, 180, 0}, {0, 0, -1}, {0, 1, 0}}};
    for (const Case& c : cases) {
        const Quat q = engine::QuatFromEuler(c.euler);
        EXPECT_TRUE(Near(q * engine::kForward, c.forward));
        EXPECT_TRUE(Near(q * engine::kUp, c.up));
    }
}

// Several Euler triples can stand for one rotation, above all at a pitch of 90, so the test
// compares rotations rather than angles. The angles themselves only have to lie in the range from
// 0 up to but not including 360: an input of -20 cannot come back as written.
TEST(Euler, EulerFromQuatGivesBackTheSameRotationInRange) {
    for (const Vec3& e : kEulerCases) {
        const Vec3 back = engine::EulerFromQuat(engine::QuatFromEuler(e));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.f);
            EXPECT_LT(back[i], 360.f);
        }
        EXPECT_TRUE(SameRotation(engine::QuatFromEuler(back), engine::QuatFromEuler(e)))
            << e.x << " " << e.y << " " << e.z;
    }
    // Well away from a pitch of 90 the familiar triple itself is expected back. The tolerance is
    // wider here because the numbers compared are degrees, not unit-sized coordinates.
    const Vec3 plain = engine::EulerFromQuat(engine::QuatFromEuler({30, 45, 60}));
    EXPECT_TRUE(Near(plain, {30, 45, 60}, 1e-3f));
}

// Gives each test a new engine holding a parent with one child. The member order matters: the
// engine must exist before the objects it creates, and the parent before the child that is
// attached to it.
class TransformTest : public ::testing::Test {
  protected:
    engine::Engine eng;
    engine::GameObject& parent = eng.CreateObject("parent");
    engine::GameObject& child = eng.CreateObject("child", &parent);
    // Sets local values only. They are also the world values while the parent is a root, but not
    // in the test that hangs it under another object.
    void PlaceParent(const Vec3& p, const Vec3& euler, const Vec3& scale) {
        parent.transform().SetLocalPosition(p);
        parent.transform().SetLocalEulerAngles(euler);
        parent.transform().SetLocalScale(scale);
    }
};

// One parent placement and the child's local pose below it. Angles are in degrees, and the child's
// position is measured in the parent's turned and scaled space.
struct PoseCase {
    Vec3 parentPos, parentEuler, parentScale, childLocal, childEuler;
};

// From no transform at all to turn, offset and uneven scale together. In the second pose the
// parent's 90 degree yaw carries the child's (0, 0, 5) to +X, so it stands at (15, 0, 0). In the
// third, (0, 0, 1) is doubled, pitched down to (0, -2, 0) and lifted by 5, giving (0, 3, 0).
const PoseCase kPoses[] = {
    {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {1, 2, 3}, {0, 0, 0}},
    {{10, 0, 0}, {0, 90, 0}, {1, 1, 1}, {0, 0, 5}, {0, 0, 0}},
    {{0, 5, 0}, {90, 0, 0}, {2, 2, 2}, {0, 0, 1}, {0, 45, 0}},
    {{-3, 1, 4}, {30, 60, 10}, {1, 2, 0.5f}, {2, -1, 3}, {10, 20, 30}},
};

TEST_F(TransformTest, WorldValuesComposeThroughTheParent) {
    for (const PoseCase& c : kPoses) {
        PlaceParent(c.parentPos, c.parentEuler, c.parentScale);
        child.transform().SetLocalPosition(c.childLocal);
        child.transform().SetLocalEulerAngles(c.childEuler);
        // Scale acts first, then rotation, then translation. The expected position comes from
        // plain glm matrices, so it does not depend on the Transform code being tested.
        const glm::mat4 parentM = glm::translate(glm::mat4(1), c.parentPos) * ZThenXThenY(c.parentEuler) *
                                  glm::scale(glm::mat4(1), c.parentScale);
        // The 1 in the fourth component makes the translation count; the direction probes in the
        // Euler test use 0 to leave it out.
        const Vec3 expected = Vec3(parentM * glm::vec4(c.childLocal, 1));
        EXPECT_TRUE(Near(child.transform().position(), expected));
        EXPECT_TRUE(SameRotation(child.transform().rotation(),
                                 engine::QuatFromEuler(c.parentEuler) * engine::QuatFromEuler(c.childEuler)));
        // The child's own scale is never set, so the parent's must show through unchanged. In the
        // last pose the child is turned under an uneven scale, where the lengths of the world
        // matrix columns would give other numbers: the world scale is a product per axis, not
        // something measured from the matrix.
        EXPECT_TRUE(Near(child.transform().lossyScale(), c.parentScale));
        // Points and directions go out and back.
        const Vec3 local(0.5f, -1, 2);
        EXPECT_TRUE(
            Near(child.transform().InverseTransformPoint(child.transform().TransformPoint(local)), local));
        EXPECT_TRUE(Near(
            child.transform().InverseTransformDirection(child.transform().TransformDirection(local)), local));
        EXPECT_TRUE(Near(child.transform().forward(), child.transform().rotation() * engine::kForward));
    }
}

TEST_F(TransformTest, WorldToLocalFollowsAMoveAnywhereAbove) {
    // The parent's inverse is kept between calls; moving the parent or the root above it must
    // replace it, and a child placed in world space after each move lands where it was put.
    auto& root = eng.CreateObject("Root");
    // Passing false keeps the local values, and the child now has two levels above it. Moving the
    // root changes the parent's world matrix without touching the parent itself, which is the case
    // an inverse kept by the parent could miss.
    parent.transform().SetParent(&root.transform(), false);
    PlaceParent({1, 2, 3}, {0, 30, 0}, {1, 1, 1});
    const Vec3 target(5, 0, -2);
    const Vec3 moves[] = {{0, 0, 0}, {4, 0, 0}, {4, -7, 1}};
    for (const Vec3& m : moves) {
        // Only the root moves in each pass. If the inverse from the first pass were still used
        // after the move to (4, 0, 0), the child would land at (9, 0, -2) instead of at the
        // target.
        root.transform().SetLocalPosition(m);
        child.transform().SetPosition(target);
        EXPECT_TRUE(Near(child.transform().position(), target));
        // Sends a point out through the parent's matrix and back through its inverse. It returns
        // to its start only if both belong to the same state of the root.
        EXPECT_TRUE(Near(parent.transform().InverseTransformPoint(parent.transform().TransformPoint(target)),
                         target));
    }
    // A turn of the root must replace the inverse just as a move does.
    root.transform().SetLocalEulerAngles({0, 0, 90});
    child.transform().SetPosition(target);
    EXPECT_TRUE(Near(child.transform().position(), target));
}

// The child keeps whatever local values the previous pose left, so every pass also shows that the
// world setters do not depend on the starting state. Position is checked after the rotation is
// set, which proves that turning the child does not shift it.
TEST_F(TransformTest, SettingWorldValuesUnderAParentLandsThere) {
    for (const PoseCase& c : kPoses) {
        PlaceParent(c.parentPos, c.parentEuler, c.parentScale);
        const Vec3 target(4, -2, 7);
        const Quat rot = engine::QuatFromEuler({15, 200, 40});
        child.transform().SetPosition(target);
        child.transform().SetRotation(rot);
        EXPECT_TRUE(Near(child.transform().position(), target));
        EXPECT_TRUE(SameRotation(child.transform().rotation(), rot));
    }
}

TEST_F(TransformTest, SetParentKeepsTheWorldPoseOrTheLocalValues) {
    PlaceParent({10, 0, 0}, {0, 90, 0}, {2, 2, 2});
    auto& other = eng.CreateObject("other");
    other.transform().SetLocalPosition({1, 2, 3});
    other.transform().SetLocalEulerAngles({0, 0, 30});
    const Vec3 pos = other.transform().position();
    const Quat rot = other.transform().rotation();

    // Without a second argument the world pose is kept, so the local values have to be worked out
    // again. The offset from the parent is (-9, 2, 3); undoing the 90 degree yaw gives (-3, 2,
    // -9), and halving for the scale gives a local position of (-1.5, 1, -4.5).
    other.transform().SetParent(&parent.transform());
    EXPECT_TRUE(Near(other.transform().position(), pos));
    EXPECT_TRUE(SameRotation(other.transform().rotation(), rot));
    // The parent doubles everything, so the local scale must have been halved for the world scale
    // to stay at 1.
    EXPECT_TRUE(Near(other.transform().lossyScale(), {1, 1, 1}));
    EXPECT_TRUE(other.transform().IsChildOf(parent.transform()));

    // Leaving the parent keeps the world pose as well, and for a root the local and world
    // positions are the same. The next step relies on this, as it starts from a local position of
    // (1, 2, 3).
    other.transform().SetParent(nullptr);
    EXPECT_TRUE(Near(other.transform().position(), pos));
    EXPECT_TRUE(Near(other.transform().localPosition(), pos));

    // With false the local numbers stay and the object jumps: (1, 2, 3) is doubled to (2, 4, 6),
    // turned to (6, 4, -2) and shifted to (16, 4, -2).
    other.transform().SetParent(&parent.transform(), false);
    EXPECT_TRUE(Near(other.transform().localPosition(), pos));
    EXPECT_FALSE(Near(other.transform().position(), pos));
}

TEST_F(TransformTest, SetParentRefusesLoopsAndFollowsTheParentsActivity) {
    enginetest::LogCapture log;
    // Making an object the child of its own child would close a loop, and any walk up the parents
    // would never end. The call must leave the hierarchy as it was and report the refusal in the
    // log.
    parent.transform().SetParent(&child.transform());
    EXPECT_EQ(parent.transform().parent(), nullptr);
    EXPECT_TRUE(log.Contains("own child"));

    auto& off = eng.CreateObject("off");
    off.SetActive(false);
    // Under an inactive parent the child counts as inactive, though its own flag is never touched.
    // That is why it becomes active again as soon as it is detached.
    child.transform().SetParent(&off.transform());
    EXPECT_FALSE(child.activeInHierarchy());
    // The move must also take the child off its old parent's list, not just add it to the new one.
    EXPECT_EQ(parent.transform().childCount(), 0u);
    child.transform().SetParent(nullptr);
    EXPECT_TRUE(child.activeInHierarchy());
}

TEST_F(TransformTest, DetachChildrenKeepsTheirWorldPose) {
    PlaceParent({1, 2, 3}, {0, 45, 0}, {1, 1, 1});
    child.transform().SetLocalPosition({0, 0, 2});
    // Read while still attached: the parent's 45 degree yaw puts the child near (2.41, 2, 4.41).
    // After detaching, its local values have to take over that position.
    const Vec3 world = child.transform().position();
    parent.transform().DetachChildren();
    EXPECT_EQ(child.transform().parent(), nullptr);
    EXPECT_TRUE(Near(child.transform().position(), world));
}

// Covers sideways, backward and sloping targets, a child under a tilted parent, and a target
// straight above. In that last case forward is parallel to world up, so a cross product of the two
// is zero and cannot supply the right axis, yet the result must still be free of roll.
TEST_F(TransformTest, LookAtPointsForwardAtTheTarget) {
    struct Case {
        Vec3 from, target, parentEuler;
    };
    const Case cases[] = {{{0, 0, 0}, {1, 0, 0}, {0, 0, 0}},
                          {{0, 0, 0}, {0, 0, -5}, {0, 0, 0}},
                          {{1, 1, 1}, {4, 5, 1}, {0, 0, 0}},
                          {{2, 0, 0}, {2, -9, 3}, {0, 70, 20}},
                          {{0, 0, 0}, {0, 10, 0}, {0, 0, 0}}};  // straight up
    for (const Case& c : cases) {
        PlaceParent({0, 0, 0}, c.parentEuler, {1, 1, 1});
        // The position has to be set before LookAt, because the direction is taken from where the
        // object stands at that moment.
        child.transform().SetPosition(c.from);
        child.transform().LookAt(c.target);
        // The direction is in world space, so for the tilted parent the child's local rotation
        // must make up for the parent's.
        const Vec3 want = glm::normalize(c.target - c.from);
        EXPECT_TRUE(Near(child.transform().forward(), want));
        // A right axis at right angles to world up lies level, whichever way the object faces.
        EXPECT_NEAR(glm::dot(child.transform().right(), engine::kUp), 0, kTol);  // no roll
        EXPECT_NEAR(glm::dot(child.transform().up(), child.transform().forward()), 0, kTol);
    }
}

TEST_F(TransformTest, RotateAndTranslateInLocalOrWorldAxes) {
    parent.transform().SetLocalEulerAngles({0, 90, 0});
    parent.transform().Translate({0, 0, 1});  // own forward is world +X
    EXPECT_TRUE(Near(parent.transform().position(), {1, 0, 0}));
    // The true flag selects world axes, so the same vector now adds 1 to Z despite the yaw, giving
    // (1, 0, 1).
    parent.transform().Translate({0, 0, 1}, true);
    EXPECT_TRUE(Near(parent.transform().position(), {1, 0, 1}));

    parent.transform().Rotate({90, 0, 0});  // pitch about its own right axis (world -Z)
    EXPECT_TRUE(Near(parent.transform().forward(), {0, -1, 0}));
    // Goes back to the yaw alone, so that the second turn starts from the same rotation as the
    // first and only the choice of axes differs.
    parent.transform().SetLocalEulerAngles({0, 90, 0});
    // Forward already lies along world X, so a turn about that axis leaves it alone and shows only
    // in up, which swings from +Y to +Z.
    parent.transform().Rotate({90, 0, 0}, true);  // about world X
    EXPECT_TRUE(Near(parent.transform().forward(), {1, 0, 0}));
    EXPECT_TRUE(Near(parent.transform().up(), {0, 0, 1}));
}

// Every part of the path names a direct child of the object reached so far. "Rotor" alone finds
// nothing from the parent, although it exists one level further down, so this is not a search
// through the whole subtree.
TEST_F(TransformTest, FindWalksANamePath) {
    auto& rotor = eng.CreateObject("Rotor", &child);
    EXPECT_EQ(parent.transform().Find("child/Rotor"), &rotor.transform());
    EXPECT_EQ(parent.transform().Find("child"), &child.transform());
    EXPECT_EQ(parent.transform().Find("Rotor"), nullptr);
    EXPECT_EQ(parent.transform().Find("child/Nope"), nullptr);
}

}  // namespace

namespace {

// World values recomputed from the local ones, the way they were before any were kept.
glm::mat4 FreshWorld(const engine::Transform& t) {
    // Reads nothing but local values and walks up to the root by recursion, multiplying each
    // parent's matrix on the left. It must stay free of world getters, or a stale kept value would
    // end up on both sides of the comparison.
    glm::mat4 m = glm::translate(glm::mat4(1), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
                  glm::scale(glm::mat4(1), t.localScale());
    return t.parent() ? FreshWorld(*t.parent()) * m : m;
}

// One way to disturb the hierarchy, with the words that name it in test names and failure
// messages. The function is given the top, the middle and the spare parent but not the leaf,
// because the leaf may only change through something above it. Being a plain function pointer, it
// accepts only lambdas without captures.
struct Change {
    const char* what;
    void (*apply)(engine::Transform& top, engine::Transform& middle, engine::Transform& spare);
};

class KeptWorldValues : public ::testing::TestWithParam<Change> {};

// Builds top, middle and leaf in a chain, reads the leaf's world values, applies one change above
// it, and compares the next reads with a fresh calculation. The reads before the change are
// essential: without them there would be no old value that could wrongly survive.
TEST_P(KeptWorldValues, FollowEveryChangeAbove) {
    engine::Engine eng;
    auto& top = eng.CreateObject("top").transform();
    auto& middle = eng.CreateObject("middle").transform();
    auto& leaf = eng.CreateObject("leaf").transform();
    auto& spare = eng.CreateObject("spare").transform();
    // The spare parent differs from the top in position, rotation and scale, so moving the middle
    // under it with its local values kept alters all the world values of the leaf.
    spare.SetLocalPosition({-7, 2, 9});
    spare.SetLocalEulerAngles({0, 45, 0});
    spare.SetLocalScale({2, 2, 2});
    middle.SetParent(&top, false);
    leaf.SetParent(&middle, false);
    top.SetLocalPosition({1, 2, 3});
    middle.SetLocalPosition({0, 5, 0});
    middle.SetLocalEulerAngles({10, 20, 30});
    leaf.SetLocalPosition({4, 0, -2});
    // Read everything once so all of it is kept, then change something above the leaf.
    (void)leaf.position(), (void)leaf.rotation(), (void)leaf.lossyScale(), (void)leaf.localToWorld();
    GetParam().apply(top, middle, spare);
    // Taken after the change, since it reflects the local values and parents of the moment.
    const glm::mat4 fresh = FreshWorld(leaf);
    // The fourth column of a world matrix holds the translation, which is the world position.
    EXPECT_TRUE(Near(leaf.position(), Vec3(fresh[3]))) << GetParam().what;
    EXPECT_TRUE(Near(Vec3(leaf.localToWorld()[3]), Vec3(fresh[3]))) << GetParam().what;
    // quat_cast needs a pure rotation, so the scale is divided out first. A single factor is
    // enough only because each scale in this test is the same on all three axes; a new change with
    // an uneven scale would need another check here.
    EXPECT_TRUE(SameRotation(leaf.rotation(), glm::quat_cast(glm::mat3(fresh) / leaf.lossyScale().x)))
        << GetParam().what;
    // Column lengths equal the axis scales as long as no uneven scale is turned further down the
    // chain, which holds for the changes listed below.
    EXPECT_TRUE(Near(leaf.lossyScale(), Vec3(glm::length(Vec3(fresh[0])), glm::length(Vec3(fresh[1])),
                                             glm::length(Vec3(fresh[2])))))
        << GetParam().what;
}

// Each change runs as a test of its own with a new engine. The top is altered through local
// setters, world setters and relative moves, and the middle by a move and by re-parenting, because
// each of these entry points has to make the leaf's kept values invalid. A new method that alters
// a transform deserves an entry here.
INSTANTIATE_TEST_SUITE_P(
    Changes, KeptWorldValues,
    ::testing::Values(Change{"top local position",
                             [](auto& top, auto&, auto&) {
                                 top.SetLocalPosition({9, 0, 1});
                             }},
                      Change{"top local rotation",
                             [](auto& top, auto&, auto&) {
                                 top.SetLocalEulerAngles({0, 90, 0});
                             }},
                      Change{"top local scale",
                             [](auto& top, auto&, auto&) {
                                 top.SetLocalScale({3, 3, 3});
                             }},
                      Change{"top world position",
                             [](auto& top, auto&, auto&) {
                                 top.SetPosition({-4, 1, 0});
                             }},
                      Change{"top world rotation",
                             [](auto& top, auto&, auto&) {
                                 top.SetRotation(engine::QuatFromEuler({0, -30, 0}));
                             }},
                      Change{"top rotated in place",
                             [](auto& top, auto&, auto&) {
                                 top.Rotate({0, 15, 5});
                             }},
                      Change{"top rotated in world axes",
                             [](auto& top, auto&, auto&) {
                                 top.Rotate({0, 15, 5}, true);
                             }},
                      Change{"top moved",
                             [](auto& top, auto&, auto&) {
                                 top.Translate({1, 1, 1});
                             }},
                      Change{"top looks away",
                             [](auto& top, auto&, auto&) {
                                 top.LookAt({10, 0, -10});
                             }},
                      Change{"middle moved",
                             [](auto&, auto& middle, auto&) {
                                 middle.SetLocalPosition({2, 2, 2});
                             }},
                      Change{"middle re-parented keeping its world pose",
                             [](auto&, auto& middle, auto& spare) { middle.SetParent(&spare, true); }},
                      Change{"middle re-parented keeping its local values",
                             [](auto&, auto& middle, auto& spare) { middle.SetParent(&spare, false); }},
                      Change{"middle made a root",
                             [](auto&, auto& middle, auto&) { middle.SetParent(nullptr, true); }}),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores in these names, so spaces and
        // hyphens are dropped: "top local position" becomes "toplocalposition". The texts must
        // still differ from one another after that.
        std::string name;
        // The cast is needed because isalnum is undefined for negative char values.
        for (const char* c = info.param.what; *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
        return name;
    });

}  // namespace
