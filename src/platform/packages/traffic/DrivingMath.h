#pragma once
// How a traffic driver chooses its acceleration and steering, free of any engine. Speeds are
// m/s, accelerations m/s², distances metres; steering degrees, positive to the right.
#include "platform/core/Math.h"

namespace trelm::traffic {

struct FollowTuning {
    float maxAccel = 2.0f;      // pulling away on a free road
    float comfortBrake = 3.0f;  // the braking a driver plans with
    float minGap = 2.5f;        // bumper to bumper when standing in a queue
    float timeGap = 1.2f;       // seconds of headway kept when moving
};

// Acceleration of a driver at `speed` who wants `desired` on a free road, with the nearest
// obstacle `gap` metres ahead of the bumper (infinite when none) coming closer at `closing` m/s
// (its speed subtracted from ours). The road term eases up to `desired` (never above what would
// still stop it short of the obstacle were that to brake too) and slows down gently (at most
// comfortBrake) above it; the obstacle term keeps minGap plus timeGap seconds and brakes as hard
// as it takes. Standing at minGap it stays; nearer than that it brakes.
float followAcceleration(float speed, float desired, float gap, float closing, const FollowTuning& t);

// The fastest speed from which braking at `decel` still comes down to `target` within `distance`.
float approachSpeed(float target, float distance, float decel);

// The fastest speed through a bend of `curvature` (1/m) that keeps the sideways pull within
// `lateralAccel`; unlimited on a straight.
float cornerSpeed(float curvature, float lateralAccel);

// Steering angle that carries the rear axle along a circle through `target`, given in the car's
// frame from the middle of the rear axle (x to the right, y forward), for a car of `wheelbase`
// metres. Full lock toward a target beside or behind the car, at most `maxDeg` either way.
float pursuitSteerDeg(Vec2 target, float wheelbase, float maxDeg);

}
