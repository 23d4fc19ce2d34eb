/*
 * Pins down the flat geometry that lanes are built from, using shapes small enough to work out by
 * hand. Positions are 3D with Y up, while headings are Vec2 holding x and z, so {0, 1} is north
 * and flat() turns the one into the other. Lengths from cumulativeLengths go together with the
 * points they were made from, and both are passed to pointAlong and project.
 */
#include "platform/packages/traffic/LaneMath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace trelm::traffic {
namespace {

void expectNear(Vec2 a, Vec2 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
}

TEST(LaneMathTest, TheRightOfAHeadingIsWhereABodyTurnedThatWayHasItsRight) {
    struct Case {
        Vec2 heading, right;
    } cases[] = {{{0, 1}, {1, 0}}, {{1, 0}, {0, -1}}, {{0, -1}, {-1, 0}}, {{-1, 0}, {0, 1}}, {{3, 3}, {0.7071f, -0.7071f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.heading.x << "," << c.heading.y);
        // The right of (x, z) is (z, -x) brought to length 1, so {3, 3} gives {0.7071, -0.7071}.
        expectNear(rightOf(c.heading), c.right);
        // The same sides as a body's transform: forward is +Z, right is +X.
        const Quat q = headingRotation(c.heading);
        expectNear(flat(q * Vec3(0, 0, 1)), glm::normalize(c.heading));
        expectNear(flat(q * Vec3(1, 0, 0)), c.right);
    }
    // No heading has no right side: the result is zero, not the NaN that dividing by a zero length
    // would give.
    expectNear(rightOf({0, 0}), {0, 0});
}

TEST(LaneMathTest, OffsetLanesKeepTheirDistanceFromEveryLeg) {
    const std::vector<Vec3> north{{0, 0, 0}, {0, 0, 10}};
    EXPECT_FLOAT_EQ(offsetPolyline(north, 2.6f)[0].x, 2.6f) << "right of north is +X";
    EXPECT_FLOAT_EQ(offsetPolyline(north, -1.0f)[1].x, -1.0f);

    // North then east: the corner moves inside the bend, 2 m from both legs.
    const std::vector<Vec3> bend{{0, 0, 0}, {0, 0, 10}, {10, 0, 10}};
    const std::vector<Vec3> off = offsetPolyline(bend, 2.0f);
    ASSERT_EQ(off.size(), 3u);
    expectNear(flat(off[0]), {2, 0});
    // The first leg moves to x = 2 and the second to z = 8, and the corner goes where they meet.
    // That is 2.83 m from the old corner, since a shift of only 2 m along the diagonal would bring
    // the lane too close to both legs.
    expectNear(flat(off[1]), {2, 8});
    expectNear(flat(off[2]), {10, 8});
    const std::vector<float> len = cumulativeLengths(off);
    EXPECT_FLOAT_EQ(len.back(), 8 + 8);
}

TEST(LaneMathTest, PointsAlongAndProjectionsOntoALane) {
    // The first leg climbs 1 m over 10 m, yet s = 5 is expected at z = 5 exactly: distance along a
    // lane is measured on the ground plan, not up the slope. Values of s outside 0 to 20 stop at
    // the ends.
    const std::vector<Vec3> lane{{0, 0, 0}, {0, 1, 10}, {10, 1, 10}};
    const std::vector<float> len = cumulativeLengths(lane);
    struct Along {
        float s;
        Vec3 at;
        Vec2 dir;
    } along[] = {{-5, {0, 0, 0}, {0, 1}}, {5, {0, 0.5f, 5}, {0, 1}}, {15, {5, 1, 10}, {1, 0}}, {99, {10, 1, 10}, {1, 0}}};
    for (const Along& a : along) {
        SCOPED_TRACE(a.s);
        const LanePoint p = pointAlong(lane, len, a.s);
        EXPECT_NEAR(glm::length(p.position - a.at), 0.0f, 1e-4f);
        expectNear(p.direction, a.dir);
    }
    struct Proj {
        Vec3 p;
        float s, lateral, distance;
    } projections[] = {
        {{1, 0, 4}, 4, 1, 1},        // right of the first leg
        {{-2, 0, 4}, 4, -2, 2},      // left of it
        {{6, 0, 9}, 16, 1, 1},       // right of the second leg (south of it, heading east)
        {{14, 0, 10}, 20, 0, 4},     // past the end: the end, straight ahead of it
    };
    // Lateral is signed, right being positive, while distance runs to the nearest point of the
    // lane, so past the end they differ: 0 and 4. Height is left out, or the first point, 0.4 m
    // below the lane, would be 1.08 m away.
    for (const Proj& c : projections) {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.z);
        const LaneProjection pr = project(lane, len, c.p);
        EXPECT_NEAR(pr.s, c.s, 1e-4f);
        EXPECT_NEAR(pr.lateral, c.lateral, 1e-4f);
        EXPECT_NEAR(pr.distance, c.distance, 1e-4f);
    }
}

TEST(LaneMathTest, TurnsAcrossASquareCrossingAreCircularArcs) {
    // The right turn of a crossing whose streets stop 9 m out, lanes 2.6 m right of the middle.
    const Vec3 from{2.6f, 0, -9}, to{9, 0, -2.6f};
    const std::vector<Vec3> arc = turnCurve(from, {0, 1}, to, {1, 0}, 8);
    ASSERT_EQ(arc.size(), 9u);
    EXPECT_EQ(arc.front(), from);
    EXPECT_EQ(arc.back(), to);
    // The centre is (9, -9), level with both ends, so the radius is 9 - 2.6 = 6.4.
    for (const Vec3& p : arc) EXPECT_NEAR(glm::length(flat(p) - Vec2(9, -9)), 6.4f, 0.01f);
    EXPECT_NEAR(maxCurvature(arc), 1 / 6.4f, 0.01f);
    EXPECT_EQ(turnBetween({0, 1}, {1, 0}), Turn::Right);

    const std::vector<Vec3> straight = turnCurve({2.6f, 0, -9}, {0, 1}, {2.6f, 0, 9}, {0, 1}, 8);
    // With no bend to follow, the step count of 8 is ignored and the two ends are enough.
    EXPECT_EQ(straight.size(), 2u);
    EXPECT_FLOAT_EQ(maxCurvature(straight), 0.0f);
    // An uneven corner still starts and ends on its lanes, along their headings.
    const std::vector<Vec3> uneven = turnCurve({0, 0, 0}, {0, 1}, {-4, 0, 12}, {-1, 0}, 64);
    EXPECT_EQ(uneven.back(), Vec3(-4, 0, 12));
    // The first and last chords stand in for the end headings, which is why this curve is cut into
    // 64 steps.
    expectNear(glm::normalize(flat(uneven[1] - uneven[0])), {0, 1}, 0.05f);
    expectNear(glm::normalize(flat(uneven[64] - uneven[63])), {-1, 0}, 0.05f);
}

TEST(LaneMathTest, TurnsAreNamedForRightHandTraffic) {
    struct Case {
        Vec2 from, to;
        Turn turn;
    } cases[] = {{{0, 1}, {0, 1}, Turn::Straight}, {{0, 1}, {1, 0}, Turn::Right},  {{0, 1}, {-1, 0}, Turn::Left},
                 {{0, 1}, {0, -1}, Turn::UTurn},   {{1, 0}, {0, -1}, Turn::Right}, {{1, 0}, {0.2f, 1}, Turn::Left}};
    for (const Case& c : cases) EXPECT_EQ(turnBetween(c.from, c.to), c.turn) << c.from.x << "," << c.from.y << " to " << c.to.x << "," << c.to.y;
}

TEST(LaneMathTest, DistanceBetweenLanes) {
    const std::vector<Vec3> northbound{{2.6f, 0, -9}, {2.6f, 0, 9}};
    const std::vector<Vec3> southbound{{-2.6f, 0, 9}, {-2.6f, 0, -9}};
    const std::vector<Vec3> eastbound{{-9, 0, -2.6f}, {9, 0, -2.6f}};
    const std::vector<Vec3> farAway{{20, 0, 0}, {30, 0, 0}};
    EXPECT_NEAR(polylineDistance(northbound, southbound), 5.2f, 1e-4f);
    // These cross at (2.6, -2.6) although no end of either is near the other lane, so comparing
    // points alone would not give 0.
    EXPECT_FLOAT_EQ(polylineDistance(northbound, eastbound), 0.0f);
    EXPECT_NEAR(polylineDistance(northbound, farAway), std::hypot(17.4f, 0.0f), 1e-4f);
}

}
}
