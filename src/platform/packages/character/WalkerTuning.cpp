#include "platform/packages/character/WalkerTuning.h"

namespace trelm {
namespace {

// Early robots notice the player late and stand far off; later ones come from farther, run, and
// press closer.
constexpr WalkerTuning kSteps[] = {
    {1, 90.0f, 40.0f, 18.0f, false},
    {11, 120.0f, 32.0f, 14.0f, false},
    {16, 150.0f, 26.0f, 12.0f, true},
};

}

std::span<const WalkerTuning> walkerTuningSteps() { return kSteps; }

const WalkerTuning& walkerTuningFor(int level) {
    const WalkerTuning* found = &kSteps[0];
    for (const WalkerTuning& s : kSteps)
        if (level >= s.fromLevel) found = &s;
    return *found;
}

}
