/*
 * Checks the list of quads and texts that the UI system builds for drawing: their order, pixel
 * rectangles, opacity, fill, texture and uv window. A draw list test loads a scene on a canvas,
 * builds the list with drawn and inspects the items by index, back to front. Things that would
 * show nothing are left out, so the length of the list is itself a result. One test goes on to
 * UiGeometry to see the fill cut the vertices.
 */
#include <cmath>

#include "platform/render/UiGeometry.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "support/World.h"

namespace trelm::test {
namespace {

using DrawList = World;

// Returns a list of its own, so an item must be copied or used within the same expression unless
// the result is kept in a variable.
std::vector<UiDrawItem> drawn(UiSystem& ui) {
    std::vector<UiDrawItem> items;
    ui.buildDrawList(items);
    return items;
}

TEST(ImageFill, AmountClampsToTheUnitRange) {
    struct Case {
        float set, expected;
    };
    // NaN needs a rule of its own to become 0: it compares neither below 0 nor above 1, so
    // std::clamp would pass it through.
    const Case cases[] = {{-1, 0}, {0, 0}, {0.3f, 0.3f}, {1, 1}, {2.5f, 1}, {NAN, 0}, {INFINITY, 1}};
    Image image;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.set);
        image.setFillAmount(k.set);
        EXPECT_FLOAT_EQ(image.fillAmount(), k.expected);
    }
}

TEST_F(DrawList, OpacityMultipliesThroughNestedGroups) {
    GameObject *outer = nullptr, *inner = nullptr;
    load([&](Scene& s) {
        GameObject& root = canvas(s);
        outer = &centred(s, root, "Outer", {400, 400});
        outer->addComponent<CanvasGroup>().setAlpha(0.5f);
        inner = &centred(s, *outer, "Inner", {200, 200});
        inner->addComponent<CanvasGroup>().setAlpha(0.5f);
        centred(s, *inner, "Leaf", {100, 100});
    });
    auto items = drawn(ui());
    // The three quads are Outer, Inner and Leaf; the canvas root draws nothing. A group applies to
    // its own object too: 0.5, then 0.5 * 0.5 = 0.25, and Leaf inherits 0.25.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_FLOAT_EQ(std::get<UiQuad>(items[0].item).opacity, 0.5f);
    EXPECT_FLOAT_EQ(std::get<UiQuad>(items[1].item).opacity, 0.25f);
    EXPECT_FLOAT_EQ(std::get<UiQuad>(items[2].item).opacity, 0.25f);

    // A switched-off group counts for nothing; a group at 0 hides its whole subtree.
    inner->getComponent<CanvasGroup>()->setEnabled(false);
    EXPECT_FLOAT_EQ(std::get<UiQuad>(drawn(ui())[2].item).opacity, 0.5f);
    outer->getComponent<CanvasGroup>()->setAlpha(0);
    EXPECT_TRUE(drawn(ui()).empty());
}

TEST_F(DrawList, ItemsComeInDrawOrderWithScaleFillAndPicturesApplied) {
    auto picture = std::make_shared<Texture>("dot", TextureData{1, 1, {255, 255, 255, 255}});
    GameObject *panel = nullptr, *bar = nullptr;
    Text* text = nullptr;
    load([&](Scene& s) {
        GameObject& root = canvas(s, {2560, 1440});  // two pixels per unit
        panel = &centred(s, root, "Panel", {400, 200});
        panel->getComponent<Image>()->setColor({0, 0, 1, 0.8f});
        bar = &box(s, *panel, "Bar", {0, 0}, {0, 0}, {100, 20});
        auto& img = *bar->getComponent<Image>();
        img.setSprite(picture);
        img.setType(ImageType::Filled);
        img.setFillMethod(FillMethod::Radial);
        img.setFillAmount(0.4f);
        GameObject& label = s.create("Label", panel);
        label.addComponent<RectTransform>().place({0.5f, 0.5f}, {0, 0}, {300, 50});
        text = &label.addComponent<Text>();
        text->setText("Score");
        text->setFontSize(20);
        text->setAlignment(TextAlign::Center, TextVAlign::Middle);
    });
    auto items = drawn(ui());
    ASSERT_EQ(items.size(), 3u);
    const auto& back = std::get<UiQuad>(items[0].item);
    EXPECT_EQ(back.color, (Color{0, 0, 1, 0.8f}));
    EXPECT_EQ(items[0].texture, nullptr);
    EXPECT_FLOAT_EQ(back.rect.width, 800);
    const auto& fill = std::get<UiQuad>(items[1].item);
    EXPECT_EQ(items[1].texture, picture.get());
    EXPECT_EQ(fill.fill, UiFill::Radial);
    EXPECT_FLOAT_EQ(fill.fillAmount, 0.4f);
    EXPECT_FLOAT_EQ(fill.rect.x, 880);  // the panel spans 880..1680 x 520..920
    // The bar is 20 * 2 = 40 pixels high and ends at the panel's 920 edge, so it starts at 920 -
    // 40 = 880. That x has the same value is chance.
    EXPECT_FLOAT_EQ(fill.rect.y, 880);
    const auto& label = std::get<UiText>(items[2].item);
    EXPECT_EQ(label.text, "Score");
    EXPECT_FLOAT_EQ(label.fontSize, 40);
    EXPECT_EQ(label.align, TextAlign::Center);

    // A panel popping in at half size draws its text at half size too.
    panel->transform().setLocalScale({0.5f, 0.5f, 1});
    // This assignment ends the life of the items that back, fill and label refer to, so the checks
    // below index again.
    items = drawn(ui());
    EXPECT_FLOAT_EQ(std::get<UiQuad>(items[0].item).rect.width, 400);
    EXPECT_FLOAT_EQ(std::get<UiText>(items[2].item).fontSize, 20);
    EXPECT_FLOAT_EQ(std::get<UiText>(items[2].item).rect.width, 300);

    // Nothing to show: an empty fill, an empty text, a panel scaled to nothing.
    bar->getComponent<Image>()->setFillAmount(0);
    text->setText("");
    // Only the panel's own quad is left.
    EXPECT_EQ(drawn(ui()).size(), 1u);
    panel->transform().setLocalScale(Vec3(0));
    EXPECT_TRUE(drawn(ui()).empty());
}

TEST_F(DrawList, AnImageShowsItsUvWindowWhichAFillCutsAndACloneKeeps) {
    auto atlas = std::make_shared<Texture>("atlas", TextureData::solid(8, 8, {1, 1, 1, 1}));
    GameObject* cell = nullptr;
    load([&](Scene& s) {
        GameObject& root = canvas(s);
        cell = &centred(s, root, "Cell", {100, 100});
        cell->getComponent<Image>()->setSprite(atlas);
    });
    Image& img = *cell->getComponent<Image>();
    EXPECT_EQ(std::get<UiQuad>(drawn(ui())[0].item).uv, glm::vec4(0, 0, 1, 1)) << "the whole picture by default";

    // The top-right quarter of the picture, say one cell of a 2 x 2 atlas.
    img.setUvRect(0.5f, 0.5f, 0.5f, 0.5f);
    // The image stores origin and size, while the draw list holds two corners: 0.5 + 0.5 = 1.
    EXPECT_EQ(std::get<UiQuad>(drawn(ui())[0].item).uv, glm::vec4(0.5f, 0.5f, 1, 1));
    // A window that is not a number is refused; the one there was stays.
    img.setUvRect(NAN, 0, 1, 1);
    // The call is refused as a whole: its valid 0, 1, 1 are not taken over either.
    EXPECT_EQ(img.uvRect(), glm::vec4(0.5f, 0.5f, 0.5f, 0.5f));

    // Filled from the left to 40 %, it shows the left 40 % of the window, not of the picture.
    img.setType(ImageType::Filled);
    img.setFillAmount(0.4f);
    UiQuad q = std::get<UiQuad>(drawn(ui())[0].item);
    q.texture = TextureId{5};
    UiGeometry g;
    g.build({q}, nullptr, TextureId{});
    // Two triangles, since a fill from the left stays a rectangle.
    ASSERT_EQ(g.vertices().size(), 6u);
    float uMin = 1, uMax = 0;
    for (const UiVertex& v : g.vertices()) {
        uMin = std::min(uMin, v.u);
        uMax = std::max(uMax, v.u);
    }
    EXPECT_FLOAT_EQ(uMin, 0.5f);
    // The window is 0.5 wide, so 40 % of it is 0.2 and the right edge falls at 0.5 + 0.2 = 0.7.
    EXPECT_FLOAT_EQ(uMax, 0.7f);

    GameObject& copy = engine.instantiate(*cell, cell->parent());
    EXPECT_EQ(copy.getComponent<Image>()->uvRect(), glm::vec4(0.5f, 0.5f, 0.5f, 0.5f));
}

}
}
