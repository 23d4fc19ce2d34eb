#include "platform/packages/motorbike/MotorbikeMath.h"

#include <cmath>

namespace trelm::motorbike {
namespace {

constexpr float kStandardGravity = 9.81f;  // what the wheel springs are rated against

float finiteOr0(float v) { return std::isfinite(v) ? v : 0.0f; }

}

float kmhFromMs(float metresPerSecond) { return metresPerSecond * 3.6f; }

float leanDeg(const Quat& rotation) {
    const Quat q = glm::normalize(rotation);
    const Vec3 right = q * Vec3(1, 0, 0);
    const Vec3 up = q * Vec3(0, 1, 0);
    // Pitch turns about the right axis, so it scales both heights alike and leaves the angle.
    return glm::degrees(std::atan2(-right.y, up.y));
}

float balancedLeanDeg(float speedMs, float yawRateDegPerS, float gravity, float maxLeanDeg) {
    if (!(gravity > 0.0f)) return 0.0f;
    const float pull = finiteOr0(speedMs) * glm::radians(finiteOr0(yawRateDegPerS));
    const float limit = glm::max(maxLeanDeg, 0.0f);
    return glm::clamp(glm::degrees(std::atan(pull / gravity)), -limit, limit);
}

float balanceAccel(float leanDeg, float leanRateDegPerS, float wantedDeg, float stiffness, float damping) {
    return stiffness * glm::radians(wantedDeg - leanDeg) - damping * glm::radians(leanRateDegPerS);
}

float steerLimitDeg(float speedMs, float wheelbaseM, float maxSteerDeg, float maxCornerAccel) {
    const float v2 = finiteOr0(speedMs) * finiteOr0(speedMs);
    if (v2 < 1e-6f || !(wheelbaseM > 0.0f)) return maxSteerDeg;
    // A turn of radius r = wheelbase / tan(steer) pulls v² / r sideways.
    return glm::min(maxSteerDeg, glm::degrees(std::atan(wheelbaseM * glm::max(maxCornerAccel, 0.0f) / v2)));
}

float turnRateDeg(float speedMs, float steerDeg, float wheelbaseM) {
    if (!(wheelbaseM > 0.0f)) return 0.0f;
    return glm::degrees(finiteOr0(speedMs) * std::tan(glm::radians(finiteOr0(steerDeg))) / wheelbaseM);
}

float approach(float current, float target, float maxStep) {
    if (current < target) return glm::min(current + maxStep, target);
    return glm::max(current - maxStep, target);
}

Pedals pedalsFor(float throttle, float brake, float forwardSpeedKmh, float stopSpeedKmh) {
    throttle = glm::clamp(finiteOr0(throttle), -1.0f, 1.0f);
    brake = glm::clamp(finiteOr0(brake), 0.0f, 1.0f);
    if (brake > 0.0f) return {0.0f, brake};
    const bool against = (throttle > 0.0f && forwardSpeedKmh < -stopSpeedKmh) ||
                         (throttle < 0.0f && forwardSpeedKmh > stopSpeedKmh);
    if (against) return {0.0f, std::abs(throttle)};
    return {throttle, 0.0f};
}

float engineForceN(float drive, float forwardSpeedKmh, float maxForceN, float topSpeedKmh, float reverseTopSpeedKmh) {
    if (drive == 0.0f) return 0.0f;
    const float top = drive > 0.0f ? topSpeedKmh : reverseTopSpeedKmh;
    if (!(top > 0.0f)) return 0.0f;
    // Speed in the direction driven: rolling the other way pulls fully.
    const float along = drive > 0.0f ? forwardSpeedKmh : -forwardSpeedKmh;
    const float share = glm::clamp((top - along) / (0.5f * top), 0.0f, 1.0f);
    return drive * maxForceN * share;
}

WheelSettings hungWheel(Vec3 loadedCentre, float radius, bool front) {
    WheelSettings w;
    w.radius = radius;
    w.suspensionRestLength = 0.25f;
    w.suspensionTravel = 0.18f;
    w.suspensionStiffness = 45.0f;
    w.dampingCompression = 3.5f;
    w.dampingRelaxation = 4.5f;
    w.frictionSlip = 1.6f;
    // A little under the centre of mass: riding circles, at 0 a bike leans a few degrees past
    // the lean that balances its turn, at 0.2 it falls short of it.
    w.rollInfluence = 0.1f;
    w.steered = front;
    w.driven = !front;
    const float sag = kStandardGravity / (2.0f * w.suspensionStiffness);
    w.connectionPoint = loadedCentre + Vec3(0.0f, w.suspensionRestLength - sag, 0.0f);
    return w;
}

}
