/*
 * Checks the motorbike's free functions on plain numbers, with no engine or physics world. Tables
 * of cases pin signs, limits and degenerate input, and the steering test feeds one function's
 * result into another to prove a property of the pair. Right is positive for lean, steering and
 * yaw rate throughout. The tests share no changing state, so their order does not matter.
 */
#include "platform/packages/motorbike/MotorbikeMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace trelm::motorbike {
namespace {

// Fed in once as a speed and once as a brake; the results expected are ordinary numbers, so a NaN
// must not spread into forces or lean.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(MotorbikeMath, LeanReadsTheRollAloneWhateverTheHeadingAndPitch) {
    struct Case {
        Vec3 euler;  // x pitch (nose down), y heading, z roll (positive leans left)
        float lean;
    };
    // Lean has the opposite sign to the euler roll: a roll of -20 is a lean of 20 to the right.
    // The cases with heading and pitch expect the same figures as the roll alone would give.
    const Case cases[] = {
        {{0, 0, 0}, 0},     {{0, 0, -20}, 20},   {{0, 0, 35}, -35},  {{0, 130, -20}, 20},
        {{15, -60, 30}, -30}, {{-10, 200, -44}, 44}, {{0, 0, -90}, 90},
    };
    for (const Case& c : cases) EXPECT_NEAR(leanDeg(quatFromEuler(c.euler)), c.lean, 1e-3f) << c.euler.z;
}

TEST(MotorbikeMath, ABalancedLeanGrowsWithSpeedAndTurnAndKeepsItsLimit) {
    struct Case {
        const char* what;
        float speedMs, yawRateDeg, gravity, maxLean, lean;
    };
    // 10 m/s at 30 deg/s pulls 5.24 m/s2 sideways; over 9.81 that is 0.534, whose arctangent is
    // about 28.1 degrees, inside the 45 degree limit.
    const float atan1 = glm::degrees(std::atan(10.0f * glm::radians(30.0f) / 9.81f));
    // The limit case would need about 78 degrees (30 m/s at 90 deg/s), so 40 comes back. Zero
    // gravity must give 0 too, not a division by zero.
    const Case cases[] = {
        {"standing", 0, 40, 9.81f, 45, 0},
        {"straight", 20, 0, 9.81f, 45, 0},
        {"10 m/s turning right at 30 deg/s", 10, 30, 9.81f, 45, atan1},
        {"the same turning left", 10, -30, 9.81f, 45, -atan1},
        {"rolling backwards turning right", -10, 30, 9.81f, 45, -atan1},
        {"too fast a turn for the limit", 30, 90, 9.81f, 40, 40},
        {"no gravity, no lean", 10, 30, 0, 45, 0},
        {"not a number", kNaN, 30, 9.81f, 45, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(balancedLeanDeg(c.speedMs, c.yawRateDeg, c.gravity, c.maxLean), c.lean, 1e-3f) << c.what;
}

TEST(MotorbikeMath, TheBalancePullsTowardsTheWantedLeanAndDampsTheSwing) {
    // 10 degrees short at rest: stiffness times the error in radians.
    EXPECT_NEAR(balanceAccel(0, 0, 10, 60, 14), 60 * glm::radians(10.0f), 1e-4f);
    // The first argument is the present lean and the third the wanted one, so 10 degrees too far
    // right gives about -10.5, the mirror of the pull above.
    EXPECT_NEAR(balanceAccel(10, 0, 0, 60, 14), -60 * glm::radians(10.0f), 1e-4f);
    // At the wanted lean but swinging right: pulled back.
    EXPECT_NEAR(balanceAccel(5, 20, 5, 60, 14), -14 * glm::radians(20.0f), 1e-4f);
    EXPECT_FLOAT_EQ(balanceAccel(5, 0, 5, 60, 14), 0);
}

TEST(MotorbikeMath, SteeringNarrowsSoThatNoTurnPullsHarderThanTheCornerLimit) {
    struct Case {
        float speedMs, wheelbase, limit;
    };
    // Sideways pull is v * v * tan(steer) / wheelbase. Set to 6.5 at 10 m/s, tan(steer) is 0.091,
    // about 5.2 degrees. At 3 m/s the same sum gives 45 degrees, so the 28 degree stop holds
    // instead.
    const float at10 = glm::degrees(std::atan(1.4f * 6.5f / 100.0f));
    for (const Case& c : {Case{0, 1.4f, 28}, {3, 1.4f, 28}, {10, 1.4f, at10}, {-10, 1.4f, at10}, {10, 0, 28}})
        EXPECT_NEAR(steerLimitDeg(c.speedMs, c.wheelbase, 28, 6.5f), c.limit, 1e-3f) << c.speedMs << " m/s";
    // At the limit, at any speed, the turn pulls exactly the corner limit sideways.
    for (float v : {8.0f, 15.0f, 30.0f}) {
        // This equality needs speeds where the corner limit is the tighter one, above about 4.1
        // m/s here; slower than that the 28 degree stop keeps the pull below 6.5.
        const float rate = glm::radians(turnRateDeg(v, steerLimitDeg(v, 1.4f, 28, 6.5f), 1.4f));
        EXPECT_NEAR(v * rate, 6.5f, 1e-3f) << v << " m/s";
    }
    EXPECT_NEAR(turnRateDeg(10, -5, 1.4f), -glm::degrees(10 * std::tan(glm::radians(5.0f)) / 1.4f), 1e-3f);
    EXPECT_LT(turnRateDeg(-2, 10, 1.4f), 0);  // backing off with the bars to the right turns it left
    EXPECT_FLOAT_EQ(turnRateDeg(10, 10, 0), 0);

    // A step never overshoots: from 9 towards 10 with a step of 3 it lands on 10, not 12.
    EXPECT_FLOAT_EQ(approach(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(approach(0, -10, 3), -3);
    EXPECT_FLOAT_EQ(approach(9, 10, 3), 10);
}

TEST(MotorbikeMath, PedalsBrakeAgainstTheMotionThenReverseAndTheEngineFadesAtTopSpeed) {
    struct Case {
        const char* what;
        float throttle, brake, speedKmh;
        Pedals out;
    };
    // The 1.5 km/h passed below decides between braking and driving: full reverse at 30 km/h
    // brakes, at 1 km/h it drives backwards. A throttle of 4 clamps to 1 and a NaN brake counts as
    // none.
    const Case cases[] = {
        {"ahead from standing", 1, 0, 0, {1, 0}},
        {"ahead while rolling back brakes", 0.5f, 0, -5, {0, 0.5f}},
        {"back while riding brakes", -1, 0, 30, {0, 1}},
        {"back once nearly stopped reverses", -1, 0, 1, {-1, 0}},
        {"the brake beats the throttle", 1, 0.3f, 20, {0, 0.3f}},
        {"out of range and not numbers", 4, kNaN, 0, {1, 0}},
        {"nothing", 0, 0, 50, {0, 0}},
    };
    for (const Case& c : cases) {
        const Pedals p = pedalsFor(c.throttle, c.brake, c.speedKmh, 1.5f);
        EXPECT_FLOAT_EQ(p.drive, c.out.drive) << c.what;
        EXPECT_FLOAT_EQ(p.brake, c.out.brake) << c.what;
    }

    struct Pull {
        float drive, speedKmh, newtons;
    };
    // Full force holds up to half the top speed, then fades: 90 km/h is midway between 60 and 120,
    // so 1000 N remain. Reverse does the same against 8 km/h, but reverse drive while still
    // rolling forwards is not faded.
    const Pull pulls[] = {
        {1, 0, 2000},   {1, 60, 2000},  {1, 90, 1000}, {1, 120, 0},  {1, 150, 0},
        {0.5f, 0, 1000}, {-1, 0, -2000}, {-1, -6, -1000}, {-1, -8, 0}, {-1, 30, -2000}, {0, 10, 0},
    };
    for (const Pull& p : pulls)
        EXPECT_NEAR(engineForceN(p.drive, p.speedKmh, 2000, 120, 8), p.newtons, 1e-2f) << p.drive << " at " << p.speedKmh;
}

TEST(MotorbikeMath, AHungWheelRestsAtItsCentreUnderHalfTheWeight) {
    // The point where the wheel should rest, not where its spring is attached: hungWheel has to
    // put the connection above it by the rest length less the sag.
    const Vec3 centre(0, -0.33f, 0.7f);
    const WheelSettings front = hungWheel(centre, 0.32f, true);
    const WheelSettings rear = hungWheel(centre * Vec3(1, 1, -1), 0.32f, false);
    EXPECT_TRUE(front.steered && !front.driven);
    EXPECT_TRUE(rear.driven && !rear.steered);
    EXPECT_FLOAT_EQ(front.radius, 0.32f);
    // Each spring holds half the weight: k * sag = g / 2 per kilogram.
    const float sag = front.suspensionRestLength - (front.connectionPoint.y - centre.y);
    EXPECT_NEAR(front.suspensionStiffness * sag, 9.81f / 2, 1e-3f);
    EXPECT_LT(sag, front.suspensionTravel);  // resting within its travel, with room to take bumps
    EXPECT_FLOAT_EQ(front.connectionPoint.z, 0.7f);
    EXPECT_FLOAT_EQ(rear.connectionPoint.z, -0.7f);
}

TEST(MotorbikeMath, SpeedIsKilometresPerHour) {
    EXPECT_FLOAT_EQ(kmhFromMs(10), 36);
    EXPECT_FLOAT_EQ(kmhFromMs(-2.5f), -9);
}

}
}
