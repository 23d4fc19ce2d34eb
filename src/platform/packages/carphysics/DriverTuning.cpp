#include "platform/packages/carphysics/DriverTuning.h"

#include <cmath>

namespace trelm {
namespace {

// Level 1 chases at a bus's cruising speed, so a bus can outrun it; level 20 at a sports car's.
constexpr DriverTuning kSteps[] = {
    {1, 55.0f, 35.0f, 120.0f},
    {6, 70.0f, 40.0f, 150.0f},
    {11, 80.0f, 45.0f, 180.0f},
    {16, 95.0f, 50.0f, 220.0f},
    {20, 110.0f, 55.0f, 260.0f},
};

}

std::span<const DriverTuning> driverTuningSteps() { return kSteps; }

const DriverTuning& driverTuningFor(int level) {
    const DriverTuning* found = &kSteps[0];
    for (const DriverTuning& s : kSteps)
        if (level >= s.fromLevel) found = &s;
    return *found;
}

float steerToward(Vec3 forward, Vec3 toGoal, float fullLockDegrees) {
    const Vec2 f = Vec2(forward.x, forward.z), g = Vec2(toGoal.x, toGoal.z);
    if (glm::length(f) < 1e-6f || glm::length(g) < 1e-6f) return 0.0f;
    // Positive to the right: the y of forward x goal, with +Z forward and +X right.
    const float cross = f.y * g.x - f.x * g.y;
    const float degrees = std::atan2(cross, glm::dot(f, g)) * 57.2957795f;
    return glm::clamp(degrees / glm::max(fullLockDegrees, 1.0f), -1.0f, 1.0f);
}

}
