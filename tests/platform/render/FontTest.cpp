/*
 * Checks text measuring, glyph placement and the baked atlas of the UI font, then the errors given
 * for files that cannot be loaded. Most checks compare ratios or loose ranges, so they hold
 * without exact glyph metrics. The fixture's tests share the font that Font::ui() hands out and
 * skip when there is none; the loading test needs no font.
 */
#include "platform/render/Font.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace trelm {
namespace {

class FontTest : public ::testing::Test {
protected:
    // A skip in SetUp also keeps the test body from running, so the tests may use font_ without a
    // null check.
    void SetUp() override {
        font_ = Font::ui();
        if (!font_) GTEST_SKIP() << "UI font missing: " << Font::uiError();
    }
    const Font* font_ = nullptr;
};

TEST_F(FontTest, WidthGrowsWithTextAndScalesWithSize) {
    EXPECT_EQ(font_->measure("", 20), 0.0f);
    const float hello = font_->measure("Hello", 20);
    EXPECT_GT(hello, 30.0f);
    EXPECT_LT(hello, 70.0f);
    EXPECT_NEAR(font_->measure("Hello", 40), hello * 2, 0.01f);
    EXPECT_GT(font_->measure("WWW", 20), font_->measure("iii", 20));
    EXPECT_NEAR(font_->measure("Hello world", 20),
                font_->measure("Hello", 20) + font_->measure(" ", 20) + font_->measure("world", 20), 1.0f);
}

TEST_F(FontTest, UnknownCharactersMeasureAsTheFallbackGlyph) {
    // The four bytes are one UTF-8 character and must measure as one fallback glyph, not four.
    EXPECT_EQ(font_->measure("\xF0\x9F\x98\x80", 20), font_->measure("?", 20));  // an emoji the atlas lacks
    EXPECT_GT(font_->measure("\xC3\xA9t\xC3\xA9", 20), 0.0f);                    // Latin-1 accents are baked
}

TEST_F(FontTest, VerticalMetricsAreProportionalToSize) {
    EXPECT_GT(font_->ascent(20), 14.0f);
    EXPECT_GT(font_->descent(20), 2.0f);
    EXPECT_GE(font_->lineHeight(20), font_->ascent(20) + font_->descent(20));
    EXPECT_NEAR(font_->lineHeight(30), font_->lineHeight(15) * 2, 0.01f);
}

TEST_F(FontTest, GlyphQuadsMatchTheirSizeAndSitOnTheBaseline) {
    GlyphQuad small, big;
    ASSERT_TRUE(font_->glyphQuad(U'H', 20, 10, 50, small));
    ASSERT_TRUE(font_->glyphQuad(U'H', 40, 10, 50, big));
    EXPECT_NEAR(small.y1, 50.0f, 1.0f) << "H stands on the baseline";
    EXPECT_NEAR(50 - small.y0, font_->ascent(20) * 0.78f, 3.0f) << "cap height of DejaVu is ~0.73 em";
    EXPECT_NEAR((big.y1 - big.y0) / (small.y1 - small.y0), 2.0f, 0.15f);
    EXPECT_GT(small.v0, small.v1) << "the glyph's top has the larger v";
    GlyphQuad space;
    // A space has a width but nothing to draw, so no quad is made for it.
    EXPECT_FALSE(font_->glyphQuad(U' ', 20, 0, 0, space));
}

TEST_F(FontTest, AtlasHasCoverageAndAWhiteTexel) {
    const TextureData& atlas = font_->atlas();
    ASSERT_TRUE(atlas.valid());
    const Vec2 uv = font_->whiteUv();
    const int x = static_cast<int>(uv.x * atlas.width);
    // v grows upwards while atlas rows count downwards, hence the flip: v = 0 falls on the last
    // row, height - 1.
    const int y = atlas.height - 1 - static_cast<int>(uv.y * atlas.height);
    EXPECT_EQ(atlas.at(x, y)[3], 255);
    GlyphQuad q;
    ASSERT_TRUE(font_->glyphQuad(U'I', 28, 0, 0, q));
    const int gx = static_cast<int>((q.u0 + q.u1) * 0.5f * atlas.width);
    const int gy = static_cast<int>((1.0f - (q.v0 + q.v1) * 0.5f) * atlas.height);
    EXPECT_GT(atlas.at(gx, gy)[3], 0) << "the middle of an I is inked";
}

TEST(FontLoadTest, MissingOrBrokenFilesReportWhy) {
    std::string error;
    EXPECT_EQ(Font::load("/no/such/font.ttf", error), nullptr);
    EXPECT_NE(error.find("/no/such/font.ttf"), std::string::npos);

    const auto path = std::filesystem::temp_directory_path() / "trelm_not_a_font.ttf";
    // The unnamed stream closes at the end of this statement, so the text is on disk before load
    // opens the file.
    std::ofstream(path) << "definitely not a font";
    // Cleared so that the message found below cannot be left over from the first load.
    error.clear();
    EXPECT_EQ(Font::load(path.string(), error), nullptr);
    EXPECT_NE(error.find("not a TrueType font"), std::string::npos);
    std::filesystem::remove(path);
}

}
}
