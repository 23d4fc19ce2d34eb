#pragma once
// Bounds arithmetic shared by the collider types.
#include "platform/core/Transform.h"
#include "platform/physics/Bounds.h"

namespace trelm {

class ColliderBounds {
public:
    // World box around a local box (centre, half size) placed by the transform.
    static Bounds ofLocalBox(const Transform& t, Vec3 center, Vec3 half);
    // Largest absolute component.
    static float maxAbs(Vec3 v) { return glm::max(glm::abs(v.x), glm::max(glm::abs(v.y), glm::abs(v.z))); }
};

}
