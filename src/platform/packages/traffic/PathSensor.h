#pragma once
// What a traffic car sees of the road ahead: rays along the path it is about to drive, so it
// looks round the bend it takes instead of into the buildings on the corner.
#include <cstddef>
#include <limits>
#include <vector>

#include "platform/core/Math.h"

namespace trelm {

class Collider;
class PhysicsWorld;
class Rigidbody;

struct Obstacle {
    float gap = std::numeric_limits<float>::infinity();  // metres along the path to it
    float speed = 0;                                      // its speed along the path, m/s
    Collider* collider = nullptr;
    bool found() const { return collider != nullptr; }
};

// Casts rays along each piece of `path`, nearest piece first, and returns the first solid thing
// hit that is not part of `self` and not a floor (a surface facing up). The first `widePieces`
// pieces get three rays (the middle and `halfWidth` out to either side), the rest the middle one:
// far off, a thing at the edge of the lane can wait to be seen. Triggers are not seen.
Obstacle senseAlong(PhysicsWorld& world, const std::vector<Vec3>& path, float halfWidth, const Rigidbody* self,
                    std::size_t widePieces = 1000);

// Whether no solid thing but `self` touches a sphere of `radius` around any of `points`.
bool clearAround(PhysicsWorld& world, const std::vector<Vec3>& points, float radius, const Rigidbody* self);

}
