#include "game/autopilot/RoutePlanner.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

using engine::Vec2;
using engine::Vec3;

namespace {

// Corners sit a little outside the clearance used to test legs, so a leg along a side is clear.
constexpr float kCornerExtra = 1;
/// The least room kept from a hurdle on a leg that starts or ends close to it: more than half the
/// largest helicopter's length.
constexpr float kNearClearance = 3;

Vec2 Flat(const Vec3& v) {
    return Vec2(v.x, v.z);
}

/// p in the obstacle's own axes (rotation about Y by -yaw).
Vec2 Local(const Obstacle& o, Vec2 p) {
    const float yaw = glm::radians(o.yaw);
    const Vec2 d = p - o.centre;
    return Vec2(d.x * std::cos(yaw) - d.y * std::sin(yaw), d.x * std::sin(yaw) + d.y * std::cos(yaw));
}

Vec2 World(const Obstacle& o, Vec2 local) {
    const float yaw = glm::radians(o.yaw);
    return o.centre + Vec2(local.x * std::cos(yaw) + local.y * std::sin(yaw),
                           -local.x * std::sin(yaw) + local.y * std::cos(yaw));
}

/// Does the segment a-b (in the box's axes) cross the box |x| < h.x, |y| < h.y? Slab test.
bool SegmentHitsBox(Vec2 a, Vec2 b, Vec2 h) {
    float t0 = 0, t1 = 1;
    const Vec2 d = b - a;
    for (int axis = 0; axis < 2; ++axis) {
        if (std::abs(d[axis]) < 1e-6f) {
            if (std::abs(a[axis]) >= h[axis]) return false;
            continue;
        }
        float ta = (-h[axis] - a[axis]) / d[axis], tb = (h[axis] - a[axis]) / d[axis];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 >= t1) return false;
    }
    return true;
}

bool Inside(Vec2 local, Vec2 h) {
    return std::abs(local.x) < h.x && std::abs(local.y) < h.y;
}

}  // namespace

void RoutePlanner::SetObstacles(std::vector<Obstacle> obstacles) {
    obstacles_ = std::move(obstacles);
    corners_.clear();
    const float grow = kSideClearance + kCornerExtra;
    for (const Obstacle& o : obstacles_)
        for (int i = 0; i < 4; ++i) {
            const Vec2 local((i & 1 ? 1.f : -1.f) * (o.half.x + grow),
                             (i & 2 ? 1.f : -1.f) * (o.half.y + grow));
            corners_.push_back(World(o, local));
        }
}

bool RoutePlanner::Blocks(const Obstacle& o, const Vec3& a, const Vec3& b, float grow) const {
    if (std::min(a.y, b.y) > o.top + kTopClearance) return false;
    const Vec2 h = o.half + Vec2(grow);
    const Vec2 la = Local(o, Flat(a)), lb = Local(o, Flat(b));
    // A leg that starts or ends inside the grown box (a zone close to a hurdle) is judged by the
    // bare box, so it can still leave or reach that point.
    if (Inside(la, h) || Inside(lb, h)) return SegmentHitsBox(la, lb, o.half + Vec2(kNearClearance));
    return SegmentHitsBox(la, lb, h);
}

bool RoutePlanner::ClearWith(const Vec3& a, const Vec3& b, float grow) const {
    for (const Obstacle& o : obstacles_)
        if (Blocks(o, a, b, grow)) return false;
    return true;
}

bool RoutePlanner::Clear(const Vec3& a, const Vec3& b) const {
    return ClearWith(a, b, kSideClearance);
}

bool RoutePlanner::Free(const Vec3& p) const {
    for (const Obstacle& o : obstacles_)
        if (p.y <= o.top + kTopClearance && Inside(Local(o, Flat(p)), o.half + Vec2(kSideClearance)))
            return false;
    return true;
}

void RoutePlanner::Plan(const Vec3& from, const Vec3& to, std::vector<Vec3>& out) const {
    for (const float grow : {kSideClearance, kSideClearance * 0.75f, kNearClearance})
        if (PlanWith(from, to, grow, out)) return;
}

bool RoutePlanner::PlanWith(const Vec3& from, const Vec3& to, float grow, std::vector<Vec3>& out) const {
    out.clear();
    if (ClearWith(from, to, grow)) {
        out.push_back(to);
        return true;
    }
    // Dijkstra over: 0 = from, 1 = to, then the corners (at the higher end's height).
    const float height = std::max(from.y, to.y);
    const size_t n = corners_.size() + 2;
    auto node = [&](size_t i) {
        if (i == 0) return from;
        if (i == 1) return to;
        return Vec3(corners_[i - 2].x, height, corners_[i - 2].y);
    };
    std::vector<float> dist(n, std::numeric_limits<float>::infinity());
    std::vector<size_t> prev(n, n);
    std::vector<bool> done(n, false);
    dist[0] = 0;
    for (;;) {
        size_t u = n;
        for (size_t i = 0; i < n; ++i)
            if (!done[i] && dist[i] < std::numeric_limits<float>::infinity() && (u == n || dist[i] < dist[u]))
                u = i;
        if (u == n || u == 1) break;
        done[u] = true;
        for (size_t v = 1; v < n; ++v) {
            if (done[v]) continue;
            const float d = dist[u] + glm::distance(node(u), node(v));
            if (d < dist[v] && ClearWith(node(u), node(v), grow)) {
                dist[v] = d;
                prev[v] = u;
            }
        }
    }
    if (prev[1] == n) return false;
    for (size_t v = 1; v != 0; v = prev[v]) out.push_back(node(v));
    std::reverse(out.begin(), out.end());
    return true;
}

float PathLength(const Vec3& from, const std::vector<Vec3>& points) {
    float length = 0;
    Vec3 at = from;
    for (const Vec3& p : points) {
        length += glm::distance(at, p);
        at = p;
    }
    return length;
}

}  // namespace game
