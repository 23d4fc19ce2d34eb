#include "platform/packages/traffic/DrivingMath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace trelm::traffic {
namespace {

constexpr float kNone = std::numeric_limits<float>::infinity();
const FollowTuning kTune{2.0f, 3.0f, 2.5f, 1.2f};

TEST(DrivingMathTest, OnAFreeRoadItPullsAwayEasesInAndSlowsGently) {
    EXPECT_FLOAT_EQ(followAcceleration(0, 11, kNone, 0, kTune), kTune.maxAccel);
    EXPECT_NEAR(followAcceleration(11, 11, kNone, 0, kTune), 0.0f, 1e-5f);
    EXPECT_GT(followAcceleration(8, 11, kNone, 0, kTune), 0.0f);
    EXPECT_LT(followAcceleration(8, 11, kNone, 0, kTune), kTune.maxAccel);
    // Over a lower limit (a bend ahead) it slows, but no harder than it likes to.
    EXPECT_FLOAT_EQ(followAcceleration(11, 4, kNone, 0, kTune), -kTune.comfortBrake);
    EXPECT_FLOAT_EQ(followAcceleration(3, 0, kNone, 0, kTune), -kTune.comfortBrake) << "told to stop";
    EXPECT_FLOAT_EQ(followAcceleration(0, 0, kNone, 0, kTune), 0.0f) << "and stays stopped";
}

TEST(DrivingMathTest, BehindAnObstacleItKeepsItsGap) {
    EXPECT_LE(followAcceleration(0, 11, kTune.minGap, 0, kTune), 0.0f) << "at the standing gap it stays";
    EXPECT_LT(followAcceleration(0, 11, kTune.minGap * 0.8f, 0, kTune), 0.0f) << "nearer: holds back";
    EXPECT_GT(followAcceleration(0, 11, kTune.minGap + 1, 0, kTune), 0.0f) << "further: closes up";
    const float static_ = followAcceleration(10, 11, 20, 10, kTune);
    const float leaving = followAcceleration(10, 11, 20, 0, kTune);
    EXPECT_LT(static_, -kTune.comfortBrake) << "a standing car 20 m ahead at 36 km/h calls for real braking";
    EXPECT_GT(leaving, static_) << "a car ahead going as fast needs less";
}

// Steps a driver with the rule and checks where it ends up: it comes to rest at the standing gap
// from a wall without touching it, whether that gap is a queue's or the room to pass a wreck, and
// settles behind a slower leader at the standing gap plus its headway.
TEST(DrivingMathTest, DrivenByTheRuleACarStopsShortAndFollowsAtItsHeadway) {
    constexpr float dt = 0.02f;
    for (float standing : {2.5f, 8.0f}) {
        SCOPED_TRACE(standing);
        FollowTuning t = kTune;
        t.minGap = standing;
        float x = 0, v = 11, closest = kNone;
        for (int i = 0; i < 3000; ++i) {
            const float gap = 60 - x;
            closest = std::min(closest, gap);
            v = std::max(0.0f, v + std::clamp(followAcceleration(v, 11, gap, v, t), -8.0f, 2.0f) * dt);
            x += v * dt;
        }
        EXPECT_NEAR(60 - x, standing, 0.3f);
        EXPECT_GT(closest, standing - 0.3f);
        EXPECT_LT(v, 0.05f);
    }

    float lead = 30, me = 0, v = 12;
    for (int i = 0; i < 3000; ++i) {
        lead += 5 * dt;
        v = std::max(0.0f, v + std::clamp(followAcceleration(v, 12, lead - me, v - 5, kTune), -8.0f, 2.0f) * dt);
        me += v * dt;
    }
    EXPECT_NEAR(v, 5.0f, 0.05f);
    EXPECT_NEAR(lead - me, kTune.minGap + 5 * kTune.timeGap, 1.0f);
}

TEST(DrivingMathTest, BendsAndTheSpeedToReachThem) {
    EXPECT_EQ(cornerSpeed(0, 2.5f), kNone);
    EXPECT_NEAR(cornerSpeed(1 / 6.4f, 2.5f), 4.0f, 1e-4f);
    EXPECT_FLOAT_EQ(approachSpeed(4, 0, 3), 4);
    EXPECT_NEAR(approachSpeed(4, 20, 3), std::sqrt(16.0f + 120.0f), 1e-4f);
    EXPECT_FLOAT_EQ(approachSpeed(0, -5, 3), 0) << "already past it";
}

TEST(DrivingMathTest, PursuitSteersTheRearAxleOntoACircleThroughTheTarget) {
    EXPECT_FLOAT_EQ(pursuitSteerDeg({0, 8}, 2.8f, 35), 0.0f);
    EXPECT_GT(pursuitSteerDeg({1, 8}, 2.8f, 35), 0.0f) << "to the right";
    EXPECT_LT(pursuitSteerDeg({-1, 8}, 2.8f, 35), 0.0f);
    EXPECT_FLOAT_EQ(pursuitSteerDeg({0.5f, -3}, 2.8f, 35), 35.0f) << "behind: full lock";
    EXPECT_FLOAT_EQ(pursuitSteerDeg({3, 0.5f}, 2.8f, 35), 35.0f) << "limited to the lock";
    // A point on a circle of radius R to the right, a quarter round: steer atan(wheelbase / R).
    const float r = 6.4f;
    EXPECT_NEAR(pursuitSteerDeg({r, r}, 2.8f, 35), glm::degrees(std::atan(2.8f / r)), 1e-3f);
}

}
}
