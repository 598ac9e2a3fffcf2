#include <gtest/gtest.h>

#include "engine/render/Mesh.h"

namespace {

using engine::MeshKind;
using engine::Vec3;

/// World-space extent of a shape's mesh after its placement scale.
Vec3 Extent(const engine::MeshShape& shape) {
    const engine::MeshPlacement place = engine::PlaceMesh(shape);
    const engine::MeshData m = engine::BuildMesh(place.key);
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

TEST(MeshBuilder, HeightfieldFollowsItsSamplesAndSurvivesBadData) {
    auto hf = std::make_shared<engine::Heightfield>();
    hf->columns = 3;
    hf->rows = 2;
    hf->heights = {0, 0.5f, 1, 0, 0.25f, 0};
    engine::MeshShape shape(MeshKind::Heightfield, {30, 10, 20});
    shape.heightfield = hf;
    const engine::MeshData m = engine::BuildMesh(engine::PlaceMesh(shape).key);
    ASSERT_EQ(m.positions.size(), 6u);
    EXPECT_EQ(m.indices.size(), 2u * 1u * 6u);
    EXPECT_EQ(m.positions[2], Vec3(0.5f, 1, -0.5f));  // column 2, row 0
    EXPECT_EQ(m.positions[4], Vec3(0, 0.25f, 0.5f));  // column 1, row 1

    hf->heights.pop_back();  // malformed: a flat square rather than a crash
    const engine::MeshData flat = engine::BuildMesh(engine::PlaceMesh(shape).key);
    EXPECT_EQ(flat.positions.size(), 4u);
}

}  // namespace
