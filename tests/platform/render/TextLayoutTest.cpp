/*
 * Checks how text is split into lines, measured and turned into glyph quads. Expected sizes come
 * from the font's own measurements rather than fixed pixels, so the tests do not depend on a
 * particular typeface. The fixture fetches the shared UI font before each test and skips the test
 * when there is none, so the bodies can dereference it freely.
 */
#include "platform/render/TextLayout.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace trelm {
namespace {

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        font_ = Font::ui();
        if (!font_) GTEST_SKIP() << "UI font missing: " << Font::uiError();
    }
    const Font* font_ = nullptr;
};

TEST_F(TextLayoutTest, BreaksAtNewlinesAndWrapsAtSpaces) {
    using Lines = std::vector<std::string>;
    // A maximum width of 0 turns wrapping off, leaving newlines as the only breaks.
    EXPECT_EQ(TextLayout::lines(*font_, "one\ntwo", 20, 0), (Lines{"one", "two"}));
    EXPECT_EQ(TextLayout::lines(*font_, "one two three", 20, 0), (Lines{"one two three"}));
    EXPECT_EQ(TextLayout::lines(*font_, "", 20, 100), (Lines{""}));
    // Just wide enough for either pair of words, so a third word has to wrap.
    const float narrow = std::max(font_->measure("one two", 20), font_->measure("three four", 20)) + 1;
    EXPECT_EQ(TextLayout::lines(*font_, "one two three four", 20, narrow), (Lines{"one two", "three four"}));
    EXPECT_EQ(TextLayout::lines(*font_, "a\n\nb", 20, narrow), (Lines{"a", "", "b"}));
}

TEST_F(TextLayoutTest, AWordWiderThanTheLineKeepsItsOwnLine) {
    const auto lines = TextLayout::lines(*font_, "a incomprehensibilities b", 20, 40);
    // Asserted, because the next line indexes into the result.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], "incomprehensibilities");
}

TEST_F(TextLayoutTest, MeasureCoversEveryLine) {
    const Vec2 one = TextLayout::measure(*font_, "Hello", 20, 0);
    const Vec2 two = TextLayout::measure(*font_, "Hello\nHi", 20, 0);
    EXPECT_FLOAT_EQ(one.x, font_->measure("Hello", 20));
    EXPECT_FLOAT_EQ(two.x, one.x);
    EXPECT_NEAR(two.y - one.y, font_->lineHeight(20), 0.01f);
}

TEST_F(TextLayoutTest, QuadsFollowAlignmentWithoutChangingShape) {
    UiText t;
    t.text = "Hi";
    t.fontSize = 20;
    t.rect = {100, 50, 200, 80};
    const auto left = TextLayout::quads(*font_, t);
    t.align = TextAlign::Right;
    t.valign = TextVAlign::Bottom;
    const auto right = TextLayout::quads(*font_, t);
    ASSERT_EQ(left.size(), 2u);
    ASSERT_EQ(right.size(), 2u);
    const float shiftX = right[0].x0 - left[0].x0;
    const float shiftY = right[0].y0 - left[0].y0;
    // Left-aligned text starts at the box's left edge, so moving it flush right shifts it by the
    // box width of 200 minus the text's width.
    EXPECT_NEAR(shiftX, 200 - font_->measure("Hi", 20), 0.01f);
    EXPECT_NEAR(shiftY, 80 - (font_->ascent(20) + font_->descent(20)), 1.0f);
    // The last glyph's right edge moves as far as the first glyph's left edge, so the spacing is
    // unchanged.
    EXPECT_NEAR(right[1].x1 - left[1].x1, shiftX, 0.01f);
    EXPECT_GE(left[0].x0, 100.0f);
    EXPECT_GE(left[0].y0, 50.0f);
}

}
}
