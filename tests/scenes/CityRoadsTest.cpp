/*
 * Turns city layouts into road networks and checks the result as a graph and as geometry: how many
 * junctions, streets and turns there are, where the lanes run, and whether each lane can be
 * reached from the others. Most tests share the fixture's generated grid and look at it through
 * two helpers, one picking out pieces of a kind and one sampling points along a lane. The last
 * test builds its own three tiles to get a road that ends nowhere.
 */
#include "scenes/CityRoads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <queue>

#include "scenes/models/CityLayout.h"

namespace trelm {
namespace {

using traffic::flat;

// Ground distance from `p` to a rectangle of `size` around `centre`.
float toRect(Vec2 p, Vec2 centre, Vec2 size) {
    // How far the point lies past the half size on each axis, with zero for an axis where it is
    // within. For a 10 by 10 square and a point at (8, 2) from its centre this is (3, 0), so 3 m;
    // inside, the distance is 0.
    const Vec2 d = glm::max(glm::abs(p - centre) - size * 0.5f, Vec2(0.0f));
    return glm::length(d);
}

class CityRoadsTest : public ::testing::Test {
protected:
    // Three blocks by two: 4 x 3 crossings, 60 m apart.
    std::vector<CityPlacement> city = CityLayout::generate(7, 3, 2);
    // Built from city, so it has to stay declared after it: members are initialised in order of
    // declaration.
    std::shared_ptr<RoadNetwork> roads = CityRoads::build(city);

    // The pointers lead into city and hold as long as that vector is not changed.
    std::vector<const CityPlacement*> pieces(CityPiece kind) const {
        std::vector<const CityPlacement*> out;
        for (const CityPlacement& p : city)
            if (p.piece == kind) out.push_back(&p);
        return out;
    }
    // Samples along lane `i` every metre or so.
    std::vector<traffic::LanePoint> samples(int i) const {
        const Lane& l = roads->lane(i);
        std::vector<traffic::LanePoint> out;
        // At least two steps, so a very short turn is still sampled at its start, middle and end.
        // A lane of 7.6 m gets 7 steps, so 8 points about 1.09 m apart.
        const int n = std::max(2, static_cast<int>(l.length));
        for (int k = 0; k <= n; ++k) out.push_back(roads->pointOn(i, l.length * static_cast<float>(k) / static_cast<float>(n)));
        return out;
    }
};

TEST_F(CityRoadsTest, EveryCrossingIsAJunctionAndEveryRoadBetweenTwoIsATwoWayStreet) {
    EXPECT_EQ(roads->junctionCount(), 12);
    int streets = 0;
    // A negative junction marks a street lane; a turn lane carries the index of its junction.
    for (int i = 0; i < roads->laneCount(); ++i) streets += roads->lane(i).junction < 0;
    EXPECT_EQ(streets, 2 * (3 * 3 + 4 * 2)) << "three streets along each of three rows, two along each of four columns";
    // A corner offers one way on (no turning back), an edge two, the middle three.
    std::vector<int> waysOn;
    for (int j = 0; j < roads->junctionCount(); ++j)
        for (int in : roads->junction(j).arriving) waysOn.push_back(static_cast<int>(roads->lane(in).next.size()));
    // Counted once per arriving lane: four corners with two arrivals each make 8 with one way on,
    // and the two middle crossings with four arrivals each make 8 with three.
    EXPECT_EQ(std::count(waysOn.begin(), waysOn.end(), 1), 4 * 2);
    EXPECT_EQ(std::count(waysOn.begin(), waysOn.end(), 3), 2 * 4);
    EXPECT_EQ(std::count(waysOn.begin(), waysOn.end(), 0), 0) << "no dead ends in a grid";
}

TEST_F(CityRoadsTest, StreetLanesRunOnTheRightHalfOfTheirRoad) {
    const auto straights = pieces(CityPiece::RoadStraight);
    const auto crossings = pieces(CityPiece::RoadCrossing);
    for (int i = 0; i < roads->laneCount(); ++i) {
        if (roads->lane(i).junction >= 0) continue;
        for (const traffic::LanePoint& at : samples(i)) {
            // On a road tile, CityRoads::LaneOffset right of the middle of the road it follows.
            const CityPlacement* tile = nullptr;
            float best = 1e9f;
            for (const auto* group : {&straights, &crossings})
                for (const CityPlacement* p : *group) {
                    // Zero when the point is on the tile, so a best above the tolerance means the
                    // lane has left the road.
                    const float d = toRect(flat(at.position), flat(p->position), Vec2(CityModels::TileSize));
                    if (d < best) best = d, tile = p;
                }
            ASSERT_LE(best, 1e-3f) << "lane " << i << " leaves the road at " << at.position.x << ", " << at.position.z;
            // Only the part across the direction of travel counts, so it does not matter how far
            // along the tile the point is.
            const float lateral = glm::dot(flat(at.position) - flat(tile->position), traffic::rightOf(at.direction));
            ASSERT_NEAR(lateral, CityRoads::LaneOffset, 1e-3f) << "lane " << i;
        }
    }
}

TEST_F(CityRoadsTest, CarsOnAnyLaneKeepClearOfThePavementAndCanReachEveryOtherLane) {
    // Lanes are sampled along their middle, so a car needs half its width between there and the
    // pavement.
    constexpr float halfCar = 1.0f;
    for (int i = 0; i < roads->laneCount(); ++i)
        for (const traffic::LanePoint& at : samples(i))
            for (const CityPlacement* p : pieces(CityPiece::Pavement))
                ASSERT_GE(toRect(flat(at.position), flat(p->position), p->footprint), halfCar)
                    << "lane " << i << (roads->lane(i).junction >= 0 ? " (a turn)" : "") << " at " << at.position.x << ", "
                    << at.position.z;
    // Going round the blocks, a car on any lane can get to any other.
    for (int from = 0; from < roads->laneCount(); ++from) {
        // A breadth-first walk along next. Lanes are marked when queued, not when taken out, so
        // none is queued or counted twice and reached can be compared with the number of lanes.
        std::vector<bool> seen(static_cast<std::size_t>(roads->laneCount()), false);
        std::queue<int> open;
        open.push(from);
        seen[static_cast<std::size_t>(from)] = true;
        int reached = 1;
        while (!open.empty()) {
            const int l = open.front();
            open.pop();
            for (int n : roads->lane(l).next)
                if (!seen[static_cast<std::size_t>(n)]) {
                    seen[static_cast<std::size_t>(n)] = true;
                    ++reached;
                    open.push(n);
                }
        }
        ASSERT_EQ(reached, roads->laneCount()) << "from lane " << from;
    }
}

TEST_F(CityRoadsTest, ARoadThatStopsShortOfACrossingEndsInADeadEnd) {
    // One crossing with a road of two tiles going east from it.
    std::vector<CityPlacement> bits(3);
    bits[0].piece = CityPiece::RoadCrossing;
    for (int t : {1, 2}) {
        bits[static_cast<std::size_t>(t)].piece = CityPiece::RoadStraight;
        bits[static_cast<std::size_t>(t)].position = {CityModels::TileSize * static_cast<float>(t), 0, 0};
        // A quarter turn about the vertical lays the straight tile along x, in line with the
        // crossing at the origin.
        bits[static_cast<std::size_t>(t)].rotation = glm::angleAxis(glm::radians(90.0f), Vec3(0, 1, 0));
    }
    const auto r = CityRoads::build(bits);
    // The crossing is one junction and the open end of the road is the other.
    ASSERT_EQ(r->junctionCount(), 2);
    ASSERT_EQ(r->laneCount(), 2) << "a street each way and no turns";
    const Lane& out = r->lane(r->junction(0).leaving.front());
    EXPECT_TRUE(out.next.empty());
    // The last tile is centred two tiles out and reaches half a tile further, hence 2.5.
    EXPECT_NEAR(out.points.back().x, 2.5f * CityModels::TileSize, 1e-4f) << "to the far edge of the last tile";
    EXPECT_NEAR(out.points.front().x, CityRoads::JunctionReach, 1e-4f);
    EXPECT_NEAR(out.points.front().z, -CityRoads::LaneOffset, 1e-4f) << "east-bound keeps to the south side";
}

}
}
