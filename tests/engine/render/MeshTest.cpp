// Procedural meshes: the right size, unit normals that agree with the winding and point outwards,
// and merged meshes that keep each part's place and colour.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/render/Mesh.h"
#include "engine/render/ProceduralMeshes.h"

namespace mobtown {
namespace {

// One row of the shape table. The mesh comes from a function, so it is built inside the running
// test and not while the tests are being registered.
struct ShapeCase {
    std::string name;
    std::function<std::shared_ptr<Mesh>()> make;
    int triangles;
    Vec3 min, max;
    Vec3 inside;  // a point inside the closed shape, or below the plane
};

class ProceduralMeshTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ProceduralMeshTest, HasTheExpectedTrianglesBoundsAndOutwardUnitNormals) {
    const ShapeCase& c = GetParam();
    auto mesh = c.make();
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->triangleCount(), c.triangles);
    EXPECT_EQ(mesh->normals().size(), mesh->vertices().size());
    EXPECT_EQ(mesh->colors().size(), mesh->vertices().size());
    EXPECT_EQ(mesh->uv().size(), mesh->vertices().size());
    Bounds b = mesh->bounds();
    // Takes the six differences from the expected corners, so that one loop can compare them all
    // with zero.
    for (float got : {b.min.x - c.min.x, b.min.y - c.min.y, b.min.z - c.min.z, b.max.x - c.max.x,
                      b.max.y - c.max.y, b.max.z - c.max.z})
        EXPECT_NEAR(got, 0.0f, 1e-4f) << c.name;

    const auto& v = mesh->vertices();
    const auto& n = mesh->normals();
    const auto& idx = mesh->GetTriangles(0);
    for (size_t i = 0; i < idx.size(); i += 3) {
        Vec3 a = v[idx[i]], p = v[idx[i + 1]], q = v[idx[i + 2]];
        // The corner order decides the direction of this cross product, so it stands for the
        // winding, independent of the stored normals.
        Vec3 face = Vec3::Cross(p - a, q - a).Normalized();
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(n[idx[i + k]].Length(), 1.0f, 1e-4f) << c.name;
            // 0.99 allows about 8° between a corner's normal and its face. Smooth normals on an
            // 8-sided cylinder would be 22.5° off (cosine 0.92) and fail, so these shapes must
            // have flat faces with corners of their own.
            EXPECT_GT(Vec3::Dot(face, n[idx[i + k]]), 0.99f) << c.name << " triangle " << i / 3;
        }
        // For a convex shape, the way from an inner point to a face's centre agrees with the
        // outward normal. The cone needs a point above its base: from the origin, which lies in
        // the base, the product there would be 0.
        EXPECT_GT(Vec3::Dot(face, (a + p + q) / 3.0f - c.inside), 0.0f)
            << c.name << " triangle " << i / 3 << " faces inwards";
    }
}

// The counts follow from the segments: the cone has 8 side and 8 base triangles, the plane 5 × 2
// cells of two triangles each. The case's name becomes part of the test's name, so it must be
// unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ProceduralMeshTest,
    ::testing::Values(
        ShapeCase{"Box",
                  [] {
                      // These are full sizes, and the box is centred, so the bounds are half of
                      // each.
                      return meshes::Box({2, 4, 6});
                  },
                  12,
                  {-1, -2, -3},
                  {1, 2, 3},
                  {}},
        // 8 side quads and two caps of 8 triangles.
        ShapeCase{"Cylinder", [] { return meshes::Cylinder(1, 2, 8); }, 32, {-1, -1, -1}, {1, 1, 1}, {}},
        ShapeCase{"Cone", [] { return meshes::Cone(1, 3, 8); }, 16, {-1, 0, -1}, {1, 3, 1}, {0, 0.5f, 0}},
        // Two polar fans of 8 and two rows of 8 quads.
        ShapeCase{"Sphere", [] { return meshes::Sphere(1, 8, 4); }, 48, {-1, -1, -1}, {1, 1, 1}, {}},
        // The sphere's 48 and 8 quads of the straight part.
        ShapeCase{"Capsule",
                  [] { return meshes::Capsule(0.5f, 3, 8, 2); },
                  64,
                  {-0.5f, -1.5f, -0.5f},
                  {0.5f, 1.5f, 0.5f},
                  {}},
        ShapeCase{
            "Plane", [] { return meshes::Plane(10, 4, 5, 2); }, 20, {-5, 0, -2}, {5, 0, 2}, {0, -1, 0}}),
    [](const auto& info) { return info.param.name; });

TEST(ProceduralMeshEdgeTest, TooFewSegmentsAreRaisedToTheLeastThatMakesAShape) {
    // With the least of 3 segments a cylinder has 3 × 2 side triangles and 3 in each cap, 12 in
    // all; a cone has 3 sides and 3 in its base.
    EXPECT_EQ(meshes::Cylinder(1, 1, 1)->triangleCount(), 3 * 4);
    EXPECT_EQ(meshes::Cone(1, 1, 0)->triangleCount(), 3 * 2);
    // A capsule no taller than its width is a sphere.
    Bounds b = meshes::Capsule(0.5f, 0.2f, 8, 2)->bounds();
    // The asked height of 0.2 gives way to twice the radius, 1.0.
    EXPECT_NEAR(b.size().y, 1.0f, 1e-4f);
}

TEST(MergeTest, PartsKeepTheirPlacementColourAndSubMesh) {
    auto box = meshes::Box(Vec3::One());
    meshes::Paint(*box, {1, 1, 0.5f});
    auto cone = meshes::Cone(1, 2, 6);
    const Color red{1, 0, 0}, green{0, 1, 0};
    // The part without a mesh is passed over; the vertex count below would show anything it added.
    auto merged = meshes::Merge({{box.get(), Mat4::TRS({10, 0, 0}, {}, {2, 2, 2}), red, 0},
                                 {nullptr, Mat4::Identity(), green, 0},
                                 {cone.get(), Mat4::TRS({0, 5, 0}, {}, Vec3::One()), green, 1}});
    ASSERT_EQ(merged->subMeshCount(), 2);
    EXPECT_EQ(merged->triangleCount(0), box->triangleCount());
    EXPECT_EQ(merged->triangleCount(1), cone->triangleCount());
    EXPECT_EQ(merged->vertexCount(), box->vertexCount() + cone->vertexCount());
    // The box's own colour is multiplied by the part's: red × (1, 1, 0.5).
    EXPECT_EQ(merged->colors().front(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(merged->colors().back(), green);
    Bounds b = merged->bounds();
    // The unit box reaches 0.5, doubled and moved by 10 gives 11; the cone of height 2 standing at
    // y = 5 ends at 7.
    EXPECT_NEAR(b.max.x, 11.0f, 1e-4f);
    EXPECT_NEAR(b.max.y, 7.0f, 1e-4f);
    // The box is scaled by 2, so its normals would be too long if they were transformed without
    // being normalised.
    for (const Vec3& n : merged->normals()) EXPECT_NEAR(n.Length(), 1.0f, 1e-4f);
}

// A negative scale on one axis reverses the turning direction of each triangle, so Merge has to
// reverse the corner order to keep the faces outward.
TEST(MergeTest, AMirroringPlacementKeepsFacesPointingOutwards) {
    auto box = meshes::Box(Vec3::One());
    auto merged = meshes::Merge({{box.get(), Mat4::TRS({}, {}, {-1, 1, 1}), Color::White(), 0}});
    const auto& v = merged->vertices();
    const auto& idx = merged->GetTriangles(0);
    for (size_t i = 0; i < idx.size(); i += 3) {
        Vec3 face = Vec3::Cross(v[idx[i + 1]] - v[idx[i]], v[idx[i + 2]] - v[idx[i]]);
        // The box is centred on the origin, so the sum of a triangle's corners points outward;
        // only the sign matters, so nothing is divided or normalised.
        EXPECT_GT(Vec3::Dot(face, v[idx[i]] + v[idx[i + 1]] + v[idx[i + 2]]), 0.0f);
        EXPECT_GT(Vec3::Dot(face.Normalized(), merged->normals()[idx[i]]), 0.99f);
    }
}

TEST(MeshTest, ChangesRaiseTheVersionAndOutOfRangeSubMeshesReadEmpty) {
    Mesh mesh("m");
    uint32_t v0 = mesh.version();
    mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
    // Filling sub-mesh 2 directly creates 0 and 1 as empty ones, which makes the count 3 while the
    // mesh has a single triangle.
    mesh.SetTriangles({0, 2, 1}, 2);
    EXPECT_GT(mesh.version(), v0);
    EXPECT_EQ(mesh.subMeshCount(), 3);
    EXPECT_TRUE(mesh.GetTriangles(7).empty());
    EXPECT_TRUE(mesh.GetTriangles(-1).empty());
    EXPECT_EQ(mesh.triangleCount(), 1);
    mesh.RecalculateNormals();
    // Corners 0, 2, 1 give (0, 0, 1) × (1, 0, 0) = (0, 1, 0), so the normal points up; the order
    // 0, 1, 2 would point it down.
    for (const Vec3& n : mesh.normals()) EXPECT_NEAR(n.y, 1.0f, 1e-5f);
}

}  // namespace
}  // namespace mobtown

namespace mobtown {
namespace {

// Weld joins corners that share position and colour even where their flat normals differ, so it
// must give each joined vertex a new unit normal.
TEST(WeldTest, SharedCornersBecomeOneVertexWhileFacesAndColoursStay) {
    auto capsule = meshes::Capsule(0.3f, 1.4f, 8, 2);
    auto welded = meshes::Weld(*capsule);
    EXPECT_EQ(welded->triangleCount(), capsule->triangleCount());
    // Two poles, one ring inside each cap and the two rings where the caps meet the straight part.
    EXPECT_EQ(welded->vertexCount(), 2 + 8 * 4);
    const auto& v = welded->vertices();
    const auto& idx = welded->GetTriangles(0);
    for (size_t i = 0; i < idx.size(); i += 3) {
        Vec3 face = Vec3::Cross(v[idx[i + 1]] - v[idx[i]], v[idx[i + 2]] - v[idx[i]]);
        EXPECT_GT(Vec3::Dot(face, v[idx[i]] + v[idx[i + 1]] + v[idx[i + 2]]), 0.0f) << "faces stay outward";
    }
    for (const Vec3& n : welded->normals()) EXPECT_NEAR(n.Length(), 1.0f, 1e-4f);

    // Two boxes in different colours on the same spot keep their own corners.
    auto box = meshes::Box(Vec3::One());
    auto pair = meshes::Merge(
        {{box.get(), Mat4::Identity(), {1, 0, 0}, 0}, {box.get(), Mat4::Identity(), {0, 0, 1}, 0}});
    // Each box falls to its 8 corners although three faces with different normals meet at each.
    // Ignoring colour would leave 8 for the pair instead of 16.
    EXPECT_EQ(meshes::Weld(*pair)->vertexCount(), 2 * 8);
}

}  // namespace
}  // namespace mobtown
