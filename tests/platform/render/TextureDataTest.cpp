/*
 * Checks the pixels that the procedural texture generators and the text rasterizer write on the
 * CPU. Patterns are probed on both sides of a cell border, noise is judged by statistics over the
 * whole image, and text by counting its covered and empty pixels. Sizes that make no sense must
 * give a texture that reports itself invalid, while empty text must still give a valid one.
 */
#include "platform/render/TextureData.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/render/Font.h"

namespace trelm {
namespace {

const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};

// Enough to tell the two test colours apart, but green and alpha are not looked at.
bool isRed(const std::uint8_t* p) { return p[0] == 255 && p[2] == 0; }

TEST(TextureDataTest, PatternsAlternateAtTheirCellSize) {
    // A cell takes the first colour when x / 2 + y / 2, in whole numbers, is even: (1, 1) gives 0,
    // (2, 0) gives 1 and (2, 2) gives 2.
    const TextureData checker = TextureData::checker(8, 8, red, blue, 2);
    ASSERT_TRUE(checker.valid());
    EXPECT_TRUE(isRed(checker.at(0, 0)));
    EXPECT_TRUE(isRed(checker.at(1, 1)));
    EXPECT_FALSE(isRed(checker.at(2, 0)));
    EXPECT_FALSE(isRed(checker.at(0, 2)));
    EXPECT_TRUE(isRed(checker.at(2, 2)));

    // The last argument picks the axis: true changes colour along x and false along y, with the
    // first change at 3 in both.
    const TextureData vertical = TextureData::stripes(8, 4, red, blue, 3, true);
    EXPECT_TRUE(isRed(vertical.at(2, 0)));
    EXPECT_TRUE(isRed(vertical.at(2, 3)));
    EXPECT_FALSE(isRed(vertical.at(3, 0)));
    const TextureData horizontal = TextureData::stripes(4, 8, red, blue, 3, false);
    EXPECT_TRUE(isRed(horizontal.at(3, 2)));
    EXPECT_FALSE(isRed(horizontal.at(0, 3)));
}

TEST(TextureDataTest, SolidClampsAndDegenerateSizesAreInvalid) {
    // Out-of-range channels clamp to 255 and 0, and 0.5 * 255 = 127.5 rounds up to 128.
    const TextureData t = TextureData::solid(2, 1, {2.0f, -1.0f, 0.5f, 1});
    EXPECT_EQ(t.at(1, 0)[0], 255);
    EXPECT_EQ(t.at(1, 0)[1], 0);
    EXPECT_EQ(t.at(1, 0)[2], 128);
    EXPECT_FALSE(TextureData::solid(0, 4, red).valid());
    EXPECT_FALSE(TextureData::checker(-3, 4, red, blue, 1).valid());
    EXPECT_FALSE(TextureData::valueNoise(0, 0, red, blue, 4, 2, 1).valid());
}

TEST(TextureDataTest, ValueNoiseIsRepeatableSeamlessAndBetweenItsColours) {
    const Color dark{0.2f, 0.2f, 0.2f, 1}, light{0.8f, 0.8f, 0.8f, 1};
    const TextureData a = TextureData::valueNoise(64, 64, dark, light, 16, 3, 7);
    // The last argument is the seed: equal seeds must repeat every byte, and another seed must
    // change some.
    EXPECT_EQ(a.pixels, TextureData::valueNoise(64, 64, dark, light, 16, 3, 7).pixels);
    EXPECT_NE(a.pixels, TextureData::valueNoise(64, 64, dark, light, 16, 3, 8).pixels);
    int lo = 255, hi = 0;
    long seam = 0, inner = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            lo = std::min<int>(lo, a.at(x, y)[0]);
            hi = std::max<int>(hi, a.at(x, y)[0]);
        }
        // Across the wrap (right edge to left edge) the step should be as small as any neighbour step.
        seam += std::abs(a.at(63, y)[0] - a.at(0, y)[0]);
        // The step between two middle columns, summed over the rows, is the yardstick for the
        // seam.
        inner += std::abs(a.at(31, y)[0] - a.at(32, y)[0]);
    }
    // The bounds are the two colours in bytes: 0.2 * 255 = 51 and 0.8 * 255 = 204.
    EXPECT_GE(lo, 51);
    EXPECT_LE(hi, 204);
    EXPECT_GT(hi - lo, 40) << "noise, not a flat fill";
    // The added 64 allows one level per row, so a very smooth middle does not fail the seam.
    EXPECT_LE(seam, inner * 2 + 64);
}

TEST(TextureDataTest, TextIsInkedInItsColourOnTransparency) {
    const Font* font = Font::ui();
    if (!font) GTEST_SKIP() << "UI font missing: " << Font::uiError();
    const TextureData t = TextureData::text(*font, "Go", 32, {0, 1, 0, 1});
    ASSERT_TRUE(t.valid());
    EXPECT_NEAR(t.width, font->measure("Go", 32), 1.0f);
    EXPECT_NEAR(t.height, font->ascent(32) + font->descent(32), 1.0f);
    int inked = 0, clear = 0, offColour = 0;
    for (int y = 0; y < t.height; ++y)
        for (int x = 0; x < t.width; ++x) {
            const std::uint8_t* p = t.at(x, y);
            // Colour is checked even where alpha is 0, since filtering would otherwise blend a
            // foreign colour into the glyph edges.
            if (p[0] != 0 || p[1] != 255 || p[2] != 0) ++offColour;
            // Partly covered edge pixels, with alpha from 1 to 200, count as neither inked nor
            // clear.
            if (p[3] > 200) ++inked;
            if (p[3] == 0) ++clear;
        }
    EXPECT_EQ(offColour, 0) << "coverage lives in alpha only";
    EXPECT_GT(inked, 50);
    EXPECT_GT(clear, inked) << "most of a text box is empty";
    EXPECT_TRUE(TextureData::text(*font, "", 32, red).valid()) << "empty text still makes a usable 1x1 texture";
}

}
}
