#include <gtest/gtest.h>

#include <algorithm>

#include "bot/RoadGrid.h"

namespace trelm::bot {
namespace {

// A 60 m square map, 1 px a metre: a street along z = 10 from x = 0 to 60, a street along x = 50
// from there up to z = 60 (an L), a separate stub along z = 50 at x 0..20, and water below z = 4.
struct Picture {
    static constexpr int kSize = 60;
    TextureData data = TextureData::solid(kSize, kSize, {0.62f, 0.62f, 0.58f, 1});
    MapArea area{{0, 0}, {60, 60}};
    void paint(int x0, int z0, int x1, int z1, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        for (int z = z0; z < z1; ++z)
            for (int x = x0; x < x1; ++x) {
                // Rows grow down the picture, against z.
                std::uint8_t* px = &data.pixels[(static_cast<std::size_t>(kSize - 1 - z) * kSize + x) * 4];
                px[0] = r;
                px[1] = g;
                px[2] = b;
            }
    }
    Picture() {
        paint(0, 4, 60, 16, 41, 41, 46);    // road along z = 10
        paint(44, 4, 56, 60, 41, 41, 46);   // road along x = 50
        paint(0, 44, 20, 56, 41, 41, 46);   // a stub no street reaches
        paint(0, 0, 60, 4, 41, 102, 184);   // the harbour
    }
};

TEST(RoadGrid, ReadsStreetsAndWaterOffTheMapPicture) {
    const Picture p;
    const RoadGrid grid(p.data, p.area);
    EXPECT_EQ(grid.at({10, 0, 10}), Ground::Road);
    EXPECT_EQ(grid.at({50, 0, 40}), Ground::Road);
    EXPECT_EQ(grid.at({20, 0, 30}), Ground::Other);
    EXPECT_EQ(grid.at({30, 0, 1}), Ground::Water);
    EXPECT_TRUE(grid.nearWater({30, 0, 8}, 6));
    EXPECT_FALSE(grid.nearWater({50, 0, 40}, 6));
    // Off the picture is nothing.
    EXPECT_EQ(grid.at({-30, 0, 10}), Ground::Other);
}

TEST(RoadGrid, TheWayKeepsToTheStreetsRoundTheCorner) {
    const Picture p;
    const RoadGrid grid(p.data, p.area);
    const Vec3 from{5, 0, 10}, to{50, 0, 55};
    const std::vector<Vec3> way = grid.path(from, to);
    ASSERT_FALSE(way.empty());
    EXPECT_EQ(way.back(), to);
    // Never across the block between the two streets, and along the middle, not the kerb.
    for (const Vec3& w : way) {
        EXPECT_EQ(grid.at(w), Ground::Road) << w.x << ", " << w.z;
        const bool onFirst = std::abs(w.z - 10) < 4.5f, onSecond = std::abs(w.x - 50) < 4.5f;
        EXPECT_TRUE(onFirst || onSecond) << w.x << ", " << w.z;
    }
    // Waypoints are close enough to steer by.
    for (std::size_t i = 1; i < way.size(); ++i) EXPECT_LT(glm::length(way[i] - way[i - 1]), 13.0f);
}

TEST(RoadGrid, AStreetFoundShutIsGoneRoundOrLeavesNoWay) {
    Picture p;
    p.paint(0, 44, 60, 56, 41, 41, 46);  // the stub runs on to the x = 50 street: a second way round
    p.paint(0, 4, 12, 60, 41, 41, 46);   // up the west side to it
    const RoadGrid grid(p.data, p.area);
    const Vec3 from{20, 0, 10}, to{50, 0, 30};
    const std::vector<Vec3> shut{{35, 0, 10}};
    const std::vector<Vec3> round = grid.path(from, to, shut, 9.0f);
    ASSERT_FALSE(round.empty());
    for (const Vec3& w : round) EXPECT_GT(glm::length(Vec2(w.x - 35, w.z - 10)), 9.0f) << w.x << ", " << w.z;
    // The way round goes by the north street.
    EXPECT_TRUE(std::any_of(round.begin(), round.end(), [](const Vec3& w) { return w.z > 45; }));
    // With the only street shut there is no way.
    const RoadGrid onlyOne(Picture().data, p.area);
    EXPECT_TRUE(onlyOne.path(from, to, shut, 9.0f).empty());
}

TEST(RoadGrid, NoWayToAStreetNoRoadReachesAndNoneWithoutAPicture) {
    const Picture p;
    const RoadGrid grid(p.data, p.area);
    EXPECT_TRUE(grid.path({5, 0, 10}, {10, 0, 50}).empty());
    // A place beside a street starts from the street's nearest middle.
    EXPECT_FALSE(grid.path({20, 0, 22}, {50, 0, 55}).empty());
    const RoadGrid none;
    EXPECT_TRUE(none.empty());
    EXPECT_TRUE(none.path({0, 0, 0}, {10, 0, 10}).empty());
    const RoadGrid noArea(p.data, MapArea{{0, 0}, {0, 0}});
    EXPECT_TRUE(noArea.empty());
}

}
}
