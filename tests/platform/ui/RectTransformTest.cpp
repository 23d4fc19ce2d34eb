/*
 * Checks how layout units, in which y runs up, become screen rectangles in pixels, in which y runs
 * down from the top left. Each test builds its scene inside the load callback, keeps raw pointers
 * to the objects it needs, then changes a screen size, scale or pivot and reads the rectangles
 * back. No test runs a frame in between, so a rectangle has to reflect the latest change as soon
 * as it is asked for.
 */
#include "platform/ui/RectTransform.h"

#include "support/UiRects.h"
#include "support/World.h"

namespace trelm::test {
namespace {

using RectLayout = World;

TEST_F(RectLayout, CanvasScaleBlendsWidthAndHeightInLogSpace) {
    struct Case {
        Vec2 screen;
        float match;
        float scale;
    };
    // Weight 0 takes the width ratio and weight 1 the height ratio, against 1280x720. In between,
    // the ratios blend as powers, so 640x1440 at 0.5 has ratios 0.5 and 2 and gives exactly 1,
    // where a plain average would give 1.25.
    const Case cases[] = {
        {{1280, 720}, 0.0f, 1.0f},   {{2560, 1440}, 0.0f, 2.0f},  {{2560, 1440}, 1.0f, 2.0f},
        {{2560, 720}, 0.0f, 2.0f},   {{2560, 720}, 1.0f, 1.0f},
        // Twice as wide at weight 0.5 lands between, at the square root of 2.
        {{2560, 720}, 0.5f, 1.41421f}, {{640, 1440}, 0.5f, 1.0f},
    };
    Canvas* c = nullptr;
    load([&](Scene& s) { c = canvas(s).getComponent<Canvas>(); });
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.screen.x << "x" << k.screen.y << " match " << k.match);
        c->setScreenSize(k.screen);
        c->setMatchWidthOrHeight(k.match);
        // The tolerance also absorbs the rounding of 1.41421 in the table.
        EXPECT_NEAR(c->scaleFactor(), k.scale, 1e-4f);
    }
}

TEST_F(RectLayout, AnchorsPivotAndNestedScaleAtTwoScreenSizes) {
    GameObject *root = nullptr, *centre = nullptr, *corner = nullptr, *stretched = nullptr, *panel = nullptr,
               *inner = nullptr;
    load([&](Scene& s) {
        root = &canvas(s);
        centre = &centred(s, *root, "Centre", {200, 100});
        // Top-left corner, 10 right and 20 down from it (y runs up in layout units).
        corner = &box(s, *root, "Corner", {0, 1}, {10, -20}, {100, 50});
        stretched = &s.create("Stretched", root);
        auto& rt = stretched->addComponent<RectTransform>();
        rt.stretch();
        // With stretched anchors the size delta is added to the parent's size, so -40 leaves 1280
        // - 40 = 1240 by 720 - 40 = 680, a margin of 20 on each side.
        rt.setSizeDelta({-40, -40});
        // A half-scale panel; its child sits in the panel's bottom-right corner.
        panel = &centred(s, *root, "Panel", {400, 200});
        panel->transform().setLocalScale({0.5f, 0.5f, 1});
        inner = &s.create("Inner", panel);
        // The expected rectangles show the box's own corner meeting the anchor: at 1280x720 the
        // panel ends at (740, 410), and the half-scale 50x25 child covers 690..740 by 385..410.
        inner->addComponent<RectTransform>().place({1, 0}, {0, 0}, {100, 50});
    });
    struct Case {
        Vec2 screen;
        // Position and size in screen pixels, y down, so the corner's offset of -20 shows up as y
        // = 20.
        UiRect centre, corner, stretched, panel, inner;
    };
    const Case cases[] = {
        {{1280, 720}, {540, 310, 200, 100}, {10, 20, 100, 50}, {20, 20, 1240, 680}, {540, 310, 200, 100},
         {690, 385, 50, 25}},
        {{2560, 1440}, {1080, 620, 400, 200}, {20, 40, 200, 100}, {40, 40, 2480, 1360}, {1080, 620, 400, 200},
         {1380, 770, 100, 50}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.screen.x << "x" << k.screen.y);
        root->getComponent<Canvas>()->setScreenSize(k.screen);
        expectRect(centre->getComponent<RectTransform>()->screenRect(), k.centre);
        expectRect(corner->getComponent<RectTransform>()->screenRect(), k.corner);
        expectRect(stretched->getComponent<RectTransform>()->screenRect(), k.stretched);
        expectRect(panel->getComponent<RectTransform>()->screenRect(), k.panel);
        // Asks through the UI system rather than the component, so both routes are held to the
        // same answer.
        expectRect(ui().screenRect(*inner->getComponent<RectTransform>()), k.inner);
    }
}

TEST_F(RectLayout, ScaleAppliesAboutThePivotAndMirrorsCleanly) {
    GameObject* e = nullptr;
    load([&](Scene& s) {
        GameObject& root = canvas(s);
        // Pivot at the left edge: scaling keeps the left edge where it is.
        e = &box(s, root, "E", {0, 0.5f}, {100, 0}, {200, 100});
    });
    // Height grows about the pivot's middle line: 100 becomes 200 around y = 360, so the top moves
    // from 310 to 260.
    e->transform().setLocalScale({2, 2, 1});
    expectRect(e->getComponent<RectTransform>()->screenRect(), {100, 260, 400, 200});
    // A mirrored box extends left from its pivot at x = 100, and its width must still come out
    // positive.
    e->transform().setLocalScale({-1, 1, 1});
    expectRect(e->getComponent<RectTransform>()->screenRect(), {-100, 310, 200, 100});
    // At zero scale the rectangle collapses onto the pivot point (100, 360) instead of becoming
    // invalid.
    e->transform().setLocalScale({0, 0, 1});
    expectRect(e->getComponent<RectTransform>()->screenRect(), {100, 360, 0, 0});
}

TEST_F(RectLayout, ObjectWithoutRectTransformCoversItsParentAndNothingOutsideACanvasHasARect) {
    GameObject *holder = nullptr, *child = nullptr, *loose = nullptr;
    load([&](Scene& s) {
        GameObject& root = canvas(s);
        GameObject& panel = centred(s, root, "Panel", {400, 200});
        holder = &s.create("Holder", &panel);
        // Holder has no RectTransform, so the child's anchors resolve against the panel's area
        // passed down through it.
        child = &box(s, *holder, "Child", {0, 0}, {0, 0}, {40, 20});
        loose = &s.create("Loose");
        loose->addComponent<RectTransform>();
    });
    // Bottom-left of the panel, which spans 440..840 x 260..460 on screen.
    child->getComponent<RectTransform>()->setPivot({0, 0});
    expectRect(child->getComponent<RectTransform>()->screenRect(), {440, 440, 40, 20});
    expectRect(loose->getComponent<RectTransform>()->screenRect(), {0, 0, 0, 0});
}

TEST_F(RectLayout, CanvasFollowsTheUiSystemScreenUnlessGivenItsOwn) {
    GameObject* e = nullptr;
    load([&](Scene& s) {
        GameObject& root = s.create("Canvas");
        root.addComponent<Canvas>();
        e = &centred(s, root, "E", {200, 100});
    });
    ui().setScreenSize({2560, 1440});
    expectRect(e->getComponent<RectTransform>()->screenRect(), {1080, 620, 400, 200});
    // The canvas's own size now wins over the UI system's, which stays at 2560x1440; the scale
    // drops from 2 to 1.
    e->parent()->getComponent<Canvas>()->setScreenSize({1280, 720});
    expectRect(e->getComponent<RectTransform>()->screenRect(), {540, 310, 200, 100});
}

}
}
