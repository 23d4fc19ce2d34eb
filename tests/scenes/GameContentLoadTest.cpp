/*
 * Checks the shipped content against the rules built from the city's own layout. One test loads
 * the real data folder and counts its levels and kinds; the other puts points taken from city
 * pieces to the place rule, which answers with a reason for refusal or with empty text for a point
 * it accepts.
 */
#include "scenes/GameContentLoad.h"

#include <gtest/gtest.h>

#include "scenes/GameplayScene.h"
#include "support/GameData.h"

namespace trelm {
namespace {

TEST(GameContentLoad, TheShippedDataPassesTheCitysRules) {
    const std::shared_ptr<const GameContent> content = loadGameContent(test::sourceDataFolder());
    EXPECT_EQ(content->levelCount(), 20);
    EXPECT_EQ(content->kinds.size(), 3u);
}

TEST(GameContentLoad, NoPointMayStandInABuildingOrTheHarbour) {
    const std::vector<CityPlacement> city = gameplayCity();
    const ContentRules rules = gameContentRules(city);
    const CityPlacement* building = nullptr;
    const CityPlacement* water = nullptr;
    const CityPlacement* road = nullptr;
    // Keeps the first piece of each sort. The pointers lead into city, which must stay unchanged
    // while they are used.
    for (const CityPlacement& c : city) {
        if (c.piece == CityPiece::Building && !building) building = &c;
        if (c.piece == CityPiece::Water && !water) water = &c;
        if (c.piece == CityPiece::RoadStraight && !road) road = &c;
    }
    ASSERT_TRUE(building && water && road);
    EXPECT_EQ(rules.place(building->position + Vec3(0, 1, 0)), "inside a building");
    EXPECT_EQ(rules.place(building->position + Vec3(0, 400, 0)), "") << "high over its roof";
    EXPECT_EQ(rules.place(water->position), "in the water");
    EXPECT_EQ(rules.place(water->position + Vec3(0, 45, 0)), "") << "a jet over the harbour";
    EXPECT_EQ(rules.place(road->position), "");
}

}
}
