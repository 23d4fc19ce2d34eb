#include "platform/packages/carphysics/DriverTuning.h"

#include <cmath>

#include <gtest/gtest.h>

namespace trelm {
namespace {

Vec3 heading(float degrees) {
    const float r = degrees * 0.0174532925f;
    return Vec3(std::sin(r), 0, std::cos(r));  // 0 along +Z, 90 along +X (right)
}

TEST(EnemyDriverMath, SteersTowardTheGoalWithFullLockFromItsAngle) {
    struct Case {
        float facing, goal, steer;
    } cases[] = {
        {0, 0, 0},       {0, 15, 0.5f},  {0, -15, -0.5f}, {0, 30, 1},    {0, 90, 1},
        {0, -120, -1},   {90, 105, 0.5f}, {350, 5, 0.5f},  {180, 170, -1.0f / 3.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(steerToward(heading(c.facing), heading(c.goal) * 40.0f, 30.0f), c.steer, 1e-4f)
            << "facing " << c.facing << ", goal at " << c.goal;
    // Height plays no part, and a goal on top of the car gives no steering.
    EXPECT_NEAR(steerToward(heading(0), heading(15) + Vec3(0, 50, 0), 30.0f), 0.5f, 1e-4f);
    EXPECT_EQ(steerToward(heading(0), Vec3(0, 3, 0), 30.0f), 0.0f);
}

}
}
