/*
 * Checks a model assembled in memory from unit boxes: lookup by part name and by material, vertex
 * and triangle totals, and bounds that follow each part's pose. The tests share no state, and
 * geometry comes fresh from unitBox for each part.
 */
#include "scenes/models/Model.h"

#include <gtest/gtest.h>

#include "scenes/models/MeshBuilder.h"

namespace trelm {
namespace {

MeshData unitBox() {
    MeshBuilder b;
    b.box({0, 0, 0}, {1, 1, 1});
    return b.take();
}

TEST(ModelTest, FindsPartsByNameAndMaterial) {
    Model m("thing");
    m.addPart("Body", "Body", {1, 0, 0, 1}, unitBox());
    m.addPart("Tyre_FL", "Tyre", {0, 0, 0, 1}, unitBox(), {1, 0, 1});
    m.addPart("Tyre_FR", "Tyre", {0, 0, 0, 1}, unitBox(), {-1, 0, 1});

    ASSERT_NE(m.find("Tyre_FR"), nullptr);
    EXPECT_EQ(m.find("Tyre_FR")->position, Vec3(-1, 0, 1));
    EXPECT_EQ(m.find("Missing"), nullptr);
    EXPECT_EQ(m.partsWithMaterial("Tyre").size(), 2u);
    EXPECT_TRUE(m.partsWithMaterial("Glass").empty());
    EXPECT_EQ(m.vertexCount(), 3u * 24u);
    EXPECT_EQ(m.triangleCount(), 3u * 12u);
}

TEST(ModelTest, BoundsApplyEachPartsPose) {
    Model m("posed");
    // The returned reference is the part held by the model, so the pose set through it after
    // adding must still show up in bounds().
    ModelPart& arm = m.addPart("Arm", "Body", {1, 1, 1, 1}, unitBox(), {0, 5, 0});
    arm.rotation = glm::angleAxis(glm::radians(45.0f), Vec3(0, 0, 1));
    arm.scale = Vec3(1, 4, 1);
    // Scale, then rotate, then move: a 1 x 4 bar tipped 45 degrees about the pivot at y = 5.
    const float reach = (0.5f + 2.0f) * std::sqrt(0.5f);
    const Aabb box = m.bounds();
    // Here reach is 2.5 * 0.7071, about 1.768, so y runs from about 3.232 to 6.768.
    EXPECT_NEAR(box.max.y, 5.0f + reach, 1e-4f);
    EXPECT_NEAR(box.min.y, 5.0f - reach, 1e-4f);
    EXPECT_NEAR(box.max.x, reach, 1e-4f);
    EXPECT_NEAR(box.size().z, 1.0f, 1e-4f);
}

TEST(ModelTest, EmptyModelHasEmptyBounds) {
    const Model m("nothing");
    EXPECT_TRUE(m.bounds().empty());
    EXPECT_EQ(m.bounds().size(), Vec3(0.0f));
}

}
}
