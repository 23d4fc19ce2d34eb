#include "platform/packages/chasecam/CameraClearance.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace trelm {
namespace {

bool counts(const Collider& c, const ClearanceQuery& q) {
    if (c.gameObject().within(q.ignore)) return false;
    const Rigidbody* body = c.attachedRigidbody();
    if (!body) return true;
    if (body->gameObject().within(q.ignore)) return false;
    return !(q.ignoreMovingBodies && !body->isKinematic());
}

// Two directions across `dir`, for the rays around the middle one.
void across(Vec3 dir, Vec3& a, Vec3& b) {
    // The cross product of near-parallel vectors has almost no length to normalize, so a steep dir
    // is crossed with X instead.
    const Vec3 ref = std::abs(dir.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
    a = glm::normalize(glm::cross(ref, dir));
    b = glm::cross(dir, a);
}

}

float clearDistance(PhysicsWorld& world, const ClearanceQuery& q) {
    const Vec3 span = q.to - q.from;
    const float length = glm::length(span);
    // Written negated so that a NaN length also returns here, before the division.
    if (!(length > 1e-4f)) return 0.0f;
    const Vec3 dir = span / length;
    const float radius = std::max(q.radiusMetres, 0.0f);
    Vec3 a, b;
    across(dir, a, b);
    const Vec3 offsets[] = {Vec3(0.0f), a * radius, -a * radius, b * radius, -b * radius};
    // Each ray reaches a radius past the goal, so a wall just behind it still keeps the ball off.
    float nearest = length + radius;
    for (const Vec3& off : offsets) {
        for (const RaycastHit& hit : world.raycastAll(q.from + off, dir, nearest, QueryTriggers::Ignore)) {
            if (!counts(*hit.collider, q)) continue;
            nearest = std::min(nearest, hit.distance);
            break;  // hits come nearest first
        }
    }
    // With length 5 and radius 0.35, a free path gives 5.35 - 0.35 = 5, and a hit at 5.2 gives
    // 4.85.
    return std::clamp(nearest - radius, 0.0f, length);
}

}
