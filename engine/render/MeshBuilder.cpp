// Geometry of the procedural meshes. Every shape is a grid of vertices (a box is six of them, the
// round shapes are profiles turned about an axis), so one grid routine builds them all. Segment
// counts are low on purpose: the look is low-poly and a software renderer pays per triangle.
#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kRoundSegments = 12;
// A plane is the ground: cells small enough for fog and light worked out at the corners.
constexpr int kPlaneCells = 24;

/// Adds one triangle with its face normal; slivers of no area (at poles and apexes) are dropped.
void AddTriangle(MeshData& m, const Vec3 (&p)[3], const Vec2 (&uv)[3]) {
    const Vec3 n = glm::cross(p[1] - p[0], p[2] - p[0]);
    const float len = glm::length(n);
    if (len < 1e-7f) return;
    for (int k = 0; k < 3; ++k) {
        m.positions.push_back(p[k]);
        m.normals.push_back(n / len);
        m.uvs.push_back(uv[k]);
    }
}

/// Adds a (cols x rows)-cell grid of vertices pos(u, v), u and v in [0, 1], as triangles.
template <class F>
void AddGrid(MeshData& m, int cols, int rows, F pos) {
    const auto uvAt = [&](int i, int j) {
        return Vec2(static_cast<float>(i) / static_cast<float>(cols),
                    static_cast<float>(j) / static_cast<float>(rows));
    };
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i) {
            const Vec2 ta = uvAt(i, j), tb = uvAt(i + 1, j), tc = uvAt(i, j + 1), td = uvAt(i + 1, j + 1);
            const Vec3 a = pos(ta.x, ta.y), b = pos(tb.x, tb.y), c = pos(tc.x, tc.y), d = pos(td.x, td.y);
            AddTriangle(m, {a, b, d}, {ta, tb, td});
            AddTriangle(m, {a, d, c}, {ta, td, tc});
        }
}

/// Turns a profile of (radius, height) points, bottom to top, about Y with the faces outward; with
/// swapYZ the axis becomes Z (a mirror, so the sweep turns the other way to stay outward).
void AddRevolution(MeshData& m, const std::vector<Vec2>& profile, int segments = kRoundSegments,
                   bool swapYZ = false) {
    const int rows = static_cast<int>(profile.size()) - 1;
    const float sweep = swapYZ ? 2 * kPi : -2 * kPi;
    AddGrid(m, segments, rows, [&](float u, float v) {
        const Vec2 p = profile[static_cast<size_t>(std::lround(v * static_cast<float>(rows)))];
        const float a = u * sweep;
        const Vec3 q(p.x * std::cos(a), p.y, p.x * std::sin(a));
        return swapYZ ? Vec3(q.x, q.z, q.y) : q;
    });
}

/// Points of a circular arc of radius r about centre c, from angle a0 to a1 (radians, 0 = +radius).
void AddArc(std::vector<Vec2>& out, Vec2 c, float r, float a0, float a1, int steps) {
    for (int i = 0; i <= steps; ++i) {
        const float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps);
        out.push_back(c + r * Vec2(std::cos(a), std::sin(a)));
    }
}

void AddBox(MeshData& m) {
    struct Face {
        Vec3 origin, u, v;
    };
    const Face faces[] = {
        {{-0.5f, -0.5f, 0.5f}, {1, 0, 0}, {0, 1, 0}}, {{0.5f, -0.5f, -0.5f}, {-1, 0, 0}, {0, 1, 0}},
        {{0.5f, -0.5f, 0.5f}, {0, 0, -1}, {0, 1, 0}}, {{-0.5f, -0.5f, -0.5f}, {0, 0, 1}, {0, 1, 0}},
        {{-0.5f, 0.5f, 0.5f}, {1, 0, 0}, {0, 0, -1}}, {{-0.5f, -0.5f, -0.5f}, {1, 0, 0}, {0, 0, 1}},
    };
    for (const Face& f : faces)
        AddGrid(m, 1, 1, [&](float u, float v) { return f.origin + u * f.u + v * f.v; });
}

void AddCapsule(MeshData& m, float aspect) {
    // Diameter 1, total height aspect: two hemispheres joined by a cylinder.
    const float half = aspect * 0.5f - 0.5f;
    std::vector<Vec2> profile;
    AddArc(profile, {0, -half}, 0.5f, -kPi / 2, 0, 3);
    AddArc(profile, {0, half}, 0.5f, 0, kPi / 2, 3);
    AddRevolution(m, profile);
}

void AddTorus(MeshData& m, float thickness) {
    const float tube = thickness * 0.5f;
    std::vector<Vec2> profile;
    AddArc(profile, {0.5f - tube, 0}, tube, 0, 2 * kPi, 8);
    AddRevolution(m, profile, 20, true);  // rings are big on screen: a rounder sweep
}

void AddHeightfield(MeshData& m, const Heightfield* hf) {
    if (!hf || !hf->Valid()) {
        Log().error("heightfield mesh without valid data; drawing a flat square");
        AddGrid(m, 1, 1, [](float u, float v) { return Vec3(u - 0.5f, 0, v - 0.5f); });
        return;
    }
    // Walked from the far row back, so the faces point up.
    AddGrid(m, hf->columns - 1, hf->rows - 1, [&](float u, float v) {
        const int x = static_cast<int>(std::lround(u * static_cast<float>(hf->columns - 1)));
        const int z = static_cast<int>(std::lround((1 - v) * static_cast<float>(hf->rows - 1)));
        return Vec3(u - 0.5f, hf->At(x, z), 0.5f - v);
    });
}

void ComputeBounds(MeshData& m) {
    if (m.positions.empty()) return;
    Vec3 lo = m.positions[0], hi = m.positions[0];
    for (const Vec3& p : m.positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    m.boundsCenter = (lo + hi) * 0.5f;
    float r2 = 0;
    for (const Vec3& p : m.positions) r2 = std::max(r2, glm::dot(p - m.boundsCenter, p - m.boundsCenter));
    m.boundsRadius = std::sqrt(r2);
}

}  // namespace

MeshPlacement PlaceMesh(const MeshShape& s) {
    MeshPlacement p;
    p.key.kind = s.kind;
    p.scale = s.size;
    switch (s.kind) {
        case MeshKind::Capsule: {
            const float aspect = std::max(1.f, s.size.y / std::max(s.size.x, 1e-4f));
            p.key.param = static_cast<int>(std::lround(aspect * 100));
            p.scale = {s.size.x, s.size.x, s.size.z};
            break;
        }
        case MeshKind::Torus:
            p.key.param = static_cast<int>(std::lround(std::clamp(s.thickness, 0.02f, 0.5f) * 1000));
            break;
        case MeshKind::Heightfield:
            p.key.heightfield = s.heightfield.get();
            break;
        default:
            break;
    }
    return p;
}

MeshData BuildMesh(const MeshKey& key) {
    MeshData m;
    switch (key.kind) {
        case MeshKind::Box:
            AddBox(m);
            break;
        case MeshKind::Cylinder:
            AddRevolution(m, {{0, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {0, 0.5f}});
            break;
        case MeshKind::Cone:
            AddRevolution(m, {{0, -0.5f}, {0.5f, -0.5f}, {0, 0.5f}});
            break;
        case MeshKind::Sphere: {
            std::vector<Vec2> profile;
            AddArc(profile, {0, 0}, 0.5f, -kPi / 2, kPi / 2, 8);
            AddRevolution(m, profile);
            break;
        }
        case MeshKind::Capsule:
            AddCapsule(m, static_cast<float>(key.param) / 100.f);
            break;
        case MeshKind::Torus:
            AddTorus(m, static_cast<float>(key.param) / 1000.f);
            break;
        case MeshKind::Plane:
            AddGrid(m, kPlaneCells, kPlaneCells,
                    [](float u, float v) { return Vec3(u - 0.5f, 0, 0.5f - v); });
            break;
        case MeshKind::Heightfield:
            AddHeightfield(m, key.heightfield);
            break;
    }
    ComputeBounds(m);
    return m;
}

}  // namespace engine
