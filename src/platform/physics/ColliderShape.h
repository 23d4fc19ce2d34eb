#pragma once
// What a collider describes, free of the physics library: the world turns it into a Bullet shape.
#include "platform/core/Math.h"

namespace trelm {

struct MeshData;

enum class ShapeKind { Box, Sphere, Capsule, Mesh };

struct ColliderShape {
    ShapeKind kind = ShapeKind::Box;
    Vec3 center{0.0f};      // box, sphere, capsule: in the collider object's local space
    Vec3 size{1.0f};        // box
    float radius = 0.5f;    // sphere, capsule
    float height = 2.0f;    // capsule, caps included
    int axis = 1;           // capsule: 0 = X, 1 = Y, 2 = Z
    const MeshData* mesh = nullptr;
    bool convex = false;    // mesh: use its hull
};

}
