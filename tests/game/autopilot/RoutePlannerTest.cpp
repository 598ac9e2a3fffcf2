/*
 * Plans routes past box-shaped obstacles and checks them by geometry worked out separately from
 * the planner. For each case the obstacles are set first, then a path is planned and walked twice:
 * once for its corners and once for sample points along its legs. The last test asks the planner
 * about single points instead of routes.
 */
#include "game/autopilot/RoutePlanner.h"

#include <gtest/gtest.h>

namespace {

using engine::Vec2;
using engine::Vec3;

// The second value is half the footprint, so a tower covers 6 by 6 units, and the wall below
// covers 20 by 2 before it is turned.
game::Obstacle Tower(Vec2 at, float top = 35) {
    return {at, Vec2(3), 0, top};
}
game::Obstacle Wall(Vec2 at, float yaw, float top) {
    return {at, Vec2(10, 1), yaw, top};
}

/// Distance from p to the obstacle's box, across the ground.
float GroundDistance(const game::Obstacle& o, const Vec3& p) {
    const float yaw = glm::radians(o.yaw);
    const Vec2 d = Vec2(p.x, p.z) - o.centre;
    // Turns the offset into the box's own axes, so that a turned wall can be measured like an
    // upright one. The yaw is in degrees until it is converted above.
    const Vec2 local(d.x * std::cos(yaw) - d.y * std::sin(yaw), d.x * std::sin(yaw) + d.y * std::cos(yaw));
    // The part of each axis inside the box is cut to 0, so a point within the footprint has
    // distance 0. For a tower at (0, 50) and a point at (0, 44) the offset of 6 less the half size
    // of 3 leaves 3.
    const Vec2 outside = glm::max(glm::abs(local) - o.half, Vec2(0));
    return glm::length(outside);
}

struct Case {
    const char* what;
    std::vector<game::Obstacle> obstacles;
    Vec3 from, to;
    bool straight;
};

TEST(RoutePlanner, GoesAroundWhatItCannotFlyOver) {
    const Case cases[] = {
        {"open ground", {}, Vec3(0, 15, 0), Vec3(0, 15, 100), true},
        {"a tower on the line", {Tower({0, 50})}, Vec3(0, 15, 0), Vec3(0, 15, 100), false},
        {"two towers side by side",
         {Tower({-4, 50}), Tower({5, 50})},
         Vec3(0, 15, 0),
         Vec3(0, 15, 100),
         false},
        {"a low wall under the leg", {Wall({0, 50}, 0, 8)}, Vec3(0, 15, 0), Vec3(0, 15, 100), true},
        {"the same wall for a low leg", {Wall({0, 50}, 0, 8)}, Vec3(0, 5, 0), Vec3(0, 5, 100), false},
        {"a turned wall", {Wall({0, 50}, 35, 20)}, Vec3(0, 15, 0), Vec3(0, 15, 100), false},
        {"a zone close to a tower", {Tower({0, 92})}, Vec3(0, 15, 0), Vec3(0, 6, 100), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game::RoutePlanner planner;
        planner.SetObstacles(c.obstacles);
        std::vector<Vec3> path;
        planner.Plan(c.from, c.to, path);
        // The path must hold at least one point before back() may be called on it.
        ASSERT_FALSE(path.empty());
        EXPECT_EQ(path.back(), c.to);
        // The path leaves out the start, so a direct flight is one point, the goal itself.
        EXPECT_EQ(path.size() == 1, c.straight);
        Vec3 at = c.from;
        for (const Vec3& p : path) {
            EXPECT_TRUE(planner.Clear(at, p));
            // Corners the planner chose keep the full clearance; only the goal may be closer.
            if (p == c.to) break;
            for (const auto& o : c.obstacles) {
                EXPECT_GT(GroundDistance(o, p), game::RoutePlanner::kSideClearance);
            }
            at = p;
        }
        // Samples along every leg stay off the hurdles the leg is not high enough to pass over.
        at = c.from;
        for (const Vec3& p : path) {
            for (float t = 0; t <= 1; t += 0.05f) {
                const Vec3 q = at + (p - at) * t;
                for (const auto& o : c.obstacles) {
                    // The lower end of the leg decides, since a sloping leg may meet the obstacle
                    // at its lowest. A leg from height 15 down to 6 is therefore held clear of a
                    // tower 35 high along its whole length.
                    if (std::min(at.y, p.y) <= o.top + game::RoutePlanner::kTopClearance) {
                        EXPECT_GT(GroundDistance(o, q), 2.5f) << "at (" << q.x << ", " << q.z << ")";
                    }
                }
            }
            at = p;
        }
    }
}

TEST(RoutePlanner, FreeKeepsPickedPointsAwayFromHurdles) {
    game::RoutePlanner planner;
    planner.SetObstacles({Tower({0, 50})});
    // The tower's near side is at z = 47, so this point is 3 units away and the next one 12. The
    // third is right over the tower, 10 above its top of 35.
    EXPECT_FALSE(planner.Free(Vec3(0, 15, 44)));
    EXPECT_TRUE(planner.Free(Vec3(0, 15, 35)));
    EXPECT_TRUE(planner.Free(Vec3(0, 45, 50))) << "well above the tower's top";
}

}  // namespace
