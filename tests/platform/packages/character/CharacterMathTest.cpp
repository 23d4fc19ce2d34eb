#include "platform/packages/character/CharacterMath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace trelm::character {
namespace {

struct HitCase {
    const char* name;
    float health, amount, multiplier, max;
    float after;
};

class HealthAfterHitTest : public ::testing::TestWithParam<HitCase> {};

TEST_P(HealthAfterHitTest, ScalesByTheMultiplierAndStaysWithinZeroAndMaximum) {
    const HitCase& c = GetParam();
    EXPECT_FLOAT_EQ(healthAfterHit(c.health, c.amount, c.multiplier, c.max), c.after);
}

INSTANTIATE_TEST_SUITE_P(Cases, HealthAfterHitTest,
                         ::testing::Values(HitCase{"Plain", 100, 30, 1, 100, 70},
                                           HitCase{"Doubled", 100, 30, 2, 100, 40},
                                           HitCase{"Halved", 100, 30, 0.5f, 100, 85},
                                           HitCase{"ExactlyEmpties", 50, 25, 2, 100, 0},
                                           HitCase{"OverkillStopsAtZero", 10, 25, 1, 100, 0},
                                           HitCase{"ImmuneMultiplier", 60, 25, 0, 100, 60},
                                           HitCase{"HealingStopsAtMaximum", 90, -25, 1, 100, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TakesDamageTest, OnlyTheLivingThatAcceptDamage) {
    EXPECT_TRUE(takesDamage(1, true, false));
    EXPECT_FALSE(takesDamage(0, true, false)) << "already at zero";
    EXPECT_FALSE(takesDamage(-5, true, false));
    EXPECT_FALSE(takesDamage(50, false, false)) << "does not accept damage";
    EXPECT_FALSE(takesDamage(50, true, true)) << "dead";
}

struct LockCase {
    bool own, escape, click, gate;
    bool ownAfter, held;
};

TEST(PointerLockRulesTest, EscapeReleasesClickTakesAndTheGameGateDecides) {
    const LockCase cases[] = {
        // own  esc    click  gate   -> own    held
        {false, false, false, true, false, false},
        {true, false, false, true, true, true},
        {true, true, false, true, false, false},   // escape lets go
        {false, false, true, true, true, true},    // a click takes it
        {true, true, true, true, true, true},      // both: the click comes second
        {false, true, false, true, false, false},
        // With the game's gate lowered it is never held, whatever the step wants.
        {true, false, false, false, true, false},
        {false, false, true, false, true, false},
        {true, true, true, false, true, false},
        {true, true, false, false, false, false},
    };
    for (const LockCase& c : cases) {
        const bool own = ownLockAfter(c.own, c.escape, c.click);
        EXPECT_EQ(own, c.ownAfter) << c.own << c.escape << c.click << c.gate;
        EXPECT_EQ(pointerHeld(own, c.gate), c.held) << c.own << c.escape << c.click << c.gate;
    }
}

void expectVec(Vec3 a, Vec3 b, float tol = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST(MoveDirectionTest, StickIsReadFromTheViewFlatOnTheGround) {
    // A view along +Z: forward is +Z, right is +X.
    expectVec(moveDirection({0, 1}, {0, 0, 1}), {0, 0, 1});
    expectVec(moveDirection({1, 0}, {0, 0, 1}), {1, 0, 0});
    // A view along +X (turned right): right is -Z.
    expectVec(moveDirection({1, 0}, {1, 0, 0}), {0, 0, -1});
    // A view looking down at the character still gives a flat, full-length direction.
    const Vec3 tilted = moveDirection({0, 1}, glm::normalize(Vec3(0, -2, 1)));
    expectVec(tilted, {0, 0, 1});
    // Pushed diagonally, it is no faster than straight on; a half push stays half.
    EXPECT_NEAR(glm::length(moveDirection({1, 1}, {0, 0, 1})), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::length(moveDirection({0, 0.5f}, {0, 0, 1})), 0.5f, 1e-5f);
    // Straight down there is no heading: world axes stand in.
    expectVec(moveDirection({0, 1}, {0, -1, 0}), {0, 0, 1});
}

TEST(TurnTowardTest, TurnsTheShortWayAndNoFurtherThanTheStep) {
    EXPECT_FLOAT_EQ(turnToward(0, 90, 30), 30);
    EXPECT_FLOAT_EQ(turnToward(0, 90, 180), 90) << "reaches and stops";
    EXPECT_FLOAT_EQ(turnToward(10, 350, 15), 355) << "down through 0, not up through 180";
    EXPECT_FLOAT_EQ(turnToward(350, 20, 15), 5);
    EXPECT_FLOAT_EQ(turnToward(355, 5, 90), 5);
    EXPECT_FLOAT_EQ(headingOf({1, 0, 0}), 90);
    EXPECT_FLOAT_EQ(headingOf({0, 0, -1}), 180);
    EXPECT_FLOAT_EQ(headingOf({-1, 0, 0}), 270);
}

TEST(GroundMathTest, SlopesSpeedsAndSteps) {
    // On a 30 degree slope rising toward +Z, walking uphill climbs, keeping the flat speed.
    const Vec3 n = glm::normalize(Vec3(0, std::cos(glm::radians(30.0f)), -std::sin(glm::radians(30.0f))));
    const Vec3 up = alongGround({0, 0, 3}, n);
    EXPECT_NEAR(glm::dot(up, n), 0.0f, 1e-5f) << "lies in the slope";
    EXPECT_NEAR(up.z, 3.0f, 1e-5f);
    EXPECT_NEAR(up.y, 3.0f * std::tan(glm::radians(30.0f)), 1e-4f);
    EXPECT_LT(alongGround({0, 0, -3}, n).y, 0.0f) << "downhill descends";
    EXPECT_NEAR(alongGround({2, 0, 0}, n).y, 0.0f, 1e-6f) << "across the slope stays level";

    EXPECT_TRUE(walkable(n, 45));
    EXPECT_FALSE(walkable(n, 25));
    EXPECT_TRUE(walkable({0, 1, 0}, 0));
    EXPECT_NEAR(restingLift(1.0f, {0, 1, 0}), 0.0f, 1e-6f);
    EXPECT_NEAR(restingLift(1.0f, n), 1.0f / std::cos(glm::radians(30.0f)) - 1.0f, 1e-5f);

    EXPECT_NEAR(jumpSpeed(1.2f, 9.81f), std::sqrt(2 * 9.81f * 1.2f), 1e-5f);
    EXPECT_FLOAT_EQ(jumpSpeed(-1, 9.81f), 0);

    expectVec(approach({0, 0, 0}, {4, 0, 0}, 1), {1, 0, 0});
    expectVec(approach({3.5f, 0, 0}, {4, 0, 0}, 1), {4, 0, 0});
    expectVec(approach({0, 0, 3}, {0, 0, 0}, 1), {0, 0, 2});
}

}
}
