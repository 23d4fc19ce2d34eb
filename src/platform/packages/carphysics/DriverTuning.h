#pragma once
// How hard the enemy drivers chase, by level: the one table to tune them in.
#include <span>

#include "platform/core/Math.h"

namespace trelm {

struct DriverTuning {
    int fromLevel;         // the first level that drives with this step
    float chaseKmh;        // speed it holds while chasing (it lifts off above it)
    float patrolKmh;       // speed along its patrol route
    float chaseRange;      // metres within which it leaves its route for the player
};

// The steps, easiest first.
std::span<const DriverTuning> driverTuningSteps();
// The step a level drives with: the last one it has reached (levels below 1 count as 1).
const DriverTuning& driverTuningFor(int level);

// Steering, -1 (left) .. 1 (right), toward `toGoal` for a car facing `forward` (both flat):
// full lock from `fullLockDegrees` off.
float steerToward(Vec3 forward, Vec3 toGoal, float fullLockDegrees);

}
