/*
 * Converts between angles and rotations, eases values towards a goal, and works out zoom and floor
 * limits for the free-look camera. turnToward and moveToward both take their step from
 * smoothingFactor, so turning and following ease by the same law. No state is kept between calls.
 */
#include "platform/packages/freelook/FreeLookMath.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace trelm::freelook {

float smoothingFactor(float sharpnessPerSecond, float dt) {
    // The negated test makes a dt that is not a number close nothing too. For scale, a sharpness
    // of 8 over 1/60 s closes about 12.5% of the gap.
    if (!(dt > 0.0f)) return 0.0f;
    if (!(sharpnessPerSecond > 0.0f)) return 1.0f;
    return 1.0f - std::exp(-sharpnessPerSecond * dt);
}

float wrapDegrees(float degrees) {
    if (!std::isfinite(degrees)) return 0.0f;
    float w = std::fmod(degrees, 360.0f);
    // fmod leaves a value strictly between -360 and 360, so one correction is enough: 190 becomes
    // -170, and -180 becomes 180.
    if (w <= -180.0f) w += 360.0f;
    if (w > 180.0f) w -= 360.0f;
    return w;
}

float limitTilt(float tiltDeg, float minDeg, float maxDeg) {
    if (minDeg > maxDeg) std::swap(minDeg, maxDeg);
    return glm::clamp(tiltDeg, minDeg, maxDeg);
}

float lowestTiltAbove(float pivotHeight, float distance) {
    if (distance <= 0.0f) return -90.0f;
    // The camera sits distance * sin(tilt) above the pivot, so the limit is where that equals
    // -pivotHeight: 2 m up and 8 m away gives about -14.5 degrees. The clamp keeps asin defined
    // when the pivot is higher than the distance, which gives -90.
    return glm::degrees(std::asin(std::clamp(-pivotHeight / distance, -1.0f, 1.0f)));
}

Quat lookRotation(float lookDeg) { return glm::angleAxis(glm::radians(lookDeg), Vec3(0, 1, 0)); }

Quat tiltRotation(float tiltDeg) { return glm::angleAxis(glm::radians(tiltDeg), Vec3(1, 0, 0)); }

float lookAngleOf(const Quat& rotation) {
    const Vec3 f = rotation * Vec3(0, 0, 1);
    if (std::abs(f.x) < 1e-6f && std::abs(f.z) < 1e-6f) return 0.0f;
    return glm::degrees(std::atan2(f.x, f.z));
}

float tiltAngleOf(const Quat& rotation) {
    const Vec3 f = rotation * Vec3(0, 0, 1);
    return glm::degrees(std::atan2(-f.y, std::sqrt(f.x * f.x + f.z * f.z)));
}

Quat turnToward(const Quat& current, const Quat& wanted, float sharpnessPerSecond, float dt) {
    const float t = smoothingFactor(sharpnessPerSecond, dt);
    if (t >= 1.0f) return glm::normalize(wanted);
    // The short way round, whichever sign the two quaternions carry.
    return glm::normalize(glm::slerp(current, glm::dot(current, wanted) < 0.0f ? -wanted : wanted, t));
}

Vec3 moveToward(Vec3 current, Vec3 target, float sharpnessPerSecond, float dt) {
    const float t = smoothingFactor(sharpnessPerSecond, dt);
    return t >= 1.0f ? target : current + (target - current) * t;
}

float pinchSpread(Vec2 a, Vec2 aDelta, Vec2 b, Vec2 bDelta) {
    return glm::length(a - b) - glm::length((a - aDelta) - (b - bDelta));
}

float zoomedDistance(float distance, float zoomInMetres, float minDistance, float maxDistance) {
    if (minDistance > maxDistance) std::swap(minDistance, maxDistance);
    if (!std::isfinite(distance)) return minDistance;
    const float zoomed = std::isfinite(zoomInMetres) ? distance - zoomInMetres : distance;
    return glm::clamp(zoomed, minDistance, maxDistance);
}

}
