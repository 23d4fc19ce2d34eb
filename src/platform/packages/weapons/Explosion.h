#pragma once
// The blast of an explosive projectile, through the physics world's sphere query.
#include "platform/core/Math.h"

namespace trelm {

class Projectile;

// Every blast lifts what it pushes, as if set off a little below its centre.
inline constexpr float kBlastUpwardsModifier = 3.0f;

// Runs `projectile`'s blast at `centre`: each solid collider within its explosion radius, in the
// order the physics world lists them, is reported to the game's hooks, then, when the collider's
// object has a Rigidbody, pushed by the projectile's explosion force away from the centre.
void explode(Projectile& projectile, Vec3 centre);

}
