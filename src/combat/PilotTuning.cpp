#include "combat/PilotTuning.h"

namespace trelm {
namespace {

// Level 1 turns slowly, shoots every three seconds and wide, and flies slower than the flying bus
// can, so a new player gets away from it. Level 20 turns hard, shoots twice a second and rarely
// misses.
constexpr PilotTuning kSteps[] = {
    {1, 22.0f, 3.0f, 6.0f, 20.0f},
    {5, 30.0f, 2.2f, 4.5f, 24.0f},
    {10, 40.0f, 1.5f, 3.0f, 28.0f},
    {15, 52.0f, 0.9f, 2.0f, 32.0f},
    {20, 65.0f, 0.5f, 1.0f, 36.0f},
};

}

std::span<const PilotTuning> pilotTuningSteps() { return kSteps; }

const PilotTuning& pilotTuningFor(int level) {
    const PilotTuning* found = &kSteps[0];
    for (const PilotTuning& s : kSteps)
        if (level >= s.fromLevel) found = &s;
    return *found;
}

}
