/*
 * Checks how a list of UI rectangles and texts becomes triangles and draw batches, without drawing
 * anything. Each test hands a list to build() and then reads back the vertices, the batches and
 * the count of drawn items. Batches must keep list order, since later items paint over earlier
 * ones, so merging is limited to neighbours with the same texture and the same kind of fill. The
 * fixture supplies the UI font and skips the test when it cannot be loaded.
 */
#include "platform/render/UiGeometry.h"

#include <gtest/gtest.h>

namespace trelm {
namespace {

const TextureId atlas{7}, icon{3};

// Left without a texture, the quad takes the atlas handed to build(), which lets it share a batch
// with text.
UiQuad rect(UiRect r, TextureId texture = {}) {
    UiQuad q;
    q.rect = r;
    q.texture = texture;
    return q;
}

UiText text(const char* s) {
    UiText t;
    t.rect = {0, 0, 200, 40};
    t.text = s;
    return t;
}

class UiGeometryTest : public ::testing::Test {
protected:
    void SetUp() override {
        font_ = Font::ui();
        // Skipping in SetUp keeps the test body from running with a null font.
        if (!font_) GTEST_SKIP() << "UI font missing: " << Font::uiError();
    }
    const Font* font_ = nullptr;
    UiGeometry geometry_;
};

TEST_F(UiGeometryTest, BatchesFollowListOrderAndMergeOnlyNeighboursOfOneTexture) {
    geometry_.build({rect({0, 0, 10, 10}), text("ab"), rect({0, 0, 5, 5}, icon), rect({0, 0, 10, 10}), text("c")},
                    font_, atlas);
    const auto& b = geometry_.batches();
    ASSERT_EQ(b.size(), 3u);
    EXPECT_EQ(b[0].texture, atlas);
    // Six vertices per quad: 6 for the panel plus 2 * 6 for the glyphs.
    EXPECT_EQ(b[0].count, 18u) << "panel and two glyphs";
    EXPECT_EQ(b[1].texture, icon);
    EXPECT_EQ(b[2].texture, atlas);
    // Batch ranges follow each other in the vertex list without gaps.
    EXPECT_EQ(b[2].first, b[1].first + b[1].count);
    // Counts list items, not glyphs or batches.
    EXPECT_EQ(geometry_.drawnItems(), 5u);
}

TEST_F(UiGeometryTest, InvisibleItemsProduceNoTriangles) {
    UiQuad faded = rect({0, 0, 10, 10});
    faded.opacity = 0;
    UiQuad clear = rect({0, 0, 10, 10});
    clear.color.a = 0;
    UiQuad empty = rect({0, 0, 0, 10});
    UiQuad unfilled = rect({0, 0, 10, 10});
    unfilled.fill = UiFill::Radial;
    unfilled.fillAmount = 0;
    UiText silent = text("hi");
    silent.opacity = 0;
    // Spaces have no shape to draw, so a text of blanks counts as invisible just like an empty
    // one.
    geometry_.build({faded, clear, empty, unfilled, silent, text(""), text("   ")}, font_, atlas);
    EXPECT_TRUE(geometry_.vertices().empty());
    EXPECT_EQ(geometry_.drawnItems(), 0u);
}

TEST_F(UiGeometryTest, HorizontalFillShrinksTheQuadAndItsTextureRange) {
    UiQuad bar = rect({10, 20, 100, 8}, icon);
    bar.uv = {0.2f, 0, 0.6f, 1};
    bar.fill = UiFill::Horizontal;
    bar.fillAmount = 0.25f;
    bar.opacity = 0.5f;
    geometry_.build({bar}, font_, atlas);
    ASSERT_EQ(geometry_.vertices().size(), 6u);
    float maxX = 0, maxU = 0;
    for (const UiVertex& v : geometry_.vertices()) {
        maxX = std::max(maxX, v.x);
        maxU = std::max(maxU, v.u);
        EXPECT_FLOAT_EQ(v.a, 0.5f);
        EXPECT_GE(v.fill, 1.0f) << "no radial cut";
    }
    // A quarter of the width: 10 + 100 * 0.25 = 35. The texture range is cut alike, 0.2 + (0.6 -
    // 0.2) * 0.25 = 0.3, so the image is cropped and not squeezed.
    EXPECT_FLOAT_EQ(maxX, 35.0f);
    EXPECT_FLOAT_EQ(maxU, 0.3f);
}

TEST_F(UiGeometryTest, ARadialCutGetsBatchesOfItsOwnAndAFullOrOtherFillDoesNot) {
    UiQuad clock = rect({0, 0, 10, 10});
    clock.fill = UiFill::Radial;
    clock.fillAmount = 0.3f;
    UiQuad full = clock;
    full.fillAmount = 1.0f;
    UiQuad bar = rect({0, 0, 10, 10});
    bar.fill = UiFill::Horizontal;
    bar.fillAmount = 0.5f;
    // The texture is the same throughout, so the radial flag alone causes the splits.
    geometry_.build({rect({0, 0, 10, 10}), clock, clock, full, bar, text("a")}, font_, atlas);
    const auto& b = geometry_.batches();
    ASSERT_EQ(b.size(), 3u);
    EXPECT_FALSE(b[0].radial);
    EXPECT_EQ(b[0].count, 6u);
    EXPECT_TRUE(b[1].radial);
    EXPECT_EQ(b[1].count, 12u) << "two cut clocks side by side share a draw";
    EXPECT_FALSE(b[2].radial) << "a full clock, a bar and text need no cut";
    // Full clock, bar and one glyph: 3 * 6.
    EXPECT_EQ(b[2].count, 18u);
    for (const UiBatch& batch : b) EXPECT_EQ(batch.texture, atlas);
}

TEST_F(UiGeometryTest, WithoutAFontTextIsSkippedAndRectanglesStillDraw) {
    geometry_.build({rect({0, 0, 10, 10}), text("hello")}, nullptr, TextureId{});
    ASSERT_EQ(geometry_.batches().size(), 1u);
    EXPECT_FALSE(geometry_.batches()[0].texture.valid()) << "plain white texture";
    EXPECT_EQ(geometry_.drawnItems(), 1u);
}

}
}
