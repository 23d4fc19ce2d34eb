#pragma once
// What a projectile meets in one fixed step. A plain ray along its step would test each body
// where it stood at the start, so a car crossing the path could slip past a shot near its edges by
// as much as it moves in a step; instead each moving body near the path is tested along the shot's
// path relative to that body. Bodies faster than kMaxCrossSpeed across the path are taken as they
// stand.
#include <vector>

#include "platform/core/Math.h"

namespace trelm {

class Collider;
class PhysicsWorld;

inline constexpr float kMaxCrossSpeed = 150.0f;  // m/s

struct SweepHit {
    float fraction;      // how far through the step it is met, 0..1
    Collider* collider;
    Vec3 point;          // where the projectile is when they meet
    Vec3 normal;         // of the surface met, facing the projectile
};

// Everything a point moving by `step` from `from` over `dt` seconds meets, in the order it meets
// them (one hit per collider; triggers left out). With `checkStart`, colliders the point starts
// inside come first, at fraction 0 (a shot fired from inside something).
std::vector<SweepHit> sweepPath(PhysicsWorld& world, Vec3 from, Vec3 step, float dt, bool checkStart);

}
