/*
 * Declares a thin query front that owns nothing: the space and registry are held by reference and
 * must outlive it.
 */
#pragma once
// Ray and sphere queries against the Bullet world (internal to physics).
#include <optional>
#include <vector>

#include "platform/physics/RaycastHit.h"

namespace trelm {

class BulletSpace;
class Collider;
class PhysicsRegistry;

class PhysicsQueries {
public:
    PhysicsQueries(BulletSpace& space, const PhysicsRegistry& registry) : space_(space), registry_(registry) {}

    // Empty for a miss, and also for a zero direction or a distance not above zero.
    std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance, bool triggers) const;
    std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance, bool triggers) const;
    // Lists a collider once, in sequence order.
    std::vector<Collider*> overlapSphere(Vec3 centre, float radius, bool triggers, bool bodiesOnly = false) const;

private:
    BulletSpace& space_;
    const PhysicsRegistry& registry_;
};

}
