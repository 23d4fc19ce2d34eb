#include "platform/packages/freelook/FreeLookMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace trelm::freelook {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(FreeLookMath, SmoothingClosesTheSameShareEverySecondAtAnyFrameRateAndConverges) {
    // Snapping, frames with no time, and the share itself.
    EXPECT_FLOAT_EQ(smoothingFactor(0.0f, 1.0f / 60), 1.0f);
    EXPECT_FLOAT_EQ(smoothingFactor(-3.0f, 1.0f / 60), 1.0f);
    EXPECT_FLOAT_EQ(smoothingFactor(8.0f, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(smoothingFactor(8.0f, kNaN), 0.0f);
    EXPECT_NEAR(smoothingFactor(2.0f, 0.5f), 1.0f - std::exp(-1.0f), 1e-6f);

    // One second towards a fixed point at 30, 60 and 144 frames a second lands in one place.
    for (int fps : {30, 60, 144}) {
        Vec3 p(0.0f);
        for (int i = 0; i < fps; ++i) p = moveToward(p, Vec3(10, 0, 0), 3.0f, 1.0f / static_cast<float>(fps));
        EXPECT_NEAR(p.x, 10.0f * (1.0f - std::exp(-3.0f)), 1e-3f) << fps << " fps";
    }
    // And it gets there: the gap only shrinks, never overshoots.
    Quat q(1, 0, 0, 0);
    const Quat wanted = lookRotation(170.0f);
    float gap = 180.0f;
    for (int i = 0; i < 600; ++i) {
        q = turnToward(q, wanted, 8.0f, 1.0f / 60);
        const float now = glm::degrees(glm::angle(glm::normalize(glm::inverse(wanted) * q)));
        ASSERT_LE(now, gap + 1e-3f) << "frame " << i;
        gap = now;
    }
    EXPECT_LT(gap, 0.05f);
}

TEST(FreeLookMath, TurningTakesTheShortWayRound) {
    // From 170 to -170 is 20 degrees to the right, not 340 to the left.
    const Quat from = lookRotation(170.0f);
    const Quat halfway = turnToward(from, lookRotation(-170.0f), 1.0f, std::log(2.0f));
    EXPECT_NEAR(wrapDegrees(lookAngleOf(halfway)), 180.0f, 0.01f);
    // A wanted rotation given with the other sign is the same rotation.
    const Quat flipped = -lookRotation(-170.0f);
    EXPECT_NEAR(std::abs(wrapDegrees(lookAngleOf(turnToward(from, flipped, 1.0f, std::log(2.0f))))), 180.0f, 0.01f);
}

TEST(FreeLookMath, AnglesWrapLimitAndReadBackFromRotations) {
    struct Wrap {
        float in, out;
    };
    for (const Wrap& w : {Wrap{0, 0}, {190, -170}, {-190, 170}, {180, 180}, {-180, 180}, {725, 5}, {kNaN, 0}})
        EXPECT_FLOAT_EQ(wrapDegrees(w.in), w.out) << w.in;

    EXPECT_FLOAT_EQ(limitTilt(80, -20, 60), 60);
    EXPECT_FLOAT_EQ(limitTilt(-30, -20, 60), -20);
    EXPECT_FLOAT_EQ(limitTilt(10, 60, -20), 10);  // limits the wrong way round still hold
    EXPECT_FLOAT_EQ(limitTilt(80, 60, -20), 60);
    EXPECT_FLOAT_EQ(limitTilt(5, 7, 7), 7);

    // A rig turned right and a pivot tilted down read back as the angles that made them.
    for (float look : {-150.0f, -18.0f, 0.0f, 12.0f, 95.0f}) EXPECT_NEAR(lookAngleOf(lookRotation(look)), look, 1e-3f);
    for (float tilt : {-15.0f, 1.2f, 45.0f}) EXPECT_NEAR(tiltAngleOf(tiltRotation(tilt)), tilt, 1e-3f);
    EXPECT_NEAR(lookAngleOf(lookRotation(30.0f) * tiltRotation(40.0f)), 30.0f, 1e-3f);
    // Positive look turns the forward axis towards +X; positive tilt points it down.
    EXPECT_GT((lookRotation(30.0f) * Vec3(0, 0, 1)).x, 0.4f);
    EXPECT_LT((tiltRotation(30.0f) * Vec3(0, 0, 1)).y, -0.4f);
}

TEST(FreeLookMath, FingersComingApartZoomInAndTheDistanceKeepsItsLimits) {
    // Two fingers 100 px apart that each moved 10 px outwards came 20 px apart.
    EXPECT_NEAR(pinchSpread({60, 0}, {10, 0}, {-60, 0}, {-10, 0}), 20.0f, 1e-4f);
    EXPECT_NEAR(pinchSpread({40, 0}, {-10, 0}, {-40, 0}, {10, 0}), -20.0f, 1e-4f);
    EXPECT_NEAR(pinchSpread({60, 0}, {5, 5}, {-40, 0}, {5, 5}), 0.0f, 1e-4f);  // moved together: no zoom

    struct Zoom {
        float distance, zoomIn, min, max, out;
    };
    const Zoom cases[] = {
        {8, 2, 3, 20, 6},     {8, -2, 3, 20, 10},  {4, 5, 3, 20, 3},  {19, -5, 3, 20, 20},
        {8, 2, 20, 3, 6},     {8, kNaN, 3, 20, 8}, {kNaN, 1, 3, 20, 3},
        {30, 0, 3, 20, 20},  // a distance set past the limit comes back inside
    };
    for (const Zoom& z : cases)
        EXPECT_FLOAT_EQ(zoomedDistance(z.distance, z.zoomIn, z.min, z.max), z.out) << z.distance << " by " << z.zoomIn;
}

TEST(FreeLookMath, TheLowestTiltKeepsTheCameraOnTheFloorAtAnyDistance) {
    struct Case {
        float pivotHeight, distance, tilt;
    } cases[] = {{3, 6, -30}, {3, 12, -14.4775f}, {0, 10, 0}, {-2, 4, 30}, {5, 2, -90}, {-5, 2, 90}, {1, 0, -90}};
    for (const Case& c : cases) {
        const float t = freelook::lowestTiltAbove(c.pivotHeight, c.distance);
        EXPECT_NEAR(t, c.tilt, 1e-3f) << c.pivotHeight << " m up, " << c.distance << " m back";
        // At that tilt the camera sits right on the floor (when it can reach it).
        if (c.distance > 0 && std::abs(c.pivotHeight) <= c.distance) {
            EXPECT_NEAR(c.pivotHeight + c.distance * std::sin(glm::radians(t)), 0.0f, 1e-4f);
        }
    }
}

}
}
