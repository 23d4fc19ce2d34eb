#pragma once
// How the enemy robots close in, by level: the one table to tune their walking in (their guns
// are tuned in the weapons kit).
#include <span>

namespace trelm {

struct WalkerTuning {
    int fromLevel;          // the first level that walks with this step
    float sightMetres;      // within this it comes for the player
    float keepMetres;       // it stops this far off to shoot
    float backOffMetres;    // nearer than this it steps back
    bool runs;              // runs while closing in
};

// The steps, easiest first.
std::span<const WalkerTuning> walkerTuningSteps();
// The step a level walks with: the last one it has reached (levels below 1 count as 1).
const WalkerTuning& walkerTuningFor(int level);

}
