#pragma once
// Exact ray entry points for the shapes colliders are mostly made of. Bullet's ray test against a
// convex shape stops within a centimetre of the surface, and on boxes hundreds of metres long
// (a street, a pavement) up to a decimetre off it, which makes anything that stands on a ray
// shake; queries correct its hits with these.
#include "platform/physics/BulletMath.h"

namespace trelm {

// Where the segment from `from` to `to` (world space) first enters `shape` placed at `pose`: the
// fraction along it and the outward surface normal in world space. False for other kinds of
// shape, for a segment starting inside, or one that misses; the caller keeps Bullet's answer.
bool exactRayEntry(const btCollisionShape& shape, const btTransform& pose, const btVector3& from, const btVector3& to,
                   btScalar& fraction, btVector3& normal);

// Whether exactRayEntry answers for this kind of shape (boxes, spheres, capsules), so a false
// from it is a miss rather than "ask Bullet".
bool hasExactRay(const btCollisionShape& shape);

}
