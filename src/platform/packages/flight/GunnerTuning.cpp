#include "platform/packages/flight/GunnerTuning.h"

namespace trelm {
namespace {

// Level 1's car shoots every 2.5 s and wide, its robot every 3 s; by level 20 both shoot about
// twice a second and seldom miss. Cars are fast and close, robots slow and far.
constexpr GunnerTuning kCar[] = {
    {1, 2.5f, 5.0f, 60.0f, 60.0f},
    {6, 1.8f, 3.5f, 70.0f, 80.0f},
    {11, 1.2f, 2.5f, 80.0f, 100.0f},
    {16, 0.7f, 1.5f, 90.0f, 130.0f},
    {20, 0.5f, 1.0f, 100.0f, 160.0f},
};
constexpr GunnerTuning kRobot[] = {
    {1, 3.0f, 4.0f, 90.0f, 45.0f},
    {6, 2.2f, 3.0f, 100.0f, 60.0f},
    {11, 1.5f, 2.0f, 110.0f, 80.0f},
    {16, 0.9f, 1.5f, 120.0f, 100.0f},
    {20, 0.6f, 1.0f, 130.0f, 120.0f},
};

}

std::span<const GunnerTuning> gunnerTuningSteps(GunnerKind kind) {
    if (kind == GunnerKind::Robot) return kRobot;
    return kCar;
}

const GunnerTuning& gunnerTuningFor(GunnerKind kind, int level) {
    const std::span<const GunnerTuning> steps = gunnerTuningSteps(kind);
    const GunnerTuning* found = &steps.front();
    for (const GunnerTuning& s : steps)
        if (level >= s.fromLevel) found = &s;
    return *found;
}

}
