#pragma once
// Paths around the hurdles of a level. Hurdles are boxes standing on the ground; a leg that stays
// well above a hurdle's top flies over it, any other leg goes around it through the corners of the
// hurdle's box grown by a safety margin (the shortest such path, over the corners' visibility graph).
#include <vector>

#include "engine/core/Math.h"

namespace game {

struct Obstacle {
    engine::Vec2 centre{0};  // ground position (x, z)
    engine::Vec2 half{0};    // half extents along its own axes
    float yaw = 0;           // degrees about Y
    float top = 0;           // height of its top
};

class RoutePlanner {
  public:
    /// How far the helicopter keeps from a hurdle's sides, and how far above its top it may pass.
    static constexpr float kSideClearance = 6, kTopClearance = 4;

    void SetObstacles(std::vector<Obstacle> obstacles);
    const std::vector<Obstacle>& obstacles() const { return obstacles_; }

    /// True when the straight leg from a to b keeps clear of every hurdle. A leg may start or end
    /// closer than the side clearance (a zone near a hurdle) as long as it stays off the hurdle.
    bool Clear(const engine::Vec3& a, const engine::Vec3& b) const;
    /// True when p keeps the full clearance from every hurdle (a point the pilot chose, not a zone).
    bool Free(const engine::Vec3& p) const;
    /// Points to fly through from `from` to `to` (ending with `to`) around the hurdles; the corners
    /// are at the height of the higher end. A helicopter that has drifted close to a hurdle gets a
    /// path with less clearance rather than none. Empty when no path exists at all.
    void Plan(const engine::Vec3& from, const engine::Vec3& to, std::vector<engine::Vec3>& out) const;

  private:
    bool Blocks(const Obstacle& o, const engine::Vec3& a, const engine::Vec3& b, float grow) const;
    bool ClearWith(const engine::Vec3& a, const engine::Vec3& b, float grow) const;
    bool PlanWith(const engine::Vec3& from, const engine::Vec3& to, float grow,
                  std::vector<engine::Vec3>& out) const;

    std::vector<Obstacle> obstacles_;
    std::vector<engine::Vec2> corners_;  // of every hurdle, grown a little beyond the side clearance
};

/// Length of the path from `from` through `points`.
float PathLength(const engine::Vec3& from, const std::vector<engine::Vec3>& points);

}  // namespace game
