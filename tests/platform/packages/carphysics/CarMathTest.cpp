/*
 * Checks the car arithmetic on plain numbers, with no engine or physics world running. Speeds go
 * in as km/h, and pedals, steering limits and forces come out, so a failure here points at a
 * formula rather than at the simulation. Most tests walk a table of cases or set a few tuning
 * fields by hand, which keeps the expected values independent of the presets. The last test reads
 * the real presets and checks mainly how they compare, leaving room to retune them.
 */
#include "platform/packages/carphysics/CarMath.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/packages/carphysics/CarPresets.h"
#include "platform/packages/carphysics/CarTuning.h"

namespace trelm {
namespace {

TEST(CarMathTest, SpeedUnitsConvertBothWays) {
    EXPECT_FLOAT_EQ(kmhFromMs(10.0f), 36.0f);
    EXPECT_FLOAT_EQ(msFromKmh(90.0f), 25.0f);
    // A negative speed must keep its sign through both conversions, since reversing is expressed
    // that way.
    EXPECT_FLOAT_EQ(kmhFromMs(msFromKmh(-17.3f)), -17.3f);
}

TEST(CarMathTest, TheEnginePullsFullyThenFadesToNothingAtTopSpeed) {
    struct Case {
        float speed, top, factor;
    };
    // Pull is full up to 40 % of top speed, then falls in a straight line: at 70 of 100 it is (100
    // - 70) / 60 = 0.5.
    const Case cases[] = {
        {0, 100, 1},       {-30, 100, 1},  // standing, or rolling the other way: full pull
        {40, 100, 1},                      // the end of the flat part
        {70, 100, 0.5f},   {85, 100, 0.25f},
        {100, 100, 0},     {140, 100, 0},  // at and past the top: nothing more
        {10, 0, 0},        {10, -5, 0},    // no top speed, no pull
    };
    for (const Case& c : cases) EXPECT_NEAR(engineForceFactor(c.speed, c.top), c.factor, 1e-5f) << c.speed << " of " << c.top;
}

TEST(CarMathTest, SteeringNarrowsWithSpeedEitherWay) {
    CarTuning t;
    t.maxSteerDeg = 30;
    t.topSpeedKmh = 100;
    t.topSpeedSteerFraction = 0.4f;
    struct Case {
        float speed, limit;
    };
    // The limit shrinks linearly with the size of the speed. At 50 of 100 the fraction is halfway
    // between 1 and 0.4, so 30 * 0.7 = 21 degrees; beyond top speed it stays at 12.
    const Case cases[] = {{0, 30}, {50, 21}, {-50, 21}, {100, 12}, {250, 12}};
    for (const Case& c : cases) EXPECT_NEAR(steerLimitDeg(t, c.speed), c.limit, 1e-4f) << c.speed;
    t.topSpeedSteerFraction = 3.0f;  // more than all of it is all of it
    EXPECT_NEAR(steerLimitDeg(t, 100), 30, 1e-4f);
}

TEST(CarMathTest, ApproachStepsTowardsTheTargetWithoutOvershooting) {
    EXPECT_FLOAT_EQ(approach(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(approach(0, -10, 3), -3);
    // Only 1 is left to go, so a step of 3 lands on the target instead of passing it.
    EXPECT_FLOAT_EQ(approach(9, 10, 3), 10);
    EXPECT_FLOAT_EQ(approach(5, 5, 0), 5);
}

TEST(CarMathTest, PedalsBrakeAgainstTheMotionAndReverseOnceStopped) {
    struct Case {
        const char* what;
        float throttle, brake, speed;
        float drive, braking;
    };
    const Case cases[] = {
        {"ahead from rest", 1, 0, 0, 1, 0},
        {"ahead while rolling ahead", 0.5f, 0, 40, 0.5f, 0},
        {"back while rolling ahead brakes", -1, 0, 40, 0, 1},
        {"half back while rolling ahead brakes half", -0.5f, 0, 40, 0, 0.5f},
        {"back once stopped reverses", -1, 0, 1, -1, 0},
        {"back while reversing keeps reversing", -1, 0, -10, -1, 0},
        {"ahead while reversing brakes", 0.7f, 0, -10, 0, 0.7f},
        {"brake wins over throttle", 1, 0.3f, 20, 0, 0.3f},
        {"no pedal coasts", 0, 0, 30, 0, 0},
        {"out of range is clamped", 4, 0, 0, 1, 0},
        {"brake out of range is clamped", 0, 9, 0, 0, 1},
        {"negative brake is none", 1, -1, 0, 1, 0},
        {"not a number is nothing", std::nanf(""), 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // The last argument is the speed below which the car counts as stopped. The row at speed 1
        // is under 1.5 and so reverses, while the one at 40 brakes.
        const Pedals p = pedalsFor(c.throttle, c.brake, c.speed, 1.5f);
        EXPECT_FLOAT_EQ(p.drive, c.drive) << c.what;
        EXPECT_FLOAT_EQ(p.brake, c.braking) << c.what;
    }
}

TEST(CarMathTest, EngineForceUsesTheTopSpeedOfItsDirection) {
    CarTuning t;
    t.maxEngineForceN = 1000;
    t.topSpeedKmh = 100;
    t.reverseTopSpeedKmh = 20;
    EXPECT_FLOAT_EQ(engineForceN(t, 1, 10), 1000);
    // Half throttle times the 0.5 fade at 70 of 100 leaves a quarter of 1000.
    EXPECT_FLOAT_EQ(engineForceN(t, 0.5f, 70), 250);
    EXPECT_FLOAT_EQ(engineForceN(t, -1, -5), -1000);   // reversing slowly: full pull
    EXPECT_FLOAT_EQ(engineForceN(t, -1, -14), -500);   // 70 % of the reverse top speed
    EXPECT_FLOAT_EQ(engineForceN(t, -1, -20), 0);
    EXPECT_FLOAT_EQ(engineForceN(t, 0, 0), 0);
}

TEST(CarMathTest, APlacedWheelComesToRestWhereTheModelDrewIt) {
    CarTuning t;
    t.wheel.suspensionRestLength = 0.3f;
    t.wheel.suspensionStiffness = 25;
    t.wheel.suspensionTravel = 0.2f;
    const WheelSettings w = placedWheel(t, Vec3(1.0f, 0.5f, 3.0f), 0.5f, 4, true, false);
    // Sag is gravity over stiffness times wheel count, here 25 * 4 = 100, or about 0.098 m. The
    // car's mass does not enter.
    const float sag = 9.81f / 100.0f;
    EXPECT_NEAR(restSagM(w, 4), sag, 1e-6f);
    // Loaded, the spring is rest - sag long, so the connection sits that far above the centre.
    EXPECT_NEAR(w.connectionPoint.y - (w.suspensionRestLength - sag), 0.5f, 1e-6f);
    EXPECT_FLOAT_EQ(w.connectionPoint.x, 1.0f);
    EXPECT_FLOAT_EQ(w.connectionPoint.z, 3.0f);
    EXPECT_TRUE(w.steered);
    EXPECT_FALSE(w.driven);
    EXPECT_FLOAT_EQ(w.radius, 0.5f);
    // A spring too soft to hold the car bottoms out at its travel.
    t.wheel.suspensionStiffness = 1;
    // Unclamped, this would be 9.81 / 4, about 2.45 m.
    EXPECT_FLOAT_EQ(restSagM(t.wheel, 4), 0.2f);
    // Zero wheels must give zero, not a division by zero.
    EXPECT_FLOAT_EQ(restSagM(t.wheel, 0), 0.0f);
}

TEST(CarMathTest, PresetsKeepTheirCharacters) {
    const CarTuning& bus = carPreset(CarPreset::CityBus);
    const CarTuning& enemy = carPreset(CarPreset::EnemyCar);
    const CarTuning& traffic = carPreset(CarPreset::TrafficCar);
    EXPECT_NEAR(bus.massKg, 10000, 1500);
    EXPECT_NEAR(bus.topSpeedKmh, 90, 10);
    // The enemy outruns and outturns the bus; traffic is the calmest of the three.
    EXPECT_GT(enemy.topSpeedKmh, bus.topSpeedKmh);
    // Force per kilogram is compared because the masses differ, and it is what sets acceleration.
    EXPECT_GT(enemy.maxEngineForceN / enemy.massKg, bus.maxEngineForceN / bus.massKg);
    EXPECT_GT(enemy.steerRateDegPerS, bus.steerRateDegPerS);
    EXPECT_LT(traffic.topSpeedKmh, enemy.topSpeedKmh);
    EXPECT_LT(traffic.maxEngineForceN / traffic.massKg, enemy.maxEngineForceN / enemy.massKg);
    for (const CarTuning* t : {&bus, &enemy, &traffic}) {
        // Every spring holds its car up with travel to spare.
        EXPECT_LT(restSagM(t->wheel, 4), t->wheel.suspensionTravel * 0.8f);
        // A sag as long as the spring would leave no length between the connection point and the
        // wheel centre.
        EXPECT_LT(restSagM(t->wheel, 4), t->wheel.suspensionRestLength);
    }
}

}
}
