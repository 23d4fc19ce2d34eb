/*
 * Looks for things in a car's way by two means: senseAlong() walks a path piece by piece with rays
 * and reports the nearest obstacle, and clearAround() tests spheres for room. Both skip the car's
 * own body and triggers, and neither keeps state between calls. A ray looks past surfaces that
 * face up, while a sphere counts the road as well, so its points must sit higher than its radius
 * above the surface.
 */
#include "platform/packages/traffic/PathSensor.h"

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace trelm {
namespace {

constexpr float kFloorNormalY = 0.7f;  // steeper than about 45 degrees is a wall, not the road

}

Obstacle senseAlong(PhysicsWorld& world, const std::vector<Vec3>& path, float halfWidth, const Rigidbody* self,
                    std::size_t widePieces) {
    Obstacle best;
    float travelled = 0;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const Vec3 from = path[i];
        const Vec3 span = path[i + 1] - from;
        const float length = glm::length(span);
        if (length < 1e-4f) continue;
        const Vec3 dir = span / length;
        // Level and square to the piece, then scaled to halfWidth; a vertical piece has no such
        // direction, so its side rays fall on the middle one.
        Vec3 side(dir.z, 0.0f, -dir.x);
        const float across = glm::length(side);
        side = across > 1e-4f ? side * (halfWidth / across) : Vec3(0.0f);
        const Vec3 origins[] = {from, from + side, from - side};
        for (std::size_t r = 0; r < (i < widePieces ? 3u : 1u); ++r) {
            const Vec3 origin = origins[r];
            for (const RaycastHit& hit : world.raycastAll(origin, dir, length, QueryTriggers::Ignore)) {
                if ((self && hit.rigidbody == self) || hit.normal.y > kFloorNormalY) continue;
                if (travelled + hit.distance < best.gap) {
                    best.gap = travelled + hit.distance;
                    best.collider = hit.collider;
                    best.speed = hit.rigidbody ? glm::dot(hit.rigidbody->velocity(), dir) : 0.0f;
                }
                break;  // nearest first: the rest of this ray is behind it
            }
        }
        if (best.found()) return best;
        // Gaps add up along the path: a hit 3 m into the second piece, after a first of 4 m, gives
        // 7.
        travelled += length;
    }
    return best;
}

bool clearAround(PhysicsWorld& world, const std::vector<Vec3>& points, float radius, const Rigidbody* self) {
    for (const Vec3& p : points)
        for (Collider* c : world.overlapSphere(p, radius, QueryTriggers::Ignore))
            if (!self || c->attachedRigidbody() != self) return false;
    return true;
}

}
