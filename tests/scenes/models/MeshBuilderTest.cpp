/*
 * Runs the mesh builder through its primitives and measures the triangles it emits. Most tests
 * fill a fresh builder, read mesh() and pass it to the shared checks for validity, closure and
 * signed volume. A table of solids with known volume limits serves two tests, one building them
 * plainly and one under a mirroring transform. The remaining tests cover builder state such as
 * transform, texture scale and colour, and the handling of degenerate input.
 */
#include "scenes/models/MeshBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "MeshChecks.h"
#include "platform/core/Log.h"
#include "scenes/models/Aabb.h"

namespace trelm {
namespace {

constexpr double kPi = 3.14159265358979;

// Area of a regular n-gon of circumradius r: what a faceted cylinder or cone really encloses.
double ngonArea(int n, double r) {
    // Adds up n triangles that meet at the centre with an angle of 2 pi / n. For n = 12 and r = 1
    // this gives 0.5 * 12 * 0.5 = 3, a little under the circle's 3.14.
    return 0.5 * n * r * r * std::sin(2.0 * kPi / n);
}

Aabb boundsOf(const MeshData& m) {
    Aabb b;
    for (const MeshVertex& v : m.vertices) b.expand(v.position);
    return b;
}

// One primitive with the limits its volume must fall in. The inside point is used only when convex
// is set, because only then does every face look away from one interior point.
struct SolidCase {
    std::string name;
    std::function<void(MeshBuilder&)> build;
    // Shapes with an exact volume get limits 1e-3 either side. Rounded ones get a wide range,
    // since inscribed facets enclose less than the true curve.
    double minVolume, maxVolume;
    bool convex;
    Vec3 inside;
};

// Some limits worked out: the wedge is half its 2 x 2 x 3 box, so 6. The cone is a third of base
// area times height 3, which leaves just the base area. The capsule of radius 0.5 and height 3 is
// a cylinder 2 long plus a sphere, about 2.09. The bevelled box must exceed its core, each side
// shortened by 2 * 0.3.
std::vector<SolidCase> solids() {
    // The extrude lambdas capture this outline by value, because they run after this function has
    // returned.
    const std::vector<Vec2> lShape{{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 3}, {0, 3}};  // area 6, concave
    const double cyl = ngonArea(12, 1.0) * 2.0;
    return {
        {"box", [](MeshBuilder& b) { b.box({1, 2, 3}, {2, 3, 4}); }, 24.0 - 1e-3, 24.0 + 1e-3, true, {1, 2, 3}},
        // Chamfering only removes material: strictly less than the box, much more than the core.
        {"bevelBox", [](MeshBuilder& b) { b.bevelBox({0, 0, 0}, {2, 3, 4}, 0.3f); }, 1.4 * 2.4 * 3.4, 24.0 - 0.1,
         true, {0, 0, 0}},
        {"wedge", [](MeshBuilder& b) { b.wedge({0, 1, 0}, {2, 2, 3}); }, 6.0 - 1e-3, 6.0 + 1e-3, true, {0, 0.7f, 0.5f}},
        // A prismatoid: h/6 * (bottom + 4 * middle + top) = 2/6 * (8 + 4 * 4.5 + 2) = 28/3.
        {"taperedBox", [](MeshBuilder& b) { b.taperedBox({0, 0, 0}, {2, 4}, {1, 2}, 2.0f, 0.5f); }, 28.0 / 3 - 1e-3,
         28.0 / 3 + 1e-3, true, {0, 0.8f, 0.1f}},
        {"cylinder", [](MeshBuilder& b) { b.cylinder({0, 0, 0}, 1.0f, 2.0f, 12); }, cyl - 1e-3, cyl + 1e-3, true,
         {0, 0, 0}},
        {"cone", [](MeshBuilder& b) { b.cone({0, 0, 0}, 1.0f, 3.0f, 8); }, ngonArea(8, 1.0) - 1e-3,
         ngonArea(8, 1.0) + 1e-3, true, {0, 0.5f, 0}},
        {"sphere", [](MeshBuilder& b) { b.sphere({0, 0, 0}, 1.0f, 8, 6); }, 0.6 * 4.0 / 3.0 * kPi, 4.0 / 3.0 * kPi,
         true, {0, 0, 0}},
        {"capsule", [](MeshBuilder& b) { b.capsule({0, 0, 0}, 0.5f, 3.0f, 8, 4); }, 0.6 * (kPi * 0.25 * 2.0 + kPi / 6.0),
         kPi * 0.25 * 2.0 + kPi / 6.0, true, {0, 0, 0}},
        {"extrude concave", [lShape](MeshBuilder& b) { b.extrude(lShape, 0.0f, 2.0f); }, 12.0 - 1e-3, 12.0 + 1e-3,
         false, {}},
        {"extrude reversed", [lShape](MeshBuilder& b) { b.extrude({lShape.rbegin(), lShape.rend()}, 0.0f, 2.0f); },
         12.0 - 1e-3, 12.0 + 1e-3, false, {}},
        {"hexahedron", [](MeshBuilder& b) {
             // The four bottom corners come first, then the four top corners in the same order
             // around. The result is a 2 x 1 x 2 box, volume 4.
             b.hexahedron({Vec3(0, 0, 0), Vec3(2, 0, 0), Vec3(2, 0, 2), Vec3(0, 0, 2), Vec3(0, 1, 0), Vec3(2, 1, 0),
                           Vec3(2, 1, 2), Vec3(0, 1, 2)});
         }, 4.0 - 1e-3, 4.0 + 1e-3, true, {1, 0.5f, 1}},
    };
}

TEST(MeshBuilderTest, SolidsAreValidClosedFlatAndEncloseTheirVolume) {
    for (const SolidCase& c : solids()) {
        SCOPED_TRACE(c.name);
        MeshBuilder b;
        c.build(b);
        const MeshData& m = b.mesh();
        // An empty mesh would pass the validity, closure and flat shading checks, so it is ruled
        // out first.
        ASSERT_FALSE(m.indices.empty());
        EXPECT_TRUE(test::meshIsValid(m));
        EXPECT_TRUE(test::meshIsClosed(m));
        EXPECT_TRUE(test::isFlatShaded(m));
        const double v = test::signedVolume(m);
        EXPECT_GE(v, c.minVolume);
        EXPECT_LE(v, c.maxVolume);
        if (!c.convex) continue;
        // Volume judges the mesh as a whole, while this judges each face: its normal must point
        // away from the inside point. The first corner's normal can stand for the triangle because
        // shading is flat.
        for (std::size_t i = 0; i < m.indices.size(); i += 3) {
            const Vec3 centroid = (m.vertices[m.indices[i]].position + m.vertices[m.indices[i + 1]].position +
                                   m.vertices[m.indices[i + 2]].position) / 3.0f;
            ASSERT_GT(glm::dot(m.vertices[m.indices[i]].normal, centroid - c.inside), 0.0f) << "triangle " << i / 3;
        }
    }
}

TEST(MeshBuilderTest, MirroringTransformKeepsFacesOutward) {
    // Right-hand parts are built as mirrored left-hand ones; a flipped winding would turn them inside out.
    for (const SolidCase& c : solids()) {
        SCOPED_TRACE(c.name);
        MeshBuilder b;
        // A scale of -1 on one axis reverses handedness, so the builder has to swap the corner
        // order to keep faces outward. The quaternion is the identity, w first.
        b.setTransform(Vec3(5, 0, 0), Quat(1, 0, 0, 0), Vec3(-1, 1, 1));
        c.build(b);
        EXPECT_TRUE(test::meshIsValid(b.mesh()));
        EXPECT_TRUE(test::meshIsClosed(b.mesh()));
        // An inside-out mesh would have a negative volume and fall below the minimum. The shift by
        // 5 does not matter for a closed mesh.
        EXPECT_GE(test::signedVolume(b.mesh()), c.minVolume);
    }
}

TEST(MeshBuilderTest, TransformPlacesRotatesAndScales) {
    MeshBuilder b;
    b.setTransform(Vec3(10, 0, -5), glm::angleAxis(glm::radians(90.0f), Vec3(0, 1, 0)), Vec3(2, 1, 1));
    b.box({0, 0.5f, 0}, {1, 1, 3});  // scaled to 2 x 1 x 3, then yawed: x and z swap
    const Aabb box = boundsOf(b.mesh());
    EXPECT_NEAR(box.size().x, 3.0f, 1e-4f);
    EXPECT_NEAR(box.size().y, 1.0f, 1e-4f);
    EXPECT_NEAR(box.size().z, 2.0f, 1e-4f);
    EXPECT_NEAR(box.center().x, 10.0f, 1e-4f);
    EXPECT_NEAR(box.center().z, -5.0f, 1e-4f);
    EXPECT_TRUE(test::meshIsValid(b.mesh()));
    // Scaling x by 2 doubles the box's volume from 3 to 6; the yaw and the shift leave it
    // unchanged.
    EXPECT_NEAR(test::signedVolume(b.mesh()), 6.0, 1e-3);

    b.resetTransform();
    b.box({0, 0, 0}, {1, 1, 1});
    // With a leftover transform this unit box would start near x = 9.5 instead of -0.5.
    EXPECT_NEAR(boundsOf(b.mesh()).min.x, -0.5f, 1e-4f);
}

TEST(MeshBuilderTest, WallUvsAreMetresTimesScaleSoStackedBoxesShareTheGrid) {
    MeshBuilder b;
    b.setUvScale({1.0f / 3.0f, 1.0f / 3.2f});
    // Boxes are given by centre and full size, so this one spans heights 0 to 3.2 and the next 3.2
    // to 6.4, which makes v run from 0 to 2.
    b.box({0, 1.6f, 0}, {6, 3.2f, 6});
    b.box({0, 4.8f, 0}, {3, 3.2f, 3});  // a narrower storey on top
    float minV = 1e9f, maxV = -1e9f;
    for (const MeshVertex& v : b.mesh().vertices) {
        // Tops and bottoms are skipped, as their v does not measure height.
        if (std::abs(v.normal.y) > 0.5f) continue;
        // One repeat per storey: v is the height in floors, whichever box the wall belongs to.
        EXPECT_NEAR(v.uv.y, v.position.y / 3.2f, 1e-4f);
        minV = std::min(minV, v.uv.y);
        maxV = std::max(maxV, v.uv.y);
    }
    EXPECT_NEAR(minV, 0.0f, 1e-5f);
    EXPECT_NEAR(maxV, 2.0f, 1e-4f);
    // Across a 6 m wall, u runs over two 3 m bays.
    float minU = 1e9f, maxU = -1e9f;
    for (const MeshVertex& v : b.mesh().vertices)
        if (v.normal.z > 0.5f && v.position.y < 3.3f) {
            minU = std::min(minU, v.uv.x);
            maxU = std::max(maxU, v.uv.x);
        }
    EXPECT_NEAR(maxU - minU, 2.0f, 1e-4f);
}

TEST(MeshBuilderTest, PlaneIsAGridOfUpwardCells) {
    MeshBuilder b;
    b.setColor({0.5f, 0.25f, 1.0f, 1.0f});
    b.plane({0, 2, 0}, {6, 4}, 3, 2);
    const MeshData& m = b.mesh();
    // The 3 x 2 grid has six cells, and each brings its own four vertices and six indices instead
    // of sharing corners with its neighbours.
    EXPECT_EQ(m.vertices.size(), 6u * 4u);
    EXPECT_EQ(m.indices.size(), 6u * 6u);
    for (const MeshVertex& v : m.vertices) {
        EXPECT_NEAR(v.normal.y, 1.0f, 1e-6f);
        EXPECT_NEAR(v.position.y, 2.0f, 1e-6f);
        EXPECT_EQ(v.color, (Color{0.5f, 0.25f, 1.0f, 1.0f}));
    }
    EXPECT_TRUE(test::meshIsValid(m));
}

TEST(MeshBuilderTest, QuadAndTriangleFollowTheirCornerOrder) {
    MeshBuilder b;
    b.quad({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0});  // counter-clockwise seen from +Z
    b.triangle({0, 0, 0}, {0, 1, 0}, {1, 0, 0});          // clockwise from +Z, so it faces -Z
    const MeshData& m = b.mesh();
    // Four quad corners come first, so the triangle starts at vertex 4. The assert stops the test
    // before that read if vertices are missing.
    ASSERT_EQ(m.vertices.size(), 7u);
    EXPECT_NEAR(m.vertices[0].normal.z, 1.0f, 1e-6f);
    EXPECT_NEAR(m.vertices[4].normal.z, -1.0f, 1e-6f);
    EXPECT_TRUE(test::meshIsValid(m));
}

TEST(MeshBuilderTest, DegenerateInputMakesNoGeometry) {
    Log log(false);
    MeshBuilder b;
    // Two points enclose nothing. This is the one call here given the log, so exactly one entry is
    // expected.
    b.extrude({{0, 0}, {1, 0}}, 0.0f, 1.0f, true, log);
    EXPECT_EQ(log.count("extrude"), 1u);
    b.extrude({{0, 0}, {1, 0}, {2, 0}}, 0.0f, 1.0f);  // collinear: no area
    b.box({0, 0, 0}, {0, 0, 0});
    b.bevelBox({0, 0, 0}, {1, 0, 1}, 0.2f);
    b.cylinder({0, 0, 0}, -1.0f, 1.0f, 8);
    b.sphere({0, 0, 0}, 0.0f, 8, 4);
    b.triangle({0, 0, 0}, {1, 1, 1}, {2, 2, 2});
    // Not even unused vertices may be left behind by the rejected shapes.
    EXPECT_TRUE(b.mesh().vertices.empty());
    EXPECT_TRUE(b.mesh().indices.empty());
}

TEST(MeshBuilderTest, TooFewSegmentsStillMakeAClosedSolid) {
    MeshBuilder b;
    b.cylinder({0, 0, 0}, 1.0f, 1.0f, 1);
    // One requested segment is raised to three: three side quads and two triangular caps give 18
    // vertices.
    EXPECT_EQ(b.mesh().vertices.size(), 3u * 4u + 2u * 3u);  // clamped to a triangular prism
    EXPECT_TRUE(test::meshIsClosed(b.mesh()));
    EXPECT_GT(test::signedVolume(b.mesh()), 0.0);
}

TEST(MeshBuilderTest, OpenCylinderHasNoCaps) {
    MeshBuilder b;
    b.cylinder({0, 0, 0}, 1.0f, 2.0f, 6, false);
    // Six side quads account for all 24 vertices, so no cap vertex is present.
    EXPECT_EQ(b.mesh().vertices.size(), 6u * 4u);
    for (const MeshVertex& v : b.mesh().vertices) EXPECT_NEAR(v.normal.y, 0.0f, 1e-6f);
}

TEST(MeshBuilderTest, TakeHandsOverTheMeshAndContinuingBuilderAppends) {
    MeshBuilder b;
    b.box({0, 0, 0}, {1, 1, 1});
    MeshData first = b.take();
    // Six faces with four corners each, not shared, because each face needs its own normal.
    EXPECT_EQ(first.vertices.size(), 24u);
    EXPECT_TRUE(b.mesh().vertices.empty());

    MeshBuilder more(std::move(first));
    more.box({3, 0, 0}, {1, 1, 1});
    const MeshData& both = more.mesh();
    EXPECT_EQ(both.vertices.size(), 48u);
    EXPECT_TRUE(test::meshIsValid(both));
    EXPECT_TRUE(test::meshIsClosed(both));
    // The boxes are 3 m apart and do not touch, so their unit volumes simply add up.
    EXPECT_NEAR(test::signedVolume(both), 2.0, 1e-4);
}

}
}
