#pragma once
// How hard an enemy driver chases: the numbers the game gives it (its enemy table, by level).

#include "platform/core/Math.h"

namespace trelm {

struct DriverTuning {
    float chaseKmh = 0;    // speed it holds while chasing (it lifts off above it)
    float patrolKmh = 0;   // speed along its patrol route
    float chaseRange = 0;  // metres within which it leaves its route for the player
};

// Steering, -1 (left) .. 1 (right), toward `toGoal` for a car facing `forward` (both flat):
// full lock from `fullLockDegrees` off.
float steerToward(Vec3 forward, Vec3 toGoal, float fullLockDegrees);

}
