#include "platform/packages/minimap/MinimapMath.h"

#include <cmath>

#include <gtest/gtest.h>

#include "platform/packages/minimap/MapPainter.h"
#include "platform/packages/minimap/MinimapIcons.h"

namespace trelm {
namespace {

const MapArea kCity{{-500, -300}, {500, 700}};  // 1000 m square, off centre

TEST(MinimapMath, WorldPointsLandOnThePictureNorthUp) {
    struct Case {
        Vec2 xz, uv;
    } cases[] = {{{-500, -300}, {0, 0}}, {{500, 700}, {1, 1}}, {{0, 200}, {0.5f, 0.5f}}, {{250, -300}, {0.75f, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.xz.x << ", " << c.xz.y);
        const Vec2 uv = mapUv(kCity, c.xz);
        EXPECT_NEAR(uv.x, c.uv.x, 1e-6f);
        EXPECT_NEAR(uv.y, c.uv.y, 1e-6f);
    }
}

TEST(MinimapMath, TheWindowFollowsThePlayerAndStopsAtTheMapsEdges) {
    // In the middle: a 200 m window fills the whole inset.
    MapWindow w = mapWindow(kCity, {0, 200}, 100);
    ASSERT_TRUE(w.visible);
    EXPECT_NEAR(w.uv.x, 0.4f, 1e-6f);
    EXPECT_NEAR(w.uv.y, 0.4f, 1e-6f);
    EXPECT_NEAR(w.uv.z, 0.2f, 1e-6f);
    EXPECT_NEAR(w.uv.w, 0.2f, 1e-6f);
    EXPECT_EQ(w.insetMin, Vec2(0.0f));
    EXPECT_EQ(w.insetMax, Vec2(1.0f));

    // 50 m from the west edge: the left quarter of the inset lies off the map.
    w = mapWindow(kCity, {-450, 200}, 100);
    ASSERT_TRUE(w.visible);
    EXPECT_NEAR(w.uv.x, 0.0f, 1e-6f);
    EXPECT_NEAR(w.uv.z, 0.15f, 1e-6f);
    EXPECT_NEAR(w.insetMin.x, 0.25f, 1e-6f);
    EXPECT_NEAR(w.insetMax.x, 1.0f, 1e-6f);
    EXPECT_NEAR(w.insetMin.y, 0.0f, 1e-6f);

    // Out over the sea to the north-east, partly: only the lower-left corner shows.
    w = mapWindow(kCity, {550, 750}, 100);
    ASSERT_TRUE(w.visible);
    EXPECT_NEAR(w.insetMax.x, 0.25f, 1e-6f);
    EXPECT_NEAR(w.insetMax.y, 0.25f, 1e-6f);
    EXPECT_NEAR(w.uv.x + w.uv.z, 1.0f, 1e-6f);

    // Far off the map, with no map, or with no radius: nothing shows.
    EXPECT_FALSE(mapWindow(kCity, {2000, 200}, 100).visible);
    EXPECT_FALSE(mapWindow(MapArea{}, {0, 0}, 100).visible);
    EXPECT_FALSE(mapWindow(MapArea{{5, 5}, {5, 10}}, {5, 7}, 100).visible);
    EXPECT_FALSE(mapWindow(kCity, {0, 200}, 0).visible);
}

TEST(MinimapMath, DotsSitWhereTheirObjectsAreAndVanishBeyondTheRadius) {
    const Vec2 player(100, 100);
    struct Case {
        Vec2 xz;
        bool shown;
        Vec2 at;
    } cases[] = {
        {{100, 100}, true, {0.5f, 0.5f}},
        {{150, 100}, true, {0.75f, 0.5f}},   // east is right
        {{100, 50}, true, {0.5f, 0.25f}},    // south is down
        {{100, 200}, true, {0.5f, 1.0f}},    // on the rim still shows
        {{171, 171}, false, {}},             // inside the square's corner but outside the circle
        {{-1, 100}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.xz.x << ", " << c.xz.y);
        const auto at = insetPoint(player, c.xz, 100);
        ASSERT_EQ(at.has_value(), c.shown);
        if (c.shown) {
            EXPECT_NEAR(at->x, c.at.x, 1e-6f);
            EXPECT_NEAR(at->y, c.at.y, 1e-6f);
        }
    }
}

TEST(MinimapMath, HeadingsPickTheNearestArrowClockwiseFromUp) {
    struct Case {
        Vec3 forward;
        int cell;
    } cases[] = {{{0, 0, 1}, 0},  {{1, 0, 0}, 16}, {{0, 0, -1}, 32}, {{-1, 0, 0}, 48}, {{0.0001f, 0, -1}, 32},
                 {{-0.0001f, 0, -1}, 32}, {{std::sin(0.09f), 0.5f, std::cos(0.09f)}, 1}, {{std::sin(-0.04f), 0, std::cos(-0.04f)}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.forward.x << ", " << c.forward.z);
        EXPECT_EQ(headingCell(c.forward, 64), c.cell);
    }
}

TEST(MinimapIcons, EachArrowCellPointsItsOwnWay) {
    const int px = 32;
    const TextureData atlas = MinimapIcons::arrowAtlas(px);
    ASSERT_EQ(atlas.width, 8 * px);
    ASSERT_EQ(atlas.height, 8 * px);
    // Solid towards its tip, open at the notch of its back.
    struct Case {
        int cell;
        Vec2 points;  // in the picture, y down
    } cases[] = {{0, {0, -1}}, {16, {1, 0}}, {32, {0, 1}}, {48, {-1, 0}}, {8, {0.7071f, -0.7071f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        const glm::vec4 uv = MinimapIcons::arrowCellUv(c.cell);
        const int x0 = static_cast<int>(std::lround(uv.x * atlas.width));
        const int y0 = static_cast<int>(std::lround((1.0f - uv.y - uv.w) * atlas.height));  // v up, rows down
        const auto alphaAt = [&](Vec2 dir) {
            const Vec2 p = Vec2(px * 0.5f) + dir * (0.7f * px * 0.5f);
            return atlas.at(x0 + static_cast<int>(p.x), y0 + static_cast<int>(p.y))[3];
        };
        EXPECT_GT(alphaAt(c.points), 200);
        EXPECT_LT(alphaAt(-c.points), 50);
    }
    EXPECT_EQ(MinimapIcons::arrowCellUv(64), MinimapIcons::arrowCellUv(0));
    EXPECT_EQ(MinimapIcons::arrowCellUv(-1), MinimapIcons::arrowCellUv(63));
}

TEST(MapPainter, PaintsWorldRectanglesWhereTheMapShowsThem) {
    // 100 x 100 m on 10 x 10 pixels: 10 m a pixel.
    MapPainter p({{0, 0}, {100, 100}}, 10, 10, {0, 0, 0, 1});
    // A road along the north edge, 10 m wide: the top row of pixels.
    p.fillRect({0, 90}, {100, 100}, {1, 1, 1, 1});
    EXPECT_EQ(p.pixels().at(0, 0)[0], 255);
    EXPECT_EQ(p.pixels().at(9, 0)[0], 255);
    EXPECT_EQ(p.pixels().at(0, 1)[0], 0);
    // Corners in either order; a 5 m strip covers half of each pixel it crosses, so it blends.
    p.fillRect({100, 0}, {90, 100}, {0, 0, 1, 1});
    EXPECT_EQ(p.pixels().at(9, 5)[2], 255);
    EXPECT_NEAR(p.pixels().at(9, 5)[0], 0, 1);
    p.fillRect({42.5f, 0}, {47.5f, 50}, {1, 0, 0, 1});
    EXPECT_NEAR(p.pixels().at(4, 9)[0], 128, 1) << "half a pixel covered, half the colour";
    EXPECT_EQ(p.pixels().at(4, 4)[0], 0) << "north of z = 50 stays untouched";
    // Off the picture nothing happens, and nothing breaks.
    p.fillRect({-50, -50}, {-10, -10}, {1, 1, 1, 1});
    p.fillRect({200, 200}, {300, 300}, {1, 1, 1, 1});
    // A disc of water in the south-west.
    p.fillDisc({20, 20}, 15, {0, 0.5f, 1, 1});
    EXPECT_EQ(p.pixels().at(2, 7)[1], 128);
    EXPECT_EQ(p.pixels().at(6, 3)[1], 0);

    const TexturePtr t = p.texture("Map");
    EXPECT_EQ(t->width(), 10);
    EXPECT_FALSE(t->sampling().repeat) << "clamped, so the map's edge does not wrap round";
}

}
}
