/*
 * Feeds small lists of mesh instances to the batcher and checks how they are grouped, ordered and
 * culled. Each test goes through build(), which looks from (0, 0, 10) towards the origin, so an
 * instance on the z axis lies at distance 10 - z. Batches are ranges in a shared order list of
 * instance indices, and run() turns such a range back into the indices that the tests expect.
 */
#include "platform/render/MeshBatcher.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace trelm {
namespace {

const MeshId box{1}, wheel{2};

MeshInstance instance(MeshId mesh, Vec3 position, DrawMaterial m = {}) {
    return {mesh, glm::translate(glm::mat4(1.0f), position), m};
}

DrawMaterial withTexture(std::uint32_t t) {
    DrawMaterial m;
    m.texture = TextureId{t};
    return m;
}

DrawMaterial blended(float alpha) {
    DrawMaterial m;
    m.blend = BlendMode::Alpha;
    m.color.a = alpha;
    return m;
}

class MeshBatcherTest : public ::testing::Test {
protected:
    void build(const std::vector<MeshInstance>& instances, bool cull = false) {
        list_ = instances;
        const RenderCamera cam = RenderCamera::lookAt({0, 0, 10}, {0, 0, 0}, 60, 1, 0.1f, 100);
        // Bounding spheres indexed by mesh id, with the centre in xyz and the radius in w. Slot 0
        // belongs to the empty id and has radius -1; box is 1 and wheel is 2. The box's 0.87 is
        // half the diagonal of a unit cube, sqrt(3) / 2, rounded up.
        const std::vector<glm::vec4> bounds = {{0, 0, 0, -1}, {0, 0, 0, 0.87f}, {0, 0, 0, 0.5f}};
        batcher_.build(list_, cam.projection * cam.view, cam.position(), cull ? bounds : std::vector<glm::vec4>{});
    }
    std::vector<std::uint32_t> run(const MeshBatch& b) const {
        return {batcher_.order().begin() + b.first, batcher_.order().begin() + b.first + b.count};
    }
    std::vector<MeshInstance> list_;
    MeshBatcher batcher_;
};

TEST_F(MeshBatcherTest, GroupsByMeshAndMaterialButNotColour) {
    DrawMaterial red, green;
    red.color = {1, 0, 0, 1};
    green.color = {0, 1, 0, 1};
    build({instance(box, {0, 0, 0}, red), instance(wheel, {1, 0, 0}), instance(box, {2, 0, 0}, green),
           instance(box, {3, 0, 0}, withTexture(5)), instance(wheel, {4, 0, 0})});
    ASSERT_EQ(batcher_.opaque().size(), 3u);
    std::vector<std::vector<std::uint32_t>> runs;
    for (const auto& b : batcher_.opaque()) runs.push_back(run(b));
    // The batches are searched for in any order, but the order inside a run counts: instance 0 is
    // nearer to the camera than 2.
    EXPECT_NE(std::find(runs.begin(), runs.end(), std::vector<std::uint32_t>{0, 2}), runs.end());
    EXPECT_NE(std::find(runs.begin(), runs.end(), std::vector<std::uint32_t>{1, 4}), runs.end());
    EXPECT_NE(std::find(runs.begin(), runs.end(), std::vector<std::uint32_t>{3}), runs.end());
    EXPECT_TRUE(batcher_.blended().empty());
}

TEST_F(MeshBatcherTest, AnyMaterialDifferenceOtherThanColourSplitsABatch) {
    const DrawMaterial base;
    // Each variant differs from the base in exactly one field, so a field left out of the
    // comparison fails under its own index.
    std::vector<DrawMaterial> variants(8, base);
    variants[0].texture = TextureId{3};
    variants[1].detailTexture = TextureId{3};
    variants[2].lit = false;
    variants[3].doubleSided = true;
    variants[4].alphaClip = 0.5f;
    variants[5].textureScale = {2, 2};
    variants[6].textureOffset = {0.5f, 0};
    variants[7].detailStrength = 0.5f;
    for (std::size_t i = 0; i < variants.size(); ++i) EXPECT_FALSE(MeshBatcher::batchable(base, variants[i])) << i;
    DrawMaterial recoloured = base;
    recoloured.color = {0.1f, 0.2f, 0.3f, 0.4f};
    EXPECT_TRUE(MeshBatcher::batchable(base, recoloured));
}

TEST_F(MeshBatcherTest, OpaqueDrawsNearestFirstBothAcrossAndWithinBatches) {
    build({instance(box, {0, 0, -20}), instance(wheel, {0, 0, 5}), instance(box, {0, 0, 0}), instance(box, {0, 0, -5})});
    ASSERT_EQ(batcher_.opaque().size(), 2u);
    EXPECT_EQ(batcher_.opaque()[0].mesh, wheel);
    // The boxes at indices 0, 2 and 3 are 30, 10 and 15 away, which gives 2, 3, 0. The wheel's
    // batch comes first because its nearest instance is only 5 away.
    EXPECT_EQ(run(batcher_.opaque()[1]), (std::vector<std::uint32_t>{2, 3, 0}));
}

TEST_F(MeshBatcherTest, BlendedDrawBackToFrontMergingOnlyNeighbours) {
    build({instance(box, {0, 0, 0}, blended(0.5f)), instance(box, {0, 0, -10}, blended(0.3f)),
           instance(wheel, {0, 0, -5}, blended(0.5f)), instance(box, {0, 0, 2}, blended(0.5f)),
           instance(box, {0, 0, 0})});
    ASSERT_EQ(batcher_.opaque().size(), 1u);
    ASSERT_EQ(batcher_.blended().size(), 3u);
    // Far to near the order is 1, 2, 0, 3, at distances 20, 15, 10 and 8. Box 1 cannot join the
    // other boxes, because the wheel between them would then blend in the wrong order. Alpha is
    // part of the colour and splits nothing.
    EXPECT_EQ(run(batcher_.blended()[0]), (std::vector<std::uint32_t>{1}));
    EXPECT_EQ(run(batcher_.blended()[1]), (std::vector<std::uint32_t>{2}));
    EXPECT_EQ(run(batcher_.blended()[2]), (std::vector<std::uint32_t>{0, 3})) << "far to near";
}

TEST_F(MeshBatcherTest, CullsInstancesOutsideTheViewAndUnknownMeshes) {
    build({instance(box, {0, 0, 0}), instance(box, {0, 0, 30}), instance(box, {50, 0, 0}),
           instance(box, {6.2f, 0, 0}), instance(MeshId{9}, {0, 0, 0}), instance(MeshId{}, {0, 0, 0})},
          true);
    ASSERT_EQ(batcher_.opaque().size(), 1u);
    // At distance 10 the view reaches 10 * tan(30°) = 5.77 to the side. The box centred at 6.2
    // lies outside, but its sphere of 0.87 crosses the edge.
    EXPECT_EQ(run(batcher_.opaque()[0]), (std::vector<std::uint32_t>{0, 3})) << "the edge box still shows a corner";
    // One behind the camera, one far to the side, id 9 past the end of the bounds, and the empty
    // id.
    EXPECT_EQ(batcher_.culled(), 4u);
}

TEST_F(MeshBatcherTest, RebuildingForgetsTheLastFrame) {
    build({instance(box, {0, 0, 0}), instance(box, {0, 0, 0}, blended(0.5f))});
    build({instance(wheel, {0, 0, 0})});
    ASSERT_EQ(batcher_.opaque().size(), 1u);
    EXPECT_EQ(batcher_.opaque()[0].count, 1u);
    EXPECT_TRUE(batcher_.blended().empty());
    // The order list must be emptied along with the batches, or old indices would point at
    // instances no longer in the list.
    EXPECT_EQ(batcher_.order().size(), 1u);
}

}
}
