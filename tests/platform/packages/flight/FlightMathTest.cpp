/*
 * Checks the flight formulas by themselves, with plain numbers and no world. Angles are in
 * degrees, and headings grow from +Z towards +X. Besides single values, the tests hold the
 * properties that steady flight relies on: results that do not depend on the step length, ranges
 * that are kept, and an attitude that survives conversion both ways.
 */
#include "platform/packages/flight/FlightMath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace trelm::flight {
namespace {

TEST(FlightMathTest, TurnAndThrottleScaleWithValueAndTime) {
    EXPECT_FLOAT_EQ(turnDegrees(1, 45, 0.5f), 22.5f);
    EXPECT_FLOAT_EQ(turnDegrees(-0.5f, 45, 1), -22.5f);
    EXPECT_FLOAT_EQ(turnDegrees(0.3f, 45, 0.02f) + turnDegrees(0.3f, 45, 0.02f), turnDegrees(0.6f, 45, 0.02f));

    // 20 + 1 * 8 * 0.5 = 24; the last two arguments are the range.
    EXPECT_FLOAT_EQ(throttleSpeed(20, 1, 8, 0.5f, 12, 40), 24);
    EXPECT_FLOAT_EQ(throttleSpeed(20, -1, 8, 0.5f, 12, 40), 16);
    EXPECT_FLOAT_EQ(throttleSpeed(39, 1, 8, 1, 12, 40), 40) << "top of the range";
    EXPECT_FLOAT_EQ(throttleSpeed(13, -1, 8, 1, 12, 40), 12) << "bottom of the range";
    EXPECT_FLOAT_EQ(throttleSpeed(5, 0, 8, 1, 12, 40), 12) << "a speed below the range is brought into it";
}

TEST(FlightMathTest, EaseIsTheSameInOneStepOrMany) {
    // Moving by rate * time each step would fail here: it gives 0.8 in one step but 0.784 in two.
    const float one = ease(0, 10, 2, 0.04f);
    const float two = ease(ease(0, 10, 2, 0.02f), 10, 2, 0.02f);
    EXPECT_NEAR(one, two, 1e-5f);
    EXPECT_GT(one, 0.0f);
    EXPECT_LT(one, 10.0f);
    EXPECT_NEAR(ease(0, 10, 2, 100), 10.0f, 1e-5f) << "gets there, never past";
    EXPECT_FLOAT_EQ(ease(3, 10, 0, 1), 3) << "rate 0 holds";
}

TEST(FlightMathTest, BankedTurnsAndLift) {
    EXPECT_FLOAT_EQ(bankTurnRate(0, 20, 9.81f, 12), 0);
    const float right = bankTurnRate(30, 20, 9.81f, 12);
    // At 30 degrees and 20 m/s this is about 16.2 degrees a second.
    EXPECT_NEAR(right, glm::degrees(9.81f * std::tan(glm::radians(30.0f)) / 20.0f), 1e-4f);
    EXPECT_FLOAT_EQ(bankTurnRate(-30, 20, 9.81f, 12), -right) << "bank left turns left";
    EXPECT_GT(right, bankTurnRate(30, 40, 9.81f, 12)) << "faster is wider";
    // Speeds under the last argument count as that speed, which keeps the division from growing
    // without limit.
    EXPECT_FLOAT_EQ(bankTurnRate(30, 2, 9.81f, 12), bankTurnRate(30, 12, 9.81f, 12)) << "no spin at a standstill";

    EXPECT_FLOAT_EQ(liftShare(0, 12), 0);
    // Lift grows with the square of speed: half the speed carries a quarter of the weight.
    EXPECT_FLOAT_EQ(liftShare(6, 12), 0.25f);
    EXPECT_FLOAT_EQ(liftShare(12, 12), 1);
    EXPECT_FLOAT_EQ(liftShare(30, 12), 1) << "never more than the weight";
}

TEST(FlightMathTest, AttitudeSignsAndRoundTrip) {
    const auto nose = [](const Quat& q) { return q * Vec3(0, 0, 1); };
    const auto rightWing = [](const Quat& q) { return q * Vec3(1, 0, 0); };
    EXPECT_NEAR(nose(attitude(90, 0, 0)).x, 1.0f, 1e-5f) << "heading 90 is +X";
    EXPECT_GT(nose(attitude(0, 20, 0)).y, 0.3f) << "positive pitch raises the nose";
    EXPECT_LT(rightWing(attitude(0, 0, 30)).y, -0.4f) << "positive bank drops the right wing";

    for (Vec3 a : {Vec3(0, 0, 0), Vec3(135, 20, -35), Vec3(-60, -15, 40), Vec3(179, 5, 10)}) {
        // The parts come back as heading, pitch and bank in x, y and z.
        const Vec3 back = attitudeOf(attitude(a.x, a.y, a.z));
        EXPECT_NEAR(back.x, a.x, 1e-3f);
        EXPECT_NEAR(back.y, a.y, 1e-3f);
        EXPECT_NEAR(back.z, a.z, 1e-3f);
    }
    EXPECT_FLOAT_EQ(wrap180(270), -90);
    // The range leaves out -180 and includes 180, so each direction has one value.
    EXPECT_FLOAT_EQ(wrap180(-180), 180);
    EXPECT_FLOAT_EQ(wrap180(540), 180);
}

}
}
