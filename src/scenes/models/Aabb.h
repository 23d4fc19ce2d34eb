#pragma once
// Axis-aligned bounding box; starts empty and grows to cover points.
#include <algorithm>
#include <limits>

#include <glm/mat4x4.hpp>

#include "platform/core/Math.h"

namespace trelm {

struct Aabb {
    Vec3 min{std::numeric_limits<float>::max()};
    Vec3 max{std::numeric_limits<float>::lowest()};

    // Whether nothing has been added yet.
    bool empty() const { return min.x > max.x; }
    // Grows the box to cover `p`.
    void expand(Vec3 p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    // Grows the box to cover `other`.
    void expand(const Aabb& other) {
        if (other.empty()) return;
        expand(other.min);
        expand(other.max);
    }
    // Returns the extent along each axis (zero when empty).
    Vec3 size() const { return empty() ? Vec3(0.0f) : max - min; }
    // Returns the middle point.
    Vec3 center() const { return (min + max) * 0.5f; }
    // Returns the box around this box's eight corners after `m`.
    Aabb transformed(const glm::mat4& m) const {
        Aabb out;
        if (empty()) return out;
        for (int i = 0; i < 8; ++i) {
            const Vec3 corner((i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z);
            out.expand(Vec3(m * glm::vec4(corner, 1.0f)));
        }
        return out;
    }
    // Whether the two boxes' ground footprints (x, z) overlap by more than `slack` metres.
    bool overlapsXZ(const Aabb& o, float slack = 0.0f) const {
        return std::min(max.x, o.max.x) - std::max(min.x, o.min.x) > slack &&
               std::min(max.z, o.max.z) - std::max(min.z, o.min.z) > slack;
    }
};

}
