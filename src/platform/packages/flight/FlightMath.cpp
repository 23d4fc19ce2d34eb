/*
 * Stateless arithmetic for flight: inputs become heading and speed changes, bank and airspeed
 * become turn rate and lift, and rotations convert to and from heading, pitch and bank.
 */
#include "platform/packages/flight/FlightMath.h"

#include <cmath>

namespace trelm::flight {

float turnDegrees(float value, float yawSpeed, float dt) { return value * yawSpeed * dt; }

float throttleSpeed(float speed, float throttle, float acceleration, float dt, float minSpeed, float maxSpeed) {
    // A maxSpeed below minSpeed yields minSpeed rather than an inverted range.
    return glm::clamp(speed + throttle * acceleration * dt, minSpeed, glm::max(minSpeed, maxSpeed));
}

float ease(float current, float target, float rate, float dt) {
    return target + (current - target) * std::exp(-glm::max(rate, 0.0f) * dt);
}

float bankTurnRate(float bank, float airspeed, float g, float minSpeed) {
    // The bank limit keeps tan away from 90 degrees, and the speed floor keeps the divisor above
    // zero.
    const float b = glm::clamp(bank, -80.0f, 80.0f);
    const float v = glm::max(airspeed, glm::max(minSpeed, 0.1f));
    return glm::degrees(g * std::tan(glm::radians(b)) / v);
}

float liftShare(float airspeed, float liftSpeed) {
    if (liftSpeed <= 0.0f) return 1.0f;
    const float r = glm::max(airspeed, 0.0f) / liftSpeed;
    return glm::min(r * r, 1.0f);
}

float wrap180(float degrees) {
    // fmod keeps the sign, so both ends need folding: 190 gives -170 and -180 gives 180.
    float d = std::fmod(degrees, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

// Positive X turns the nose down and positive Z lifts the right wing, so both flip sign here.
Quat attitude(float heading, float pitch, float bank) { return quatFromEuler(Vec3(-pitch, heading, -bank)); }

Vec3 attitudeOf(const Quat& rotation) {
    const Vec3 e = eulerFromQuat(rotation);
    return Vec3(wrap180(e.y), -wrap180(e.x), -wrap180(e.z));
}

}
