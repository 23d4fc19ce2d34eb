#include "platform/packages/carphysics/RoadRoute.h"

#include <gtest/gtest.h>

namespace trelm {
namespace {

// Three by three crossings, 60 m apart, numbered row by row from the south-west:
//   6 7 8
//   3 4 5
//   0 1 2
class RoadGrid : public ::testing::Test {
protected:
    RoadGrid() {
        for (int z = 0; z < 3; ++z)
            for (int x = 0; x < 3; ++x) roads.addNode(Vec3(60.0f * static_cast<float>(x), 0, 60.0f * static_cast<float>(z)));
        for (int z = 0; z < 3; ++z)
            for (int x = 0; x < 3; ++x) {
                if (x < 2) roads.join(z * 3 + x, z * 3 + x + 1);
                if (z < 2) roads.join(z * 3 + x, z * 3 + x + 3);
            }
    }
    RoadGraph roads;
};

TEST_F(RoadGrid, TheShortestWayRunsAlongTheStreetsAndAroundWhatIsClosed) {
    struct Case {
        int from, to;
        std::vector<ClosedStreet> closed;
        std::vector<int> route;
    } cases[] = {
        {0, 2, {}, {0, 1, 2}},
        {4, 4, {}, {4}},
        {0, 1, {{1, 0}}, {0, 3, 4, 1}},  // closed either way round
        {0, 2, {{1, 2}, {4, 5}, {1, 4}, {3, 4}}, {0, 3, 6, 7, 8, 5, 2}},
        {0, 8, {{0, 1}, {0, 3}}, {}},    // the corner shut in
        {0, 9, {}, {}},                  // no such crossing
        {-1, 2, {}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(findRoute(roads, c.from, c.to, c.closed), c.route) << c.from << " to " << c.to;
    // Two ways of one length: either is the shortest, and it is three streets long.
    EXPECT_EQ(findRoute(roads, 0, 4).size(), 3u);
}

TEST_F(RoadGrid, ACarMidStreetDrivesOnRatherThanBackToTheCrossingBehindIt) {
    const std::vector<int> route{0, 1, 2};
    struct Case {
        Vec3 at;
        std::size_t join;
    } cases[] = {
        {{30, 0, 2}, 1},    // on the street from 0 to 1, in its far lane
        {{-10, 0, 0}, 0},   // short of crossing 0
        {{30, 0, 20}, 0},   // in the block beside the street, not on it
        {{70, 0, 0}, 0},    // past 1 already: the route begins again from its start
    };
    for (const Case& c : cases) EXPECT_EQ(joinRouteAt(roads, route, c.at, 8.0f), c.join) << c.at.x << ", " << c.at.z;
    EXPECT_EQ(joinRouteAt(roads, {4}, {30, 0, 2}, 8.0f), 0u);
}

TEST_F(RoadGrid, NearestCrossingIgnoresHeightAndJoiningTwiceAddsOneStreet) {
    EXPECT_EQ(roads.nearest({55, 40, 62}), 4);
    roads.join(0, 1);
    roads.join(0, 0);
    EXPECT_EQ(roads.neighbours(0), (std::vector<int>{1, 3}));
    EXPECT_EQ(RoadGraph().nearest({0, 0, 0}), -1);
}

}
}
