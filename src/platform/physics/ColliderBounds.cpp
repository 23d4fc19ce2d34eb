#include "platform/physics/ColliderBounds.h"

namespace trelm {

Bounds ColliderBounds::ofLocalBox(const Transform& t, Vec3 center, Vec3 half) {
    // Corners through the full matrix: exact for any rotation and scale.
    const glm::mat4 m = t.localToWorld();
    const Vec3 c = Vec3(m * glm::vec4(center, 1.0f));
    Vec3 extent(0.0f);
    for (int axis = 0; axis < 3; ++axis) extent += glm::abs(Vec3(m[axis]) * half[axis]);
    return {c, extent};
}

}
