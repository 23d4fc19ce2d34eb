#pragma once
// How hard the ground enemies shoot, by kind and level: the one table to tune them in (the
// pilots have theirs in PilotTuning.h).
#include <span>

namespace trelm {

enum class GunnerKind { Car, Robot };

struct GunnerTuning {
    int fromLevel;              // the first level that shoots with this step
    float fireIntervalSeconds;  // between shots while the player is in range and in sight
    float spreadDegrees;        // how far off its aim a shot may leave
    float rangeMetres;          // farthest it shoots at
    float aimTurnRate;          // degrees per second its gun swings toward the player
};

// The steps of one kind, easiest first.
std::span<const GunnerTuning> gunnerTuningSteps(GunnerKind kind);
// The step a level shoots with: the last one it has reached (levels below 1 count as 1).
const GunnerTuning& gunnerTuningFor(GunnerKind kind, int level);

}
