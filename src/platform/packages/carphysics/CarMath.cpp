/*
 * Pure functions that turn pedals and speed into drive, brake and steering limits, and work out
 * where a wheel hangs. In a step, pedalsFor comes first, and its drive goes to engineForceN, which
 * scales the pull by engineForceFactor. placedWheel relies on restSagM to allow for the loaded
 * spring.
 */
#include "platform/packages/carphysics/CarMath.h"

#include <algorithm>
#include <cmath>

#include "platform/packages/carphysics/CarTuning.h"

namespace trelm {
namespace {

// The engine pulls fully up to this share of the top speed.
constexpr float kFullPullShare = 0.4f;
constexpr float kGravity = 9.81f;

float clampOr(float v, float lo, float hi) { return std::isfinite(v) ? std::clamp(v, lo, hi) : 0.0f; }

}

float kmhFromMs(float metresPerSecond) { return metresPerSecond * 3.6f; }

float msFromKmh(float kmh) { return kmh / 3.6f; }

// With a top speed of 100, a speed of 70 leaves 0.3 / 0.6, half the force. A negative speed,
// rolling against the drive, gets full force.
float engineForceFactor(float speedKmh, float topSpeedKmh) {
    if (!(topSpeedKmh > 0.0f)) return 0.0f;
    const float share = speedKmh / topSpeedKmh;
    if (share <= kFullPullShare) return 1.0f;
    if (share >= 1.0f) return 0.0f;
    return (1.0f - share) / (1.0f - kFullPullShare);
}

float steerLimitDeg(const CarTuning& t, float speedKmh) {
    const float share = t.topSpeedKmh > 0.0f ? std::clamp(std::abs(speedKmh) / t.topSpeedKmh, 0.0f, 1.0f) : 0.0f;
    const float atTop = std::clamp(t.topSpeedSteerFraction, 0.0f, 1.0f);
    return t.maxSteerDeg * (1.0f - (1.0f - atTop) * share);
}

float approach(float current, float target, float maxStep) {
    if (std::abs(target - current) <= maxStep) return target;
    return current + (target > current ? maxStep : -maxStep);
}

Pedals pedalsFor(float throttle, float brake, float forwardSpeedKmh, float stopSpeedKmh) {
    throttle = clampOr(throttle, -1.0f, 1.0f);
    brake = clampOr(brake, 0.0f, 1.0f);
    // Tested first so that the brake wins over any throttle. Without it, throttle -1 with a stop
    // speed of 1.5 brakes fully at 30 km/h and drives in reverse at 1 km/h.
    if (brake > 0.0f) return {0.0f, brake};
    if (throttle > 0.0f && forwardSpeedKmh < -stopSpeedKmh) return {0.0f, throttle};
    if (throttle < 0.0f && forwardSpeedKmh > stopSpeedKmh) return {0.0f, -throttle};
    return {throttle, 0.0f};
}

float engineForceN(const CarTuning& t, float drive, float forwardSpeedKmh) {
    if (drive > 0.0f) return drive * t.maxEngineForceN * engineForceFactor(forwardSpeedKmh, t.topSpeedKmh);
    if (drive < 0.0f) return drive * t.maxEngineForceN * engineForceFactor(-forwardSpeedKmh, t.reverseTopSpeedKmh);
    return 0.0f;
}

float restSagM(const WheelSettings& w, int wheelCount) {
    if (wheelCount <= 0 || !(w.suspensionStiffness > 0.0f)) return 0.0f;
    // The spring's rate is per kilogram of the car, so the mass drops out.
    const float sag = kGravity / (static_cast<float>(wheelCount) * w.suspensionStiffness);
    // Four wheels of stiffness 25 sag 9.81 / 100, about 0.098 m; a softer spring stops at its
    // travel.
    return std::min(sag, w.suspensionTravel);
}

WheelSettings placedWheel(const CarTuning& t, Vec3 loadedCentre, float radius, int wheelCount, bool steered,
                          bool driven) {
    WheelSettings w = t.wheel;
    w.radius = radius;
    w.steered = steered;
    w.driven = driven;
    // A rest length of 0.35 m and a sag of 0.098 m put the mount 0.252 m above the loaded centre.
    w.connectionPoint = loadedCentre + Vec3(0.0f, w.suspensionRestLength - restSagM(w, wheelCount), 0.0f);
    return w;
}

}
