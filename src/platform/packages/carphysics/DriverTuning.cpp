#include "platform/packages/carphysics/DriverTuning.h"

#include <cmath>

namespace trelm {

float steerToward(Vec3 forward, Vec3 toGoal, float fullLockDegrees) {
    const Vec2 f = Vec2(forward.x, forward.z), g = Vec2(toGoal.x, toGoal.z);
    if (glm::length(f) < 1e-6f || glm::length(g) < 1e-6f) return 0.0f;
    // Positive to the right: the y of forward x goal, with +Z forward and +X right.
    const float cross = f.y * g.x - f.x * g.y;
    const float degrees = std::atan2(cross, glm::dot(f, g)) * 57.2957795f;
    return glm::clamp(degrees / glm::max(fullLockDegrees, 1.0f), -1.0f, 1.0f);
}

}
