// The UI keeps to the part of the screen a phone's notch and rounded corners leave free, while
// backdrops and fades still cover the whole glass and a layer placed at world points ignores it.
#include "platform/ui/ScreenInsets.h"

#include <algorithm>

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenCutout.h"
#include "support/UiRects.h"
#include "support/World.h"

namespace trelm::test {
namespace {

using SafeArea = World;

void expectSafeRect(const UiRect& r, const UiRect& want) { expectRect(r, want, 1e-2f); }

TEST(SafeRect, InsetsComeOffTheScreenAndNeverTakeMoreThanHalfOfIt) {
    struct Case {
        Vec2 screen;
        ScreenInsets insets;
        UiRect safe;
    };
    const Case cases[] = {
        {{1280, 720}, {}, {0, 0, 1280, 720}},
        {{2340, 1080}, {90, 40, 40, 40}, {90, 40, 2210, 1000}},
        // A phone's insets on a small window: scaled down to half of each side, in proportion.
        {{640, 360}, {480, 0, 160, 0}, {240, 0, 320, 360}},
        {{640, 360}, {0, 300, 0, 300}, {0, 90, 640, 180}},
        // Insets below nothing are nothing.
        {{1280, 720}, {-50, -1, 0, 0}, {0, 0, 1280, 720}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " left " << c.insets.left);
        expectSafeRect(safeRectOf(c.screen.x, c.screen.y, c.insets), c.safe);
    }
}

TEST_F(SafeArea, CanvasesLayOutInTheSafeAreaAndBackdropsCoverTheWholeScreen) {
    GameObject *topLeft = nullptr, *bottomRight = nullptr, *page = nullptr, *backdrop = nullptr, *inner = nullptr,
               *popped = nullptr, *poppedShade = nullptr, *world = nullptr;
    load([&](Scene& s) {
        GameObject& root = s.create("Canvas");
        root.addComponent<Canvas>().setMatchWidthOrHeight(1.0f);
        topLeft = &box(s, root, "TopLeft", {0, 1}, {10, -20}, {100, 50});
        bottomRight = &box(s, root, "BottomRight", {1, 0}, {0, 0}, {100, 50});
        page = &s.create("Page", &root);
        RectTransform::of(*page).stretch();
        backdrop = &s.create("Backdrop", page);
        RectTransform::of(*backdrop).stretch();
        RectTransform::of(*backdrop).setCoversInsets(true);
        backdrop->addComponent<Image>();
        // Inside what already covers the screen: it grows no further.
        inner = &s.create("Inner", backdrop);
        RectTransform::of(*inner).stretch();
        RectTransform::of(*inner).setCoversInsets(true);
        // A panel halfway through popping in: its shade shrinks with it, about the same centre.
        popped = &s.create("Popped", &root);
        RectTransform::of(*popped).stretch();
        popped->transform().setLocalScale({0.5f, 0.5f, 1});
        poppedShade = &s.create("Shade", popped);
        RectTransform::of(*poppedShade).stretch();
        RectTransform::of(*poppedShade).setCoversInsets(true);
        GameObject& free = s.create("World");
        Canvas& spots = free.addComponent<Canvas>();
        spots.setFitsSafeArea(false);
        spots.setMatchWidthOrHeight(1.0f);
        world = &s.create("Spot", &free);
        RectTransform::of(*world).place({0, 1}, {10, -20}, {100, 50});
    });
    ui().setScreenSize({2340, 1080});
    ui().setSimulatedInsets({90, 40, 40, 40});
    frames(1);
    // The safe area is 2210 x 1000 from (90, 40); matching the height, 1000 / 720 pixels a unit.
    const float f = 1000.0f / 720.0f;
    const auto rect = [](GameObject* o) { return o->getComponent<RectTransform>()->screenRect(); };
    expectSafeRect(rect(topLeft), {90 + 10 * f, 40 + 20 * f, 100 * f, 50 * f});
    expectSafeRect(rect(bottomRight), {2300 - 100 * f, 1040 - 50 * f, 100 * f, 50 * f});
    expectSafeRect(rect(page), {90, 40, 2210, 1000});
    expectSafeRect(rect(backdrop), {0, 0, 2340, 1080});
    expectSafeRect(rect(inner), {0, 0, 2340, 1080});
    // Half of the whole screen, shrunk towards the popping panel's pivot, the safe area's centre
    // (1195, 540): the screen's own centre (1170, 540) comes halfway there.
    expectSafeRect(rect(poppedShade), {1182.5f - 1170 * 0.5f, 540 - 540 * 0.5f, 1170, 540});
    // At world points: the whole screen, scaled by it.
    const float g = 1080.0f / 720.0f;
    expectSafeRect(rect(world), {10 * g, 20 * g, 100 * g, 50 * g});
    // A press on the notch's side meets the backdrop that covers it.
    EXPECT_EQ(ui().hitTest({40, 540}), backdrop);
    EXPECT_EQ(ui().hitTest({2320, 1060}), backdrop);

    // Turning the phone round moves everything to the other side on the next layout.
    ui().setSimulatedInsets({40, 40, 90, 40});
    expectSafeRect(rect(topLeft), {40 + 10 * f, 40 + 20 * f, 100 * f, 50 * f});
    expectSafeRect(rect(bottomRight), {2250 - 100 * f, 1040 - 50 * f, 100 * f, 50 * f});
    // And the display's own insets count with the simulated ones, the larger on each side.
    ui().setDisplayInsets({0, 0, 120, 0});
    expectSafeRect(rect(page), {40, 40, 2180, 1000});
    ui().setSimulatedInsets({});
    ui().setDisplayInsets({});
    expectSafeRect(rect(page), {0, 0, 2340, 1080});
    expectSafeRect(rect(backdrop), {0, 0, 2340, 1080});
}

TEST_F(SafeArea, TheCutOutIsDrawnOverEverythingOnlyWhenAsked) {
    load([&](Scene& s) {
        GameObject& root = s.create("Canvas");
        root.addComponent<Canvas>();
        centred(s, root, "Box", {100, 100});
    });
    ui().setScreenSize({2340, 1080});
    const auto drawn = [&] {
        std::vector<UiDrawItem> items;
        ui().buildDrawList(items);
        return items;
    };
    const std::size_t plain = drawn().size();
    ui().setSimulatedInsets({90, 0, 40, 0});
    const std::vector<UiDrawItem> items = drawn();
    ASSERT_GT(items.size(), plain);
    // After the canvas: the shade over the insets, the notch, then the four corners.
    std::vector<UiRect> textured;
    for (std::size_t i = plain; i < items.size(); ++i)
        if (items[i].texture) textured.push_back(std::get<UiQuad>(items[i].item).rect);
    ASSERT_EQ(textured.size(), 5u);
    const UiRect notch = textured[0];
    EXPECT_LT(notch.x, 0) << "sunk into the left edge";
    EXPECT_NEAR(notch.x + notch.width, std::round(90 * 0.85f), 0.5f);
    EXPECT_NEAR(notch.y + notch.height * 0.5f, 540, 1) << "in the middle of the edge";
    const float r = ScreenCutout::cornerRadius({90, 0, 40, 0});
    EXPECT_EQ(r, 40);
    expectSafeRect(textured[1], {0, 0, r, r});
    expectSafeRect(textured[3], {2340 - r, 1080 - r, r, r});
    // Insets the display reports are real glass: nothing is painted over them.
    ui().setSimulatedInsets({});
    ui().setDisplayInsets({90, 0, 40, 0});
    EXPECT_EQ(drawn().size(), plain);
}

}
}
