/*
 * Checks how junctions and streets become a graph of lanes, and how cars pick, follow and reserve
 * ways through it. A network is filled first and then closed with finish(), after which it can be
 * shared through TrafficRoads but no longer added to. Street lanes lead into connectors, which
 * cross a junction and lead into the next street lane. Most tests use one four-way crossing, whose
 * lanes are looked up by the junctions they join, not by number.
 */
#include "platform/packages/traffic/RoadNetwork.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "platform/core/ContentError.h"
#include "platform/packages/traffic/LaneRoute.h"
#include "platform/packages/traffic/TrafficFixture.h"
#include "platform/packages/traffic/TrafficRoads.h"

namespace trelm::test {
namespace {

using traffic::Turn;

// A crossing at the origin with a street to each side, ending 60 m out in dead ends.
struct Plus {
    // These double as junction numbers, so the constructor has to add the junctions in this order:
    // the centre, then z = 60, x = 60, z = -60 and x = -60.
    enum { Centre, North, East, South, West };
    RoadNetwork roads;
    Plus() {
        roads.addJunction({0, 0, 0}, kReach);
        for (Vec3 at : {Vec3(0, 0, 60), Vec3(60, 0, 0), Vec3(0, 0, -60), Vec3(-60, 0, 0)}) roads.addJunction(at, kReach);
        for (int side : {North, East, South, West}) roads.addStreet(Centre, side, kLaneOffset);
        roads.finish();
    }
    int street(int from, int to) const { return streetLane(roads, from, to); }
    // The connector from the street arriving from `from` that leaves towards `to`.
    int connector(int from, int to) const {
        // A connector is known by the street lane it leads into, the first in its own next list.
        // Asking for the way back gives -1, as a crossing has no such connector.
        for (int c : roads.lane(street(from, Centre)).next)
            if (roads.lane(c).next.front() == street(Centre, to)) return c;
        return -1;
    }
};

TEST(RoadNetworkTest, StreetsKeepRightAndCrossingsJoinEveryWayButBack) {
    Plus p;
    const RoadNetwork& r = p.roads;
    // Northbound east of the middle, southbound west of it; both stop 9 m short of a crossing.
    const Lane& up = r.lane(p.street(Plus::South, Plus::Centre));
    // The street runs from z = -60 to 0 and loses the 9 m reach at both ends, leaving z = -51 to
    // -9, which is 42 m.
    EXPECT_EQ(up.points.front(), Vec3(kLaneOffset, 0, -60 + kReach));
    EXPECT_EQ(up.points.back(), Vec3(kLaneOffset, 0, -kReach));
    EXPECT_FLOAT_EQ(up.length, 60 - 2 * kReach);
    EXPECT_EQ(r.lane(p.street(Plus::Centre, Plus::South)).points.front(), Vec3(-kLaneOffset, 0, -kReach));
    EXPECT_EQ(r.lane(p.street(Plus::Centre, Plus::South)).opposite, p.street(Plus::South, Plus::Centre));

    struct Way {
        int to;
        Turn turn;
        float radius;
    } ways[] = {{Plus::East, Turn::Right, kReach - kLaneOffset},
                {Plus::North, Turn::Straight, 0},
                {Plus::West, Turn::Left, kReach + kLaneOffset}};
    EXPECT_EQ(up.next.size(), 3u) << "no turning back at a crossing";
    for (const Way& w : ways) {
        SCOPED_TRACE(w.to);
        const int c = p.connector(Plus::South, w.to);
        ASSERT_GE(c, 0);
        const Lane& l = r.lane(c);
        EXPECT_EQ(l.junction, Plus::Centre);
        EXPECT_EQ(l.turn, w.turn);
        // Compared exactly, as a connector shares its end points with the lanes it joins and
        // leaves no gap between them.
        EXPECT_EQ(l.points.front(), up.points.back());
        EXPECT_EQ(l.points.back(), r.lane(l.next.front()).points.front());
        EXPECT_NEAR(l.curvature, w.radius > 0 ? 1 / w.radius : 0, 0.01f);
    }
    // The far ends are dead ends: nothing goes on, not even back.
    EXPECT_TRUE(r.lane(p.street(Plus::Centre, Plus::North)).next.empty());
    // Four streets give 8 lanes, and each of the 4 lanes arriving at the centre has 3 connectors.
    // The dead ends add none.
    EXPECT_EQ(r.laneCount(), 8 + 4 * 3);
}

TEST(RoadNetworkTest, ConnectorsThatCrossOrMergeConflictAndOnlyThose) {
    Plus p;
    const RoadNetwork& r = p.roads;
    // Looks the pair up from both sides, since a conflict listed by only one of the two would let
    // a car in from the other.
    auto conflicts = [&](int a, int b) {
        const auto& c = r.lane(a).conflicts;
        const bool ab = std::find(c.begin(), c.end(), b) != c.end();
        const auto& d = r.lane(b).conflicts;
        EXPECT_EQ(ab, std::find(d.begin(), d.end(), a) != d.end()) << "one-sided";
        return ab;
    };
    const int southStraight = p.connector(Plus::South, Plus::North);
    const int southRight = p.connector(Plus::South, Plus::East);
    const int southLeft = p.connector(Plus::South, Plus::West);
    // Two ways conflict when they cross or end in the same lane. The right turn from the south
    // ends at z = -2.6, so it meets the eastbound lane there but stays 5.2 m from the westbound
    // one at z = 2.6. Ways that start from one lane touch at their start and still do not
    // conflict.
    struct Case {
        const char* what;
        int a, b;
        bool conflict;
    } cases[] = {
        {"straight across straight", southStraight, p.connector(Plus::West, Plus::East), true},
        {"opposite straights pass", southStraight, p.connector(Plus::North, Plus::South), false},
        {"a left turn across oncoming straight", southLeft, p.connector(Plus::North, Plus::South), true},
        {"right turn into a straight's lane", southRight, p.connector(Plus::West, Plus::East), true},
        {"opposite right turns", southRight, p.connector(Plus::North, Plus::West), false},
        {"right turn past the cross street's far side", southRight, p.connector(Plus::East, Plus::West), false},
        {"ways out of one lane queue instead", southRight, southLeft, false},
    };
    for (const Case& c : cases) EXPECT_EQ(conflicts(c.a, c.b), c.conflict) << c.what;

    TrafficRoads roads(std::make_shared<RoadNetwork>(r));
    // Only the addresses of these are used, to tell two holders apart.
    int a = 0, b = 0;
    EXPECT_TRUE(roads.isFree(southStraight, &a));
    roads.hold(southStraight, &a);
    roads.hold(southStraight, &b);
    EXPECT_EQ(roads.holders(southStraight), 2u) << "cars queue on one connector";
    EXPECT_FALSE(roads.isFree(p.connector(Plus::West, Plus::East), &b));
    EXPECT_TRUE(roads.isFree(p.connector(Plus::North, Plus::South), &b));
    // Each holder lets go for itself, and the crossing way is expected to be free once both have.
    roads.release(southStraight, &a);
    roads.release(southStraight, &b);
    EXPECT_TRUE(roads.isFree(p.connector(Plus::West, Plus::East), &b));
}

TEST(RoadNetworkTest, TurnChoicesFavourStraightOnAndNeverTurnBackWithAWayOn) {
    Plus p;
    std::map<int, int> picked;
    const int from = p.street(Plus::South, Plus::Centre);
    // The draws are spread evenly and sit in the middle of their steps, so none falls on a
    // boundary between choices and the counts are exact: straight on weighs twice a turn, giving
    // 200, 100 and 100 of 400.
    for (int i = 0; i < 400; ++i) ++picked[traffic::chooseNext(p.roads, from, (static_cast<float>(i) + 0.5f) / 400.0f)];
    EXPECT_EQ(picked[p.connector(Plus::South, Plus::North)], 200);
    EXPECT_EQ(picked[p.connector(Plus::South, Plus::East)], 100);
    EXPECT_EQ(picked[p.connector(Plus::South, Plus::West)], 100);
    EXPECT_EQ(traffic::chooseNext(p.roads, from, 1.0f), traffic::chooseNext(p.roads, from, 0.9999f)) << "u of 1 is in range";
    EXPECT_EQ(traffic::chooseNext(p.roads, p.street(Plus::Centre, Plus::North), 0.3f), -1) << "dead end";

    // Hand-made lanes: a turn back is taken only when it is all there is.
    auto loop = [](bool wayOn) {
        RoadNetwork r;
        // Lanes are numbered in the order they are added, so out is 0, back 1, home 2 and on 3,
        // the numbers expected below.
        const int out = r.addLane({{0, 0, 0}, {0, 0, 20}});
        const int back = r.addLane({{0, 0, 20}, {0, 0, 24}, {-3, 0, 24}, {-3, 0, 20}});
        const int home = r.addLane({{-3, 0, 20}, {-3, 0, 0}});
        const int on = r.addLane({{0, 0, 20}, {0, 0, 40}});
        r.connect(out, back);
        r.connect(back, home);
        if (wayOn) r.connect(out, on);
        r.finish();
        return r;
    };
    EXPECT_EQ(traffic::chooseNext(loop(false), 0, 0.7f), 1);
    const RoadNetwork both = loop(true);
    // The turn back was connected first, so a draw of 0 would land on it if it had any share at
    // all.
    for (float u : {0.0f, 0.3f, 0.7f, 0.999f}) EXPECT_EQ(traffic::chooseNext(both, 0, u), 3) << u;
}

TEST(RoadNetworkTest, NearestLaneGoesTheWayTheCarFaces) {
    Plus p;
    const RoadNetwork& r = p.roads;
    // Between the two lanes of the south street, nearer the northbound one.
    const Vec3 at{1.0f, 0, -30};
    // Both lanes are within 6 m, 1.6 m and 3.6 m away, so the heading decides between them. The
    // northbound lane starts at z = -51, which puts z = -30 at s = 21, and the car is left of it,
    // hence the minus.
    const LaneSpot north = r.nearestLane(at, {0, 1}, 6);
    EXPECT_EQ(north.lane, p.street(Plus::South, Plus::Centre));
    EXPECT_NEAR(north.s, 21.0f, 1e-4f);
    EXPECT_NEAR(north.lateral, -1.6f, 1e-4f);
    EXPECT_EQ(r.nearestLane(at, {0, -1}, 6).lane, p.street(Plus::Centre, Plus::South)) << "facing south";
    EXPECT_EQ(r.nearestLane(at, {0, 0}, 6).lane, north.lane) << "any way: the nearest";
    EXPECT_FALSE(r.nearestLane(at, {1, 0}, 6).found()) << "nothing goes east here";
    EXPECT_FALSE(r.nearestLane({30, 0, -30}, {0, 1}, 6).found()) << "too far";
    const LaneSpot inside = r.nearestLane({kLaneOffset, 0, 0}, {0, 1}, 6);
    EXPECT_EQ(r.lane(inside.lane).junction, Plus::Centre);
    // The range goes up to 12 because the streets end 9 m from here and a range of 6 would find
    // none.
    EXPECT_EQ(r.lane(r.nearestLane({kLaneOffset, 0, 0}, {0, 1}, 12, true).lane).junction, -1) << "streets only";
}

TEST(RoadNetworkTest, ARouteRunsOnThroughTheLanesItChose) {
    Plus p;
    LaneRoute route;
    const int from = p.street(Plus::South, Plus::Centre);
    // Starts 30 m along a lane of 42 m, so 12 m are left on it. The connector adds 18 m, straight
    // across the junction.
    route.start(p.roads, from, 30);
    route.plan(4, [] { return 0.25f; });  // the first half of the draws goes straight on
    ASSERT_EQ(route.size(), 3u) << "ends at the dead end north";
    EXPECT_EQ(route.lane(1), p.connector(Plus::South, Plus::North));
    EXPECT_EQ(route.lane(3), -1);
    EXPECT_NEAR(route.toEndOf(0), 12, 1e-4f);
    EXPECT_NEAR(route.toEndOf(1), 12 + 18, 1e-4f);
    // Of the 20 m ahead, 12 finish the street and 8 lie on the connector, from z = -9 to -1.
    const traffic::LanePoint ahead = route.pointAhead(20, -1);
    EXPECT_NEAR(glm::length(ahead.position - Vec3(kLaneOffset - 1, 0, -1)), 0.0f, 1e-4f) << "8 m into the crossing, 1 m left";
    // Looking further than the planned route gives its last point.
    EXPECT_EQ(route.pointAhead(500).position, p.roads.lane(route.lane(2)).points.back());

    // Tracking a point that moves on leaves the lanes behind it.
    EXPECT_EQ(route.track({kLaneOffset + 0.3f, 0, -5}), 1);
    EXPECT_EQ(route.lane(), p.connector(Plus::South, Plus::North));
    EXPECT_NEAR(route.s(), 4, 1e-4f);
    EXPECT_NEAR(route.lateral(), 0.3f, 1e-4f);
    EXPECT_EQ(route.track({kLaneOffset, 0, 20}), 1);
    EXPECT_EQ(route.lane(), p.street(Plus::Centre, Plus::North));
    EXPECT_EQ(route.size(), 1u);
}

TEST(RoadNetworkTest, MisuseIsAContentError) {
    RoadNetwork r;
    const int a = r.addJunction({0, 0, 0}, 9);
    const int b = r.addJunction({10, 0, 0}, 9);
    EXPECT_THROW(r.addStreet(a, a, 2.6f), ContentError);
    // The two reaches take 18 m and the junctions are only 10 m apart.
    EXPECT_THROW(r.addStreet(a, b, 2.6f), ContentError) << "junctions too close for a street";
    EXPECT_THROW(r.addLane({{0, 0, 0}}), ContentError);
    EXPECT_THROW(r.connect(0, 1), ContentError);
    EXPECT_THROW(r.addJunction({0, 0, 0}, -1), ContentError);
    EXPECT_THROW(TrafficRoads(std::make_shared<RoadNetwork>(r)), ContentError) << "not finished";
    r.finish();
    EXPECT_THROW(r.addJunction({50, 0, 0}, 9), ContentError) << "finished";
    // The refused calls above left no lane behind, so even lane 0 does not exist.
    EXPECT_THROW(r.lane(0), ContentError);
}

}
}
