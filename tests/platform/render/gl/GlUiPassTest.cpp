/*
 * Draws text and rectangles through the renderer's UI list and checks where the pixels land. Items
 * go into RenderList::ui in pixel coordinates from the top left, draw renders them over a white
 * background, and the tests then probe single pixels or let darkPixels measure the extent of black
 * text. Because darkPixels reads the last frame drawn, each measurement has to follow its own
 * draw. Batching and hidden items are checked through the draw statistics of that same frame.
 */
#include "platform/render/gl/GlUiPass.h"

#include <algorithm>
#include <climits>

#include "RenderFixture.h"
#include "platform/render/Font.h"

namespace trelm {
namespace {

// The limits start inside out so that the first pixel sets all four, and they are inclusive
// afterwards. While count is 0 they mean nothing, and maxX - minX would overflow, so count has to
// be checked first.
struct Box {
    int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
    int count = 0;
};

class GlUiPassTest : public RenderFixture {
protected:
    // A skip in the base class or a missing font ends the test before its body runs, so the tests
    // can use the renderer and the font without checking them again.
    void SetUp() override {
        RenderFixture::SetUp();
        if (IsSkipped()) return;
        if (!Font::ui()) GTEST_SKIP() << "UI font missing: " << Font::uiError();
    }

    // Bounding box of pixels darker than mid grey, split into those inside and outside `r`.
    void darkPixels(const UiRect& r, Box& inside, Box& outside) const {
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                if (at(x, y).r >= 128) continue;
                // The right and bottom edges belong to the outside: a rectangle at x = 20 with
                // width 120 owns columns 20 to 139. The boxes are added to, not reset, so callers
                // pass fresh ones.
                const bool in = x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
                Box& b = in ? inside : outside;
                b.minX = std::min(b.minX, x);
                b.maxX = std::max(b.maxX, x);
                b.minY = std::min(b.minY, y);
                b.maxY = std::max(b.maxY, y);
                ++b.count;
            }
    }
};

UiText label(UiRect r, TextAlign align, TextVAlign valign) {
    UiText t;
    t.rect = r;
    t.text = "Hello";
    t.fontSize = 20;
    t.color = {0, 0, 0, 1};
    t.align = align;
    t.valign = valign;
    return t;
}

TEST_F(GlUiPassTest, TextDrawsDarkPixelsInsideItsRectangleOnly) {
    RenderList list = frontView(160, 80);
    const UiRect r{20, 16, 120, 48};
    list.ui.push_back(label(r, TextAlign::Left, TextVAlign::Top));
    draw(list, 160, 80);
    Box in, out;
    darkPixels(r, in, out);
    EXPECT_GT(in.count, 40);
    EXPECT_EQ(out.count, 0);
    EXPECT_LE(in.minX, r.x + 3) << "left aligned starts at the left edge";
    EXPECT_LE(in.minY, r.y + 6) << "top aligned starts near the top";
}

TEST_F(GlUiPassTest, AlignmentPlacesTextAtTheRequestedSide) {
    const UiRect r{20, 10, 120, 60};
    struct Case {
        TextAlign align;
        TextVAlign valign;
    };
    Box boxes[3][3];
    for (int h = 0; h < 3; ++h)
        for (int v = 0; v < 3; ++v) {
            RenderList list = frontView(160, 80);
            // The casts rely on both enums numbering their values 0, 1, 2 in the order left,
            // centre, right and top, middle, bottom. Reordering either enum would break the
            // comparisons below.
            list.ui.push_back(label(r, static_cast<TextAlign>(h), static_cast<TextVAlign>(v)));
            draw(list, 160, 80);
            Box out;
            darkPixels(r, boxes[h][v], out);
            EXPECT_EQ(out.count, 0) << "h " << h << " v " << v;
            // Stops the test when no text was drawn, since the comparisons after the loop would
            // work on the starting limits.
            ASSERT_GT(boxes[h][v].count, 0);
        }
    const Box& left = boxes[0][0];
    const Box& centre = boxes[1][0];
    const Box& right = boxes[2][0];
    EXPECT_LE(left.minX, r.x + 3);
    EXPECT_NEAR((centre.minX + centre.maxX) / 2.0, r.x + r.width / 2, 3);
    EXPECT_GE(right.maxX, r.x + r.width - 4);
    EXPECT_EQ(left.maxX - left.minX, right.maxX - right.minX) << "alignment moves text, never resizes it";
    EXPECT_LT(boxes[0][0].minY, boxes[0][1].minY);
    EXPECT_LT(boxes[0][1].minY, boxes[0][2].minY);
    EXPECT_GE(boxes[0][2].maxY, r.y + r.height - 10) << "bottom aligned leaves only the descent below";
}

TEST_F(GlUiPassTest, WrappedTextStaysInsideANarrowRectangle) {
    RenderList list = frontView(160, 120);
    UiText t = label({10, 10, 70, 100}, TextAlign::Left, TextVAlign::Top);
    t.text = "one two three four";
    t.wrap = true;
    list.ui.push_back(t);
    draw(list, 160, 120);
    Box in, out;
    darkPixels(t.rect, in, out);
    EXPECT_EQ(out.count, 0);
    // One line of size 20 text is far less than 50 pixels tall, so this height needs the words to
    // be broken over several lines.
    EXPECT_GT(in.maxY - in.minY, 50) << "four words on several lines";
}

TEST_F(GlUiPassTest, FilledImagesCoverOnlyTheirShare) {
    const UiRect r{8, 4, 64, 32};  // spans x 8..71, y 4..35
    struct Probe {
        int x, y;
        bool filled;
    };
    struct Case {
        UiFill fill;
        float amount;
        std::vector<Probe> probes;
    };
    // Half of the horizontal fill ends at 8 + 32 = 40, between the probes at 38 and 41. The
    // vertical fill grows from the bottom and ends at 4 + 16 = 20, between 21 and 18. Radial fills
    // turn about the centre (40, 20), so three quarters leave out the top-left corner. With no
    // fill mode the amount is ignored, and 0 still draws the whole rectangle.
    const std::vector<Case> cases = {
        {UiFill::Horizontal, 0.5f, {{9, 20, true}, {38, 20, true}, {41, 20, false}, {70, 20, false}}},
        {UiFill::Vertical, 0.5f, {{40, 34, true}, {40, 21, true}, {40, 18, false}, {40, 5, false}}},
        // Clockwise from the top: a quarter is the top-right corner only.
        {UiFill::Radial, 0.25f, {{66, 8, true}, {66, 30, false}, {14, 30, false}, {14, 8, false}}},
        {UiFill::Radial, 0.75f, {{66, 8, true}, {66, 30, true}, {14, 30, true}, {14, 8, false}}},
        {UiFill::None, 0.0f, {{9, 5, true}, {70, 35, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.fill));
        SCOPED_TRACE(c.amount);
        RenderList list = frontView(80, 40);
        UiQuad q;
        q.rect = r;
        q.color = {0, 0.5f, 0, 1};
        q.fill = c.fill;
        q.fillAmount = c.amount;
        list.ui.push_back(q);
        draw(list, 80, 40);
        for (const Probe& p : c.probes) {
            const Rgba px = at(p.x, p.y);
            // The fill has no red and the background is white, so the red channel alone tells
            // covered from bare.
            EXPECT_EQ(px.r, p.filled ? 0 : 255) << "at " << p.x << "," << p.y;
        }
    }
}

TEST_F(GlUiPassTest, ImagesShowTheirTextureUpright) {
    TextureData tex = TextureData::solid(2, 2, {0, 0, 1, 1});
    tex.set(0, 0, {1, 0, 0, 1});
    tex.set(1, 0, {1, 0, 0, 1});
    const TextureId id = renderer().uploadTexture(tex, TextureSampling{false, false, false});
    RenderList list = frontView(40, 40);
    UiQuad q;
    q.rect = {0, 0, 40, 40};
    q.texture = id;
    list.ui.push_back(q);
    draw(list, 40, 40);
    EXPECT_EQ(at(20, 5).r, 255);
    EXPECT_EQ(at(20, 35).b, 255);
    renderer().releaseTexture(id);
}

TEST_F(GlUiPassTest, OpacityZeroDrawsNothingAndHalfBlends) {
    RenderList base = frontView(48, 48);
    draw(base, 48, 48);
    const std::vector<std::uint8_t> before = pixels();
    const auto callsBefore = renderer().stats().drawCalls;

    RenderList hidden = base;
    UiQuad q;
    q.rect = {4, 4, 40, 40};
    q.color = {1, 0, 0, 1};
    q.opacity = 0.0f;
    hidden.ui.push_back(q);
    UiText t = label({4, 4, 40, 40}, TextAlign::Left, TextVAlign::Top);
    t.opacity = 0.0f;
    hidden.ui.push_back(t);
    draw(hidden, 48, 48);
    EXPECT_EQ(pixels(), before);
    // Comparing with the empty frame shows that hidden items are dropped before drawing; blending
    // them at zero would give the same pixels but cost a draw call.
    EXPECT_EQ(renderer().stats().drawCalls, callsBefore);
    EXPECT_EQ(renderer().stats().uiItems, 0u);

    // Keeps the rectangle and drops the text, so the probe sees red at half strength over white:
    // red stays 255 and green falls to 128.
    hidden.ui.resize(1);
    std::get<UiQuad>(hidden.ui[0]).opacity = 0.5f;
    draw(hidden, 48, 48);
    EXPECT_EQ(at(24, 24).r, 255);
    EXPECT_NEAR(at(24, 24).g, 128, 2);
}

TEST_F(GlUiPassTest, ItemsDrawInListOrderAndPanelsShareADrawWithTheirText) {
    RenderList list = frontView(64, 64);
    UiQuad back;
    back.rect = {0, 0, 64, 64};
    back.color = {0, 0, 1, 1};
    UiQuad front = back;
    front.rect = {16, 16, 32, 32};
    front.color = {1, 1, 0, 1};
    list.ui.push_back(back);
    // The text sits between two rectangles in the list, so separate draws for rectangles and text
    // would take three calls to keep this order.
    list.ui.push_back(label({0, 0, 64, 20}, TextAlign::Left, TextVAlign::Top));
    list.ui.push_back(front);
    draw(list, 64, 64);
    EXPECT_EQ(at(32, 32).r, 255) << "later items cover earlier ones";
    EXPECT_EQ(at(32, 32).b, 0);
    EXPECT_EQ(at(60, 60).b, 255);
    EXPECT_EQ(renderer().stats().drawCalls, 1u) << "rectangles and text sample the same atlas";
}

}
}
