/*
 * Runs whole cars through the physics world and checks what their driving leads to: keeping a
 * lane, taking turns at a junction, keeping gaps, passing an obstacle and being switched off.
 * Roads have to be set with useRoads before a car or block is placed, because both are positioned
 * from the lanes. Cars learn of each other's claims on a junction through the shared TrafficRoads.
 * Most loops step once at a time to catch brief states, with step counts written as 50 times the
 * seconds.
 */
#include "platform/packages/traffic/TrafficCar.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/packages/traffic/TrafficFixture.h"
#include "platform/physics/CapsuleCollider.h"

namespace trelm::test {
namespace {

// One straight street 400 m long between two dead ends; lane 0 runs along +Z at x = 2.6.
std::shared_ptr<RoadNetwork> longStreet() {
    // The reach is cut off at both ends, so lane 0 is 382 m long and its s = 0 lies at z = 9.
    auto r = std::make_shared<RoadNetwork>();
    r->addJunction({0, 0, 0}, kReach);
    r->addJunction({0, 0, 400}, kReach);
    r->addStreet(0, 1, kLaneOffset);
    r->finish();
    return r;
}

// Two streets crossing at the origin with one way each: north from the south, east from the west.
std::shared_ptr<RoadNetwork> crossing() {
    // Lanes are numbered in the order added: 0, 1, 2 going north and 3, 4, 5 going east, with 1
    // and 4 inside the junction. The tests use these numbers directly, so the order matters.
    auto r = std::make_shared<RoadNetwork>();
    const int j = r->addJunction({0, 0, 0}, kReach);
    const float o = kLaneOffset;
    const int south = r->addLane({{o, 0, -120}, {o, 0, -kReach}});
    const int northbound = r->addLane({{o, 0, -kReach}, {o, 0, kReach}}, j);
    const int north = r->addLane({{o, 0, kReach}, {o, 0, 120}});
    const int west = r->addLane({{-120, 0, -o}, {-kReach, 0, -o}});
    const int eastbound = r->addLane({{-kReach, 0, -o}, {kReach, 0, -o}}, j);
    const int east = r->addLane({{kReach, 0, -o}, {120, 0, -o}});
    r->connect(south, northbound);
    r->connect(northbound, north);
    r->connect(west, eastbound);
    r->connect(eastbound, east);
    r->finish();
    return r;
}

class TrafficCarTest : public TrafficWorld {
protected:
    // Where `o` is along lane `lane`, measured at its middle.
    float along(const GameObject& o, int lane) const {
        const Lane& l = network->lane(lane);
        // The projection stops at the ends of the lane, so a car that has driven beyond it still
        // reads as the lane's full length.
        return traffic::project(l.points, l.lengths, o.transform().position()).s;
    }
};

TEST_F(TrafficCarTest, KeepsToItsLanesAndTurnsAtJunctions) {
    useRoads(gridRoads(3));
    TrafficCar& c = car("Car", streetLane(*network, 0, 1), 10, 0);
    std::set<int> crossed;
    int turns = 0, previous = c.lane();
    float worstStreet = 0, worstTurn = 0, fastest = 0;
    for (int i = 0; i < 50 * 60; ++i) {
        steps(1);
        const int lane = c.lane();
        ASSERT_GE(lane, 0) << "lost its lane at step " << i;
        if (lane != previous) {
            const auto& next = network->lane(previous).next;
            // A new lane has to be one that the last lane leads to, which catches a car that skips
            // a connector or snaps to a neighbouring lane.
            ASSERT_NE(std::find(next.begin(), next.end(), lane), next.end())
                << "jumped from lane " << previous << " to " << lane << " at step " << i;
            const Lane& l = network->lane(lane);
            if (l.junction >= 0) {
                crossed.insert(l.junction);
                turns += l.turn != traffic::Turn::Straight;
            }
            previous = lane;
        }
        if (i < 100) continue;  // settling from the standing start
        // The conditional below picks which of the two maxima to update, as junctions are allowed
        // twice the deviation of streets: 1 m against 0.5 m.
        const Lane& l = network->lane(lane);
        (l.junction >= 0 ? worstTurn : worstStreet) = std::max(l.junction >= 0 ? worstTurn : worstStreet, std::abs(c.laneLateralM()));
        // Speed counts on streets only, since bends hold a car below its cruising speed.
        if (l.junction < 0) fastest = std::max(fastest, c.speedMs());
    }
    EXPECT_GE(crossed.size(), 4u);
    EXPECT_GE(turns, 2);
    EXPECT_LT(worstStreet, 0.5f) << "off the middle of its lane on a street";
    EXPECT_LT(worstTurn, 1.0f) << "off its line through a junction";
    EXPECT_NEAR(fastest, c.cruiseSpeedMs, 0.6f);
    // Facing along its lane: within a few degrees on a street.
    const traffic::LanePoint at = network->pointOn(c.lane(), c.laneDistanceM());
    EXPECT_NEAR(glm::dot(traffic::flat(c.gameObject().transform().forward()), at.direction), 1.0f, 0.02f);
}

TEST_F(TrafficCarTest, CarsOnCrossingPathsTakeTurnsAtTheJunction) {
    useRoads(crossing());
    // Both 50 m out at the same speed: they would meet in the middle.
    TrafficCar& a = car("North", 0, 71 - 50, 10);
    // The paths cross at (2.6, -2.6), 6.4 m into one connector and 11.6 m into the other. At equal
    // speeds the cars would pass that point only 5.2 m apart, and with bodies of 4.5 by 1.8 m they
    // would still touch, so one has to wait.
    TrafficCar& b = car("East", 3, 71 - 50, 10);
    bool someoneWaited = false;
    for (int i = 0; i < 50 * 20; ++i) {
        steps(1);
        ASSERT_FALSE(overlap(footprint(a), footprint(b))) << "they met at step " << i;
        someoneWaited |= a.waitingAtJunction() || b.waitingAtJunction();
    }
    // Without this the test would also pass if the two merely missed each other by timing.
    EXPECT_TRUE(someoneWaited);
    EXPECT_EQ(a.lane(), 2);
    EXPECT_EQ(b.lane(), 5);
    // A hold left behind would keep the other path closed to later cars.
    EXPECT_EQ(roads->holders(1) + roads->holders(4), 0u) << "the junction is let go once crossed";
}

TEST_F(TrafficCarTest, KeepsItsGapBehindASlowerCar) {
    useRoads(longStreet());
    TrafficCar& lead = car("Lead", 0, 60, 5);
    lead.cruiseSpeedMs = 5;
    TrafficCar& me = car("Follower", 0, 20, 10);
    me.cruiseSpeedMs = 12;
    float closest = 1e9f;
    for (int i = 0; i < 50 * 25; ++i) {
        steps(1);
        closest = std::min(closest, bumperGap(me, lead));
    }
    // Closing in from 12 to 5 m/s may dip a little under the standing gap, but by no more than a
    // fifth.
    EXPECT_GT(closest, me.minGapM * 0.8f);
    EXPECT_NEAR(me.speedMs(), 5.0f, 0.3f);
    // At a steady 5 m/s the gap is the standing gap plus the distance covered in the time gap.
    EXPECT_NEAR(bumperGap(me, lead), me.minGapM + 5 * me.timeGapS, 1.5f);
    EXPECT_NEAR(me.gapAheadM(), bumperGap(me, lead), 0.3f) << "what it sees is what there is";
}

TEST_F(TrafficCarTest, StopsShortOfWhatBlocksItsLaneAndGoesOnWhenItIsGone) {
    struct Case {
        // The robot covers 0.35 to 1.15 m right of the lane's middle. The middle itself is clear,
        // but the car reaches 0.9 m to each side, so it has to look as wide as it is.
        const char* what;
        Vec3 size;
        float lateral;
        bool body;
    } cases[] = {
        {"a wreck in the lane", {2.0f, 1.2f, 3.0f}, 0, false},
        {"the player's bus standing in it", {2.5f, 3.0f, 10.0f}, 0.3f, true},
        {"a robot at the lane's edge", {0.8f, 2.0f, 0.8f}, 0.75f, false},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case on its own copy of the street, far from the others.
        auto r = std::make_shared<RoadNetwork>();
        r->addJunction({x, 0, 0}, kReach);
        r->addJunction({x, 0, 400}, kReach);
        r->addStreet(0, 1, kLaneOffset);
        r->finish();
        useRoads(r);
        x += 50;
        GameObject& thing = block(std::string("Block ") + c.what, 0, 80, c.size, c.lateral);
        if (c.body) thing.addComponent<Rigidbody>().setMass(10000);
        TrafficCar& me = car(std::string("Car ") + c.what, 0, 10, 8);
        // Far longer than the 20 s run, so the car does not start to pass and its standing
        // distance can be measured.
        me.blockedWaitS = 1000;  // waits, however long
        float closest = 1e9f;
        for (int i = 0; i < 50 * 20; ++i) {
            steps(1);
            // The block's near face is at s = 80 and the front bumper is half a length ahead of
            // the car's middle.
            closest = std::min(closest, 80 - (along(me.gameObject(), 0) + me.lengthM * 0.5f));
        }
        EXPECT_LT(std::abs(me.speedMs()), 0.1f);
        // Not traffic: it stands back far enough to drive round it later.
        EXPECT_GT(closest, me.obstacleGapM - 1.0f) << "came too close";
        EXPECT_LT(closest, me.obstacleGapM + 1.0f) << "stopped too far short";
        EXPECT_NEAR(me.gapAheadM(), closest, 0.3f);
        EXPECT_GT(me.blockedSeconds(), 10.0f);
        thing.setActive(false);
        steps(50 * 15);
        // The longest block ends at s = 90, so 100 is beyond the place where any of them stood.
        EXPECT_GT(along(me.gameObject(), 0), 100.0f) << "did not go on";
        EXPECT_FLOAT_EQ(me.blockedSeconds(), 0.0f);
    }
}

TEST_F(TrafficCarTest, DrivesRoundAWreckButQueuesBehindTraffic) {
    useRoads(longStreet());
    {
        SCOPED_TRACE("a wreck");
        GameObject& wreck = block("Wreck", 0, 80, {2.0f, 1.2f, 3.0f});
        TrafficCar& me = car("Car", 0, 10, 8);
        bool passed = false, touched = false;
        for (int i = 0; i < 50 * 40; ++i) {
            steps(1);
            // Both flags latch, because passing is over by the end of the run and a touch may last
            // a single step.
            passed |= me.passing();
            // Length comes before width here, so the block's size of 2.0 by 3.0 is given as 3.0,
            // 2.0.
            touched |= overlap(footprint(me), footprint(wreck, 3.0f, 2.0f));
        }
        EXPECT_TRUE(passed);
        EXPECT_FALSE(touched);
        EXPECT_GT(along(me.gameObject(), 0), 100.0f);
        EXPECT_FALSE(me.passing()) << "back in its lane";
        EXPECT_LT(std::abs(me.laneLateralM()), 0.3f);
        // The second part uses the same street, so the wreck and the first car are taken off it.
        wreck.setActive(false);
        me.gameObject().setActive(false);
    }
    {
        SCOPED_TRACE("a traffic car that stands");
        TrafficCar& parked = car("Parked", 0, 82, 0);
        parked.cruiseSpeedMs = 0;
        TrafficCar& me = car("Queued", 0, 10, 8);
        for (int i = 0; i < 50 * 25; ++i) {
            steps(1);
            ASSERT_FALSE(me.passing()) << "step " << i;
        }
        // Behind traffic the car closes up to minGapM, not to the obstacleGapM it leaves before a
        // wreck.
        EXPECT_NEAR(bumperGap(me, parked), me.minGapM, 0.7f);
        // The blocked time runs on behind traffic too, yet no pass comes of it.
        EXPECT_GT(me.blockedSeconds(), 12.0f);
    }
}

TEST_F(TrafficCarTest, ASwitchedOffCarLetsGoOfTheJunctionAndStaysPut) {
    useRoads(crossing());
    // It starts 6 m into the 18 m connector and so never approached the junction, but has to hold
    // it all the same.
    TrafficCar& me = car("Car", 1, 6, 5);  // on the northbound connector
    steps(5);
    EXPECT_EQ(roads->holders(1), 1u);
    EXPECT_FALSE(roads->isFree(4, nullptr));
    me.gameObject().setActive(false);
    // Checked before any further step: switching the car off lets go by itself, without waiting
    // for an update.
    EXPECT_EQ(roads->holders(1), 0u) << "a dead car does not block the crossing";
    EXPECT_TRUE(roads->isFree(4, nullptr));
    const Vec3 where = me.gameObject().transform().position();
    steps(50 * 5);
    EXPECT_EQ(me.gameObject().transform().position(), where);
    // Switched back on where it stood, it finds its lane again and drives on.
    me.gameObject().setActive(true);
    // About 11 m of connector remain, so 5 s are enough to reach the street beyond and pick up
    // speed.
    steps(50 * 5);
    EXPECT_EQ(me.lane(), 2);
    EXPECT_GT(me.speedMs(), 5.0f);
}

}
}
