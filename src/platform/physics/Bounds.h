#pragma once
// An axis-aligned box in world space, as colliders report their extent.
#include "platform/core/Math.h"

namespace trelm {

struct Bounds {
    Vec3 center{0.0f};
    Vec3 extents{0.0f};  // half the size on each axis

    // The box spanning two corners.
    static Bounds fromMinMax(Vec3 lo, Vec3 hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
    // The smallest corner.
    Vec3 min() const { return center - extents; }
    // The largest corner.
    Vec3 max() const { return center + extents; }
    // Full size on each axis.
    Vec3 size() const { return extents * 2.0f; }
    // Whether the point lies inside or on the surface.
    bool contains(Vec3 p) const {
        const Vec3 d = glm::abs(p - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
    // Whether the two boxes overlap or touch.
    bool intersects(const Bounds& o) const {
        const Vec3 d = glm::abs(o.center - center);
        const Vec3 r = extents + o.extents;
        return d.x <= r.x && d.y <= r.y && d.z <= r.z;
    }
    // Grows the box to include the point.
    void encapsulate(Vec3 p) { *this = fromMinMax(glm::min(min(), p), glm::max(max(), p)); }
};

}
