#include "platform/packages/weapons/WeaponMath.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

namespace trelm::weapons {
namespace {

// Any unit vector at right angles to the unit vector `d`.
Vec3 perpendicular(Vec3 d) {
    const Vec3 helper = glm::abs(d.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
    return glm::normalize(glm::cross(d, helper));
}

}

float angleBetween(Vec3 a, Vec3 b) {
    const float la = glm::length(a), lb = glm::length(b);
    if (la < 1e-9f || lb < 1e-9f) return 0.0f;
    return glm::degrees(std::acos(glm::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f)));
}

bool inCone(Vec3 origin, Vec3 forward, Vec3 point, float halfAngle, float range) {
    const Vec3 to = point - origin;
    const float d = glm::length(to);
    if (d > range) return false;
    // The point on the origin itself is dead ahead.
    return d < 1e-6f || angleBetween(forward, to) <= halfAngle;
}

int nearestInCone(Vec3 origin, Vec3 forward, float halfAngle, float range, std::span<const Vec3> points) {
    int best = -1;
    float bestDistance = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!inCone(origin, forward, points[i], halfAngle, range)) continue;
        const float d = glm::length(points[i] - origin);
        if (best < 0 || d < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = d;
        }
    }
    return best;
}

Vec3 turnToward(Vec3 from, Vec3 to, float maxDegrees) {
    const Vec3 a = glm::normalize(from);
    if (glm::length(to) < 1e-9f) return a;
    const Vec3 b = glm::normalize(to);
    const float angle = angleBetween(a, b);
    if (angle <= maxDegrees) return b;
    if (maxDegrees <= 0.0f) return a;
    Vec3 axis = glm::cross(a, b);
    // Straight behind: any way round will do.
    axis = glm::length(axis) < 1e-6f ? perpendicular(a) : glm::normalize(axis);
    return glm::normalize(glm::angleAxis(glm::radians(maxDegrees), axis) * a);
}

Vec3 spreadDirection(Vec3 aim, float spreadDegrees, float u, float v) {
    const Vec3 d = glm::normalize(aim);
    if (spreadDegrees <= 0.0f) return d;
    // Even over the cone's disc: the square root keeps shots from bunching at the centre.
    const float off = glm::radians(spreadDegrees) * std::sqrt(glm::clamp(u, 0.0f, 1.0f));
    const float around = glm::two_pi<float>() * v;
    const Vec3 side = perpendicular(d);
    const Vec3 axis = glm::angleAxis(around, d) * side;
    return glm::normalize(glm::angleAxis(off, axis) * d);
}

Vec3 leadPoint(Vec3 shooter, Vec3 target, Vec3 velocity, float speed) {
    // |r + v t| = s t, solved for the first t > 0.
    const Vec3 r = target - shooter;
    const float a = glm::dot(velocity, velocity) - speed * speed;
    const float b = 2.0f * glm::dot(r, velocity);
    const float c = glm::dot(r, r);
    float t = -1.0f;
    if (std::abs(a) < 1e-6f) {
        if (std::abs(b) > 1e-6f) t = -c / b;
    } else {
        const float disc = b * b - 4.0f * a * c;
        if (disc >= 0.0f) {
            const float root = std::sqrt(disc);
            const float t1 = (-b - root) / (2.0f * a), t2 = (-b + root) / (2.0f * a);
            t = (t1 > 0.0f && (t2 <= 0.0f || t1 < t2)) ? t1 : t2;
        }
    }
    return t > 0.0f ? target + velocity * t : target;
}

Quat facing(Vec3 direction) {
    if (glm::length(direction) < 1e-9f) return Quat(1, 0, 0, 0);
    const Vec3 d = glm::normalize(direction);
    // Straight up or down there is no horizon to keep; any up will do.
    const Vec3 up = glm::abs(d.y) > 0.999f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    return glm::quatLookAtLH(d, up);
}

float headingTo(Vec3 from, Vec3 to) {
    const Vec3 d = to - from;
    return glm::degrees(std::atan2(d.x, d.z));
}

float pitchTo(Vec3 from, Vec3 to) {
    const Vec3 d = to - from;
    return glm::degrees(std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)));
}

Vec3 orbitPoint(Vec3 centre, float radius, float height, Vec3 position, float leadDegrees) {
    const Vec3 off = position - centre;
    // Angle measured like a heading, so adding to it runs clockwise seen from above.
    const float at = glm::length(Vec3(off.x, 0, off.z)) < 1e-4f ? 0.0f : std::atan2(off.x, off.z);
    const float ahead = at + glm::radians(leadDegrees);
    return Vec3(centre.x + radius * std::sin(ahead), centre.y + height, centre.z + radius * std::cos(ahead));
}

}
