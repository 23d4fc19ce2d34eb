#include "platform/packages/chasecam/ChaseMath.h"

#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "platform/packages/chasecam/ChaseTuning.h"

namespace trelm {
namespace {

// A goal that pulls away, swerves and brakes: position at time t.
Vec3 swerving(double t) {
    const float s = static_cast<float>(t);
    return {8.0f * std::sin(1.7f * s), 0.5f * s * s, 20.0f * s - 3.0f * s * s};
}

// Follows `goal` for `seconds` at frames of `dt` (the last one shortened to land on time), the
// way a rig does: the goal's velocity is its change over the frame.
Vec3 follow(const std::function<Vec3(double)>& goal, double seconds, double dt, float smooth) {
    SpringVec3 s;
    settle(s, goal(0));
    Vec3 last = goal(0);
    for (double t = 0; t < seconds - 1e-9;) {
        const double step = std::min(dt, seconds - t);
        t += step;
        const Vec3 g = goal(t);
        stepSpring(s, g, (g - last) / static_cast<float>(step), smooth, static_cast<float>(step));
        last = g;
    }
    return s.value;
}

TEST(Spring, SettlesOnAStillGoalWithoutOvershoot) {
    for (float smooth : {0.05f, 0.2f, 0.6f}) {
        SCOPED_TRACE(smooth);
        SpringFloat s;
        settle(s, 0.0f);
        float highest = 0.0f;
        for (int i = 0; i < 600; ++i) {
            stepSpring(s, 10.0f, 0.0f, smooth, 1.0f / 60.0f);
            highest = std::max(highest, s.value);
        }
        EXPECT_LE(highest, 10.0f + 1e-4f);
        EXPECT_NEAR(s.value, 10.0f, 1e-3f);
        EXPECT_NEAR(s.velocity, 0.0f, 1e-3f);
    }
    // Within about three smoothing times most of the way is done.
    SpringFloat s;
    for (int i = 0; i < 36; ++i) stepSpring(s, 1.0f, 0.0f, 0.2f, 1.0f / 60.0f);
    EXPECT_GT(s.value, 0.95f);
}

TEST(Spring, TrailsASteadyGoalBySmoothSecondsOfItsMotion) {
    const Vec3 v(0, 2, 25);
    const Vec3 end = follow([&](double t) { return v * static_cast<float>(t); }, 4.0, 1.0 / 60.0, 0.15f);
    EXPECT_NEAR(glm::length(v * 4.0f - end), glm::length(v) * 0.15f, 1e-3f);
}

TEST(Spring, LandsInTheSamePlaceAtAnyFrameRate) {
    const Vec3 reference = follow(swerving, 2.0, 1.0 / 600.0, 0.12f);
    for (double fps : {20.0, 30.0, 60.0, 144.0}) {
        SCOPED_TRACE(fps);
        EXPECT_LT(glm::length(follow(swerving, 2.0, 1.0 / fps, 0.12f) - reference), 0.03f);
    }
    // Frames of uneven length (a hitch, then quick ones) end up there too.
    SpringVec3 s;
    settle(s, swerving(0));
    Vec3 last = swerving(0);
    double t = 0;
    for (double step : {0.016, 0.1, 0.004, 0.05, 0.03, 0.2, 0.016}) {
        for (int i = 0; i < 2; ++i) {
            t += step;
            const Vec3 g = swerving(t);
            stepSpring(s, g, (g - last) / static_cast<float>(step), 0.12f, static_cast<float>(step));
            last = g;
        }
    }
    EXPECT_LT(glm::length(s.value - follow(swerving, t, 1.0 / 600.0, 0.12f)), 0.1f);
}

TEST(Spring, NoSmoothingFollowsExactlyAndAStoppedClockHoldsStill) {
    SpringVec3 s;
    stepSpring(s, Vec3(3, 4, 5), Vec3(0.0f), 0.0f, 1.0f / 60.0f);
    EXPECT_EQ(s.value, Vec3(3, 4, 5));
    stepSpring(s, Vec3(9, 9, 9), Vec3(1.0f), 0.2f, 0.0f);
    EXPECT_EQ(s.value, Vec3(3, 4, 5));
}

ChaseSubject at(Vec3 position, float headingDeg, Vec3 velocity = Vec3(0.0f), float bankDeg = 0.0f) {
    return {position, quatFromEuler({0, headingDeg, bankDeg}), velocity};
}

TEST(ChaseGoal, DrivingStaysBehindTheNoseAndLooksAheadOnlyGoingForward) {
    const ChaseTuning t = chasePreset(ChasePreset::DrivingBus);
    // Facing +X: the camera is on the -X side, above the roof.
    const ChaseGoal g = chaseGoal(t, at({10, 0, 0}, 90), 0, 0);
    EXPECT_NEAR(g.position.x, 10 - t.distanceMetres, 1e-4f);
    EXPECT_NEAR(g.position.z, 0, 1e-4f);
    EXPECT_NEAR(g.position.y, t.heightMetres, 1e-4f);
    EXPECT_NEAR(g.look.x, 10, 1e-4f);

    // Driving at 10 m/s it looks 0.4 s ahead; at 40 m/s only as far as the cap.
    EXPECT_NEAR(chaseGoal(t, at({10, 0, 0}, 90, {10, 0, 0}), 0, 0).look.x, 14, 1e-4f);
    EXPECT_NEAR(chaseGoal(t, at({10, 0, 0}, 90, {40, 0, 0}), 0, 0).look.x, 10 + t.lookAheadMaxMetres, 1e-4f);
    // Reversing neither swings the camera round nor pulls its look back at itself.
    const ChaseGoal back = chaseGoal(t, at({10, 0, 0}, 90, {-8, 0, 0}), 0, 0);
    EXPECT_EQ(back.position, g.position);
    EXPECT_EQ(back.look, g.look);
}

TEST(ChaseGoal, FlyingFollowsThePathAndTakesSomeOfTheRoll) {
    const ChaseTuning t = chasePreset(ChasePreset::FlyingBus);
    // Nose along +Z but the path climbs: the camera drops behind and below the path.
    const Vec3 velocity(0, 10, 20);
    const ChaseGoal g = chaseGoal(t, at({0, 50, 0}, 0, velocity), 0, 0);
    const Vec3 path = glm::normalize(velocity);
    EXPECT_NEAR(glm::length(g.position - (Vec3(0, 50, 0) - path * t.distanceMetres + Vec3(0, t.heightMetres, 0))), 0, 1e-4f);
    EXPECT_GT(glm::dot(g.look - g.anchor, path), 0.99f * glm::length(g.look - g.anchor));

    // Banked 60 degrees, the camera leans part of the way.
    const ChaseGoal banked = chaseGoal(t, at({0, 50, 0}, 0, {0, 0, 20}, 60), 0, 0);
    const float lean = glm::degrees(std::acos(glm::dot(banked.up, Vec3(0, 1, 0))));
    EXPECT_GT(lean, 5.0f);
    EXPECT_LT(lean, 30.0f);
    // Hovering with no path to speak of, it sits behind the nose.
    EXPECT_NEAR(chaseGoal(t, at({0, 50, 0}, 90, {0.5f, 0, 0}), 0, 0).position.x, -t.distanceMetres, 1e-3f);
}

TEST(ChaseGoal, OverTheShoulderTurnsWithTheOrbit) {
    const ChaseTuning t = chasePreset(ChasePreset::Robot);
    const ChaseSubject robot = at({0, 0, 0}, 0);
    struct Case {
        float yaw, pitch;
        Vec3 behind;  // the side the camera sits on, seen from above
    } cases[] = {{0, 0, {0, 0, -1}}, {90, 0, {-1, 0, 0}}, {180, 0, {0, 0, 1}}, {-90, 0, {1, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yaw);
        const ChaseGoal g = chaseGoal(t, robot, c.yaw, c.pitch);
        const Vec3 off = g.position - g.anchor;
        EXPECT_GT(glm::dot(glm::normalize(Vec3(off.x, 0, off.z)), c.behind), 0.9f);
        // Off to the right of the line it looks along.
        const Vec3 forward = -c.behind, right(forward.z, 0, -forward.x);
        EXPECT_NEAR(glm::dot(off, right), t.shoulderMetres, 1e-3f);
    }
    // Pitching down lifts the camera and drops the look point.
    const ChaseGoal level = chaseGoal(t, robot, 0, 0), down = chaseGoal(t, robot, 0, 40);
    EXPECT_GT(down.position.y, level.position.y + 3.0f);
    EXPECT_LT(down.look.y, level.look.y - 10.0f);
}

TEST(ChaseGoal, ALookAroundSwingsCameraAndLookPointRoundTheAnchorAtTheSameDistance) {
    ChaseGoal g;
    g.anchor = {0, 3, 0};
    g.position = {0, 6, -14};
    g.look = {0, 3, 8};
    struct Case {
        float yaw, pitch;
        Vec3 side;  // where the camera ends up, from the anchor, seen from above
    } cases[] = {{0, 0, {0, 0, -1}}, {90, 0, {-1, 0, 0}}, {-90, 0, {1, 0, 0}}, {180, 0, {0, 0, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yaw);
        const ChaseGoal out = lookAround(g, c.yaw, c.pitch);
        const Vec3 off = out.position - out.anchor;
        EXPECT_NEAR(glm::length(off), glm::length(g.position - g.anchor), 1e-3f);
        EXPECT_GT(glm::dot(glm::normalize(Vec3(off.x, 0, off.z)), c.side), 0.99f);
        EXPECT_NEAR(off.y, 3.0f, 1e-3f) << "a turn alone keeps the height";
        // The look point swings with it, so the camera still looks over the anchor.
        const Vec3 ahead = out.look - out.anchor;
        EXPECT_LT(glm::dot(glm::normalize(Vec3(ahead.x, 0, ahead.z)), glm::normalize(Vec3(off.x, 0, off.z))), -0.99f);
    }
    // Looking down lifts the camera and drops the look point; up does the opposite.
    EXPECT_GT(lookAround(g, 0, 20).position.y, g.position.y + 3.0f);
    EXPECT_LT(lookAround(g, 0, 20).look.y, g.look.y - 1.0f);
    EXPECT_LT(lookAround(g, 0, -10).position.y, g.position.y - 1.0f);
}

}
}
