#pragma once
// The geometry of aiming, seeking and steering, free of any engine. Angles are degrees;
// directions need not be unit length unless a function says so.
#include <span>

#include "platform/core/Math.h"

namespace trelm::weapons {

// Angle between two directions, 0..180 (0 when either is zero).
float angleBetween(Vec3 a, Vec3 b);
// Whether `point` lies no farther than `range` from `origin` and within `halfAngle` of `forward`.
bool inCone(Vec3 origin, Vec3 forward, Vec3 point, float halfAngle, float range);
// Index of the nearest of `points` inside that cone, or -1 when none is; equal distances go to
// the earlier point.
int nearestInCone(Vec3 origin, Vec3 forward, float halfAngle, float range, std::span<const Vec3> points);
// Unit direction `from` turned toward `to` by at most `maxDegrees`.
Vec3 turnToward(Vec3 from, Vec3 to, float maxDegrees);
// A unit direction within `spreadDegrees` of `aim`, spread evenly over the cone's disc by the two
// uniform numbers u and v in 0..1.
Vec3 spreadDirection(Vec3 aim, float spreadDegrees, float u, float v);
// Where to aim from `shooter` so a shot at `speed` meets a target at `target` moving at
// `velocity` in a straight line; the target itself when it cannot be caught.
Vec3 leadPoint(Vec3 shooter, Vec3 target, Vec3 velocity, float speed);

// The rotation whose forward (+Z) points along `direction`, world up kept up where it can be.
Quat facing(Vec3 direction);

// Heading (0 along +Z, positive to the right) from `from` toward `to`, on the ground plane.
float headingTo(Vec3 from, Vec3 to);
// Pitch (positive up) from `from` toward `to`.
float pitchTo(Vec3 from, Vec3 to);
// A point to steer for that keeps a circle of `radius` around `centre`, at the centre's height
// plus `height`, flown clockwise seen from above: the circle's point `leadDegrees` on from where
// `position` stands.
Vec3 orbitPoint(Vec3 centre, float radius, float height, Vec3 position, float leadDegrees);

}
