#include "platform/packages/traffic/DrivingMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace trelm::traffic {

float followAcceleration(float speed, float desired, float gap, float closing, const FollowTuning& t) {
    const float v = std::max(speed, 0.0f);
    // Never wanting more than it could still shed before the standing gap, were the obstacle to
    // brake as well, keeps it from creeping into that gap once it is slow.
    if (std::isfinite(gap))
        desired = std::min(desired, approachSpeed(std::max(v - closing, 0.0f), gap - t.minGap, t.comfortBrake));
    float road;
    if (desired <= 0.05f) road = v > 0.05f ? -t.comfortBrake : 0.0f;
    else road = std::max(t.maxAccel * (1.0f - std::pow(v / desired, 4.0f)), -t.comfortBrake);
    if (!std::isfinite(gap)) return road;
    // The gap the driver wants: standing room, headway, and room to shed the closing speed.
    const float wanted =
        t.minGap + std::max(0.0f, v * t.timeGap + v * closing / (2.0f * std::sqrt(t.maxAccel * t.comfortBrake)));
    const float g = std::max(gap, 0.05f);
    return road - t.maxAccel * (wanted / g) * (wanted / g);
}

float approachSpeed(float target, float distance, float decel) {
    return std::sqrt(std::max(target, 0.0f) * std::max(target, 0.0f) + 2.0f * std::max(decel, 0.0f) * std::max(distance, 0.0f));
}

float cornerSpeed(float curvature, float lateralAccel) {
    if (curvature <= 1e-6f) return std::numeric_limits<float>::infinity();
    return std::sqrt(std::max(lateralAccel, 0.0f) / curvature);
}

float pursuitSteerDeg(Vec2 target, float wheelbase, float maxDeg) {
    const float d2 = glm::dot(target, target);
    if (d2 < 1e-6f) return 0.0f;
    if (target.y <= 0.0f) return target.x >= 0.0f ? maxDeg : -maxDeg;
    // A circle through the rear axle and the target, tangent to the car's heading, has
    // curvature 2x / d²; the front wheels follow it at atan(wheelbase * curvature).
    const float deg = glm::degrees(std::atan(wheelbase * 2.0f * target.x / d2));
    return glm::clamp(deg, -maxDeg, maxDeg);
}

}
