/*
 * Checks the engine's arithmetic without running an engine: Euler angles to quaternions and back,
 * the split of frame time into fixed steps, and the seeded random generator. A step plan returns
 * leftover time, which the caller passes in again as the carried time of the next frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/FixedStepClock.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"

namespace trelm {
namespace {

TEST(Euler, RoundTripsAndMatchesTheAxes) {
    const Vec3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 45, 0}, {0, 0, 60}, {10, 20, 30}, {350, 270, 5}, {89, 10, 0}};
    for (Vec3 e : cases) {
        const Vec3 back = eulerFromQuat(quatFromEuler(e));
        const Quat a = quatFromEuler(e), b = quatFromEuler(back);
        // Different angles can describe one rotation, and q and -q are the same rotation too, so
        // the absolute dot product is compared with 1 instead of the angles.
        EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f) << e.x << " " << e.y << " " << e.z;
    }
    const Vec3 yawed = quatFromEuler({0, 90, 0}) * Vec3(0, 0, 1);
    EXPECT_NEAR(yawed.x, 1, 1e-5);
    const Vec3 pitched = quatFromEuler({90, 0, 0}) * Vec3(0, 0, 1);
    EXPECT_NEAR(pitched.y, -1, 1e-5);  // positive pitch looks down
    const Vec3 e = eulerFromQuat(quatFromEuler({-30, 0, 0}));
    EXPECT_NEAR(e.x, 330, 1e-3);  // angles come back in [0, 360)
}

TEST(FixedSteps, TurnFrameTimeIntoWholeStepsWithACap) {
    struct Case {
        double carried, dt;
        int steps;
        double leftover;
    };
    // In the second case 2/60 is about 0.0333, which gives one step of 0.02 and leaves about
    // 0.0133. In the capped case one second would need 50 steps, but 8 are allowed.
    const Case cases[] = {
        {0, 1.0 / 60, 0, 1.0 / 60},
        {1.0 / 60, 1.0 / 60, 1, 2.0 / 60 - 0.02},
        {0, 0.02, 1, 0},
        {0, 0.05, 2, 0.01},
        {0, 1.0, 8, 0},  // capped: the backlog is dropped
        {0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const FixedStepPlan p = planFixedSteps(c.carried, c.dt, 0.02, 8);
        EXPECT_EQ(p.steps, c.steps) << c.dt;
        EXPECT_NEAR(p.leftover, c.leftover, 1e-9) << c.dt;
    }
    // 50 frames of exactly one step each, summed in floating point, lose none.
    double carry = 0;
    int total = 0;
    for (int i = 0; i < 3000; ++i) {
        const FixedStepPlan p = planFixedSteps(carry, 1.0 / 60, 0.02, 8);
        carry = p.leftover;
        total += p.steps;
    }
    // 3000 frames of 1/60 make 50 seconds, and 50 / 0.02 is 2500 steps.
    EXPECT_EQ(total, 2500);
}

TEST(RandomGenerator, SameSeedSameSequenceAndRangesHold) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const auto x = a.next();
        EXPECT_EQ(x, b.next());
        differs = differs || x != c.next();
    }
    EXPECT_TRUE(differs);
    for (int i = 0; i < 1000; ++i) {
        const int r = a.range(3, 7);
        EXPECT_GE(r, 3);
        // The integer range leaves out its upper bound, so 3 to 6 can come up; the float range may
        // touch both ends.
        EXPECT_LT(r, 7);
        const float f = a.range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
    }
    // An empty range returns its lower bound.
    EXPECT_EQ(a.range(5, 5), 5);
}

}
}
