#include "platform/packages/weapons/GunnerTuning.h"

namespace trelm {
namespace {

// Level 1's car shoots every 2.5 s and wide, its robot every 3 s; by level 20 both shoot a
// little faster than once a second and tighter. Cars are fast and close, robots slow and far.
// Level 20 sends a dozen of them at once, so each stays slower than one alone could be: at two
// shots a second each they wrecked a standing 2,000-point bus in about 13 s; at these rates it
// takes about 30 s, and a bus that keeps moving and firing still has half its health after 40.
constexpr GunnerTuning kCar[] = {
    {1, 2.5f, 5.0f, 60.0f, 60.0f},
    {6, 2.2f, 4.2f, 70.0f, 80.0f},
    {11, 1.8f, 3.5f, 80.0f, 100.0f},
    {16, 1.5f, 2.8f, 90.0f, 120.0f},
    {20, 1.3f, 2.4f, 100.0f, 140.0f},
};
constexpr GunnerTuning kRobot[] = {
    {1, 3.0f, 4.0f, 90.0f, 45.0f},
    {6, 2.7f, 3.6f, 100.0f, 60.0f},
    {11, 2.3f, 3.2f, 110.0f, 80.0f},
    {16, 1.9f, 2.8f, 120.0f, 100.0f},
    {20, 1.6f, 2.4f, 130.0f, 120.0f},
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
