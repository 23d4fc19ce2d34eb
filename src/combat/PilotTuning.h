#pragma once
// How hard the enemy pilots fight, by level: the one table to tune them in.
#include <span>

namespace trelm {

struct PilotTuning {
    int fromLevel;               // the first level that flies with this step
    float turnRate;              // degrees per second of heading change at most
    float fireIntervalSeconds;   // between the pilot's shots while it has the player in its cone
    float spreadDegrees;         // how far off its aim a shot may leave
    float speed;                 // m/s it cruises at
};

// The steps, easiest first.
std::span<const PilotTuning> pilotTuningSteps();
// The step a level flies with: the last one it has reached (levels below 1 count as 1).
const PilotTuning& pilotTuningFor(int level);

}
