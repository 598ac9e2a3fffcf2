/*
 * Checks the two steps that turn a shape into geometry: PlaceMesh gives a key and a scale, and
 * BuildMesh makes vertices and normals from the key alone. What the scale can express is expected
 * to stay out of the key, so that shapes differing only in size can share one mesh. The tests
 * measure meshes with the scale applied, compare keys, and probe the unscaled triangles.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/Mesh.h"

namespace {

using engine::MeshKind;
using engine::Vec3;

/// World-space extent of a shape's mesh after its placement scale.
Vec3 Extent(const engine::MeshShape& shape) {
    const engine::MeshPlacement place = engine::PlaceMesh(shape);
    const engine::MeshData m = engine::BuildMesh(place.key);
    // The bounds start inside out, so the first vertex replaces both. A mesh without vertices
    // yields -2e9 on each axis, which no expected extent comes near.
    Vec3 lo(1e9f), hi(-1e9f);
    for (const Vec3& p : m.positions) {
        lo = glm::min(lo, p * place.scale);
        hi = glm::max(hi, p * place.scale);
    }
    return hi - lo;
}

TEST(MeshBuilder, EveryShapeFillsItsSize) {
    struct Case {
        MeshKind kind;
        Vec3 size, extent;
    };
    const Case cases[] = {
        {MeshKind::Box, {2, 3, 4}, {2, 3, 4}},
        {MeshKind::Cylinder, {1, 5, 1}, {1, 5, 1}},
        {MeshKind::Cone, {2, 1, 2}, {2, 1, 2}},
        {MeshKind::Sphere, {3, 3, 3}, {3, 3, 3}},
        {MeshKind::Capsule, {0.5f, 2, 0.5f}, {0.5f, 2, 0.5f}},  // tall: the aspect is built in
        {MeshKind::Capsule, {1, 4, 1}, {1, 4, 1}},
        {MeshKind::Torus, {6, 6, 6}, {6, 6, 0.2f * 6}},  // ring in XY, tube depth = thickness
        {MeshKind::Plane, {10, 1, 20}, {10, 0, 20}},
    };
    for (const Case& c : cases) {
        const Vec3 e = Extent(engine::MeshShape(c.kind, c.size));
        // The tolerance is 2% of the requested size, which leaves room for round shapes built from
        // flat facets. The plane's zero height is checked against 0.02 * 1, the torus depth of 1.2
        // against 0.12.
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(e[i], c.extent[i], 0.02f * c.size[i]) << "kind " << int(c.kind) << " axis " << i;
    }
}

TEST(MeshBuilder, ScalableShapesShareOneMeshAndOthersDoNot) {
    using engine::MeshShape;
    const auto key = [](const MeshShape& s) { return engine::PlaceMesh(s).key; };
    EXPECT_EQ(key(MeshShape(MeshKind::Cone, {1, 2, 1})), key(MeshShape(MeshKind::Cone, {5, 9, 5})));
    EXPECT_FALSE(key(MeshShape(MeshKind::Capsule, {1, 2, 1})) ==
                 key(MeshShape(MeshKind::Capsule, {1, 4, 1})));
    MeshShape thin(MeshKind::Torus), thick(MeshKind::Torus);
    thin.thickness = 0.1f;
    thick.thickness = 0.3f;
    EXPECT_FALSE(key(thin) == key(thick));
}

TEST(MeshBuilder, FacesPointOutward) {
    // Lighting reads these normals: each must be its triangle's and point away from the solid.
    using engine::MeshShape;
    MeshShape torus(MeshKind::Torus);
    torus.thickness = 0.3f;
    const MeshShape shapes[] = {
        MeshShape(MeshKind::Box),    MeshShape(MeshKind::Cylinder),           MeshShape(MeshKind::Cone),
        MeshShape(MeshKind::Sphere), MeshShape(MeshKind::Capsule, {1, 3, 1}), torus,
        MeshShape(MeshKind::Plane)};
    for (const MeshShape& shape : shapes) {
        const engine::MeshData m = engine::BuildMesh(engine::PlaceMesh(shape).key);
        ASSERT_GT(m.triangleCount(), 0u);
        ASSERT_EQ(m.normals.size(), m.positions.size());
        for (size_t t = 0; t < m.triangleCount(); ++t) {
            // Vertices are not shared between triangles: triangle t owns positions t * 3 to t * 3
            // + 2, and the normals run parallel to them.
            const Vec3* p = &m.positions[t * 3];
            const Vec3 n = m.normals[t * 3];
            const Vec3 centroid = (p[0] + p[1] + p[2]) / 3.f;
            EXPECT_NEAR(glm::dot(n, p[1] - p[0]), 0, 1e-4f);
            // Away from the axis point (or, for the torus, from the circle through the tube's middle).
            Vec3 inside(0);
            // In the unscaled mesh the outer radius is 0.5 and the tube radius is half of 0.3, so
            // the tube's middle lies at 0.5 - 0.15 = 0.35. Changing the thickness above means
            // changing this number too.
            if (shape.kind == MeshKind::Torus)
                inside = glm::normalize(Vec3(centroid.x, centroid.y, 0)) * 0.35f;
            // A plane encloses nothing, so a point below the centroid is used and the check asks
            // for an upward normal.
            if (shape.kind == MeshKind::Plane) inside = Vec3(centroid.x, -1, centroid.z);
            EXPECT_GT(glm::dot(n, centroid - inside), 0) << "kind " << int(shape.kind) << " triangle " << t;
        }
    }
}

TEST(MeshBuilder, HeightfieldFollowsItsSamplesAndSurvivesBadData) {
    auto hf = std::make_shared<engine::Heightfield>();
    hf->columns = 3;
    hf->rows = 2;
    hf->heights = {0, 0.5f, 1, 0, 0.25f, 0};
    engine::MeshShape shape(MeshKind::Heightfield, {30, 10, 20});
    shape.heightfield = hf;
    const engine::MeshData m = engine::BuildMesh(engine::PlaceMesh(shape).key);
    // A grid of 3 by 2 samples has 2 * 1 cells of two triangles each. Samples are stored row by
    // row over -0.5 to 0.5, so heights[2] lands at x = 2/2 - 0.5, z = -0.5.
    ASSERT_EQ(m.triangleCount(), 4u);
    auto has = [&](Vec3 v) {
        return std::find(m.positions.begin(), m.positions.end(), v) != m.positions.end();
    };
    EXPECT_TRUE(has({0.5f, 1, -0.5f}));  // column 2, row 0
    EXPECT_TRUE(has({0, 0.25f, 0.5f}));  // column 1, row 1
    for (const Vec3& n : m.normals) EXPECT_GT(n.y, 0) << "ground faces up";

    // The shape points at this same Heightfield, so it now has five heights for 3 * 2 samples.
    hf->heights.pop_back();  // malformed: a flat square rather than a crash
    const engine::MeshData flat = engine::BuildMesh(engine::PlaceMesh(shape).key);
    EXPECT_EQ(flat.triangleCount(), 2u);
}

}  // namespace
