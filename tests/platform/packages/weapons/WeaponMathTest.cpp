/*
 * Checks the aiming arithmetic on plain vectors, without an engine or a physics world. Angles are
 * in degrees, and results are compared within small tolerances except where a function has to hand
 * back an exact index or point. Where a result has no simple closed value, the test checks a
 * property it must have, such as shot and target arriving at the same moment.
 */
#include "platform/packages/weapons/WeaponMath.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Random.h"

namespace trelm::weapons {
namespace {

TEST(WeaponMathTest, TheConePicksTheNearestInsideAndIgnoresWhatIsBehindOrOutOfRange) {
    const Vec3 origin(0, 0, 0), nose(0, 0, 1);
    struct Case {
        const char* what;
        std::vector<Vec3> points;
        // An index into the points, or -1 when none qualifies.
        int expected;
    } cases[] = {
        {"nothing to pick", {}, -1},
        {"the nearer of two ahead", {{0, 0, 100}, {5, 0, 40}}, 1},
        {"a nearer one behind is ignored", {{0, 0, -10}, {0, 0, 90}}, 1},
        {"a nearer one just outside the cone is ignored", {{20, 0, 30}, {0, 3, 200}}, 1},
        {"on the cone's edge counts", {{std::tan(glm::radians(29.9f)) * 50, 0, 50}}, 0},
        {"beyond the range is ignored", {{0, 0, 301}}, -1},
        {"equal distances go to the earlier", {{10, 0, 60}, {-10, 0, 60}}, 0},
        {"only behind", {{0, 0, -5}, {-3, 0, -50}}, -1},
    };
    // The 30 degrees are measured from the nose to the edge, not across the whole cone: 29.9
    // degrees off is accepted, while (20, 0, 30), at 33.7 degrees, is not.
    for (const Case& c : cases)
        EXPECT_EQ(nearestInCone(origin, nose, 30.0f, 300.0f, c.points), c.expected) << c.what;
    // The cone follows the nose, wherever it points.
    const std::vector<Vec3> around{{0, 0, 50}, {50, 0, 0}, {0, 50, 0}};
    EXPECT_EQ(nearestInCone(origin, Vec3(1, 0, 0), 10.0f, 300.0f, around), 1);
    EXPECT_EQ(nearestInCone(origin, Vec3(0, 1, 0), 10.0f, 300.0f, around), 2);
}

TEST(WeaponMathTest, TurningTowardIsLimitedAndNeverOvershoots) {
    const Vec3 a(0, 0, 1);
    EXPECT_NEAR(angleBetween(turnToward(a, Vec3(1, 0, 0), 30.0f), a), 30.0f, 1e-3f);
    EXPECT_NEAR(angleBetween(turnToward(a, Vec3(1, 0, 0), 30.0f), Vec3(1, 0, 0)), 60.0f, 1e-3f) << "on the way round";
    // The goal is 45 degrees away and 90 are allowed, so the turn has to end after 45. The goal
    // vector is not of unit length, and need not be.
    EXPECT_NEAR(angleBetween(turnToward(a, Vec3(1, 0, 1), 90.0f), Vec3(1, 0, 1)), 0.0f, 1e-3f) << "stops on the goal";
    // Opposite directions have no single plane to turn in, so the size of the turn is checked and
    // not its side.
    const Vec3 back = turnToward(a, Vec3(0, 0, -1), 45.0f);
    EXPECT_NEAR(angleBetween(back, a), 45.0f, 1e-3f) << "straight behind still turns";
    EXPECT_NEAR(glm::length(turnToward(Vec3(0, 0, 7), Vec3(0, 3, 3), 10.0f)), 1.0f, 1e-5f);
}

TEST(WeaponMathTest, SpreadStaysInsideItsConeAndFillsIt) {
    // The fixed seed makes these statistics repeatable, so the tolerances cannot fail by chance
    // from run to run.
    Random random(3);
    const Vec3 aim = glm::normalize(Vec3(1, 2, 3));
    float widest = 0.0f, sum = 0.0f;
    Vec3 mean(0.0f);
    const int n = 4000;
    for (int i = 0; i < n; ++i) {
        const Vec3 d = spreadDirection(aim, 5.0f, random.value(), random.value());
        const float off = angleBetween(d, aim);
        widest = glm::max(widest, off);
        sum += off;
        mean += d;
    }
    EXPECT_LE(widest, 5.0f + 1e-3f);
    EXPECT_GT(widest, 4.8f) << "reaches the rim";
    // Even over the disc, the mean angle off is two thirds of the rim's.
    EXPECT_NEAR(sum / n, 5.0f * 2.0f / 3.0f, 0.1f);
    EXPECT_LT(angleBetween(mean, aim), 0.2f) << "no side is favoured";
    EXPECT_NEAR(angleBetween(spreadDirection(aim, 0.0f, 0.9f, 0.4f), aim), 0.0f, 1e-3f);
}

TEST(WeaponMathTest, ALeadShotMeetsAStraightFlyingTarget) {
    struct Case { Vec3 target, velocity; float speed; } cases[] = {
        {{0, 0, 200}, {30, 0, 0}, 300},
        {{100, 50, 100}, {-20, 5, 40}, 150},
        {{0, 0, 100}, {0, 0, -50}, 300},  // coming head on
    };
    for (const Case& c : cases) {
        const Vec3 p = leadPoint(Vec3(0.0f), c.target, c.velocity, c.speed);
        // The time the shot needs to reach the lead point. Head on, the gap of 100 m closes at 350
        // m/s, so t is 0.286 s and both are at z = 85.7.
        const float t = glm::length(p) / c.speed;
        const Vec3 there = c.target + c.velocity * t;
        EXPECT_LT(glm::length(there - p), 0.05f) << "shot and target arrive together";
    }
    // A target fleeing at 400 m/s outruns a shot at 300, so no meeting point exists and the
    // target's present position comes back.
    EXPECT_EQ(leadPoint(Vec3(0.0f), Vec3(0, 0, 100), Vec3(0, 0, 400), 300), Vec3(0, 0, 100)) << "too fast to catch";
}

TEST(WeaponMathTest, HeadingsPitchesAndTheOrbit) {
    EXPECT_NEAR(headingTo(Vec3(0.0f), Vec3(0, 0, 10)), 0.0f, 1e-4f);
    EXPECT_NEAR(headingTo(Vec3(0.0f), Vec3(10, 0, 0)), 90.0f, 1e-4f) << "right is positive";
    EXPECT_NEAR(pitchTo(Vec3(0.0f), Vec3(0, 10, 10)), 45.0f, 1e-4f);
    EXPECT_NEAR(pitchTo(Vec3(0.0f), Vec3(10, -10, 0)), -45.0f, 1e-4f);
    // The steering point lies on the circle, ahead of where the aircraft is, clockwise.
    const Vec3 centre(10, 50, -20);
    // The aircraft is 300 m out at heading 0, so 25 degrees of lead give heading 25 on the 100 m
    // circle, an offset of about (42.3, 20, 90.6). Its own distance and height do not enter the
    // result.
    const Vec3 p = orbitPoint(centre, 100.0f, 20.0f, centre + Vec3(0, 7, 300), 25.0f);
    EXPECT_NEAR(glm::length(Vec3(p.x - centre.x, 0, p.z - centre.z)), 100.0f, 1e-3f);
    EXPECT_NEAR(p.y, 70.0f, 1e-4f);
    EXPECT_NEAR(headingTo(centre, p), 25.0f, 1e-3f);
    // Looking straight up leaves the roll undefined, so the check is on where the nose points and
    // nothing else.
    EXPECT_NEAR(glm::length(facing(Vec3(0, 1, 0)) * Vec3(0, 0, 1) - Vec3(0, 1, 0)), 0.0f, 1e-5f) << "straight up";
}

}
}
