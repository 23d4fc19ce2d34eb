#pragma once
// Vector, rotation and colour types shared by every layer.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace trelm {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Quat = glm::quat;

// Red, green, blue, alpha; each nominally 0..1.
struct Color {
    float r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Color&, const Color&) = default;
};

// Distance on the ground plane, height left out.
inline float flatDistance(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

// Rotation from Euler angles in degrees, applied Z, then X, then Y (yaw last).
Quat quatFromEuler(Vec3 degrees);
// Euler angles in degrees (each in [0, 360)) of a rotation; inverse of quatFromEuler.
Vec3 eulerFromQuat(const Quat& q);

}
