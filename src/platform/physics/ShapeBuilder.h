#pragma once
// Turns a collider's description and world scale into a Bullet shape (internal to physics).
#include <memory>

#include "platform/physics/BulletMath.h"
#include "platform/physics/ColliderShape.h"

namespace trelm {

struct BuiltShape {
    std::unique_ptr<btTriangleMesh> mesh;  // triangle storage; declared first so it outlives the shape
    std::unique_ptr<btCollisionShape> shape;
    btVector3 offset{0, 0, 0};  // shape centre in the collider object's frame, world units
    float volume = 0.0f;
};

class ShapeBuilder {
public:
    // The shape at `scale`; a mesh becomes its convex hull when `solid` (moving bodies) or when
    // marked convex. No shape for an empty mesh.
    static BuiltShape build(const ColliderShape& desc, Vec3 scale, bool solid);
};

}
