#pragma once
// How hard a ground enemy's gunner shoots: the numbers the game gives it (its enemy table, by
// level); the pilots have theirs in PilotTuning.h.
namespace trelm {

struct GunnerTuning {
    float fireIntervalSeconds = 1;  // between shots while the player is in range and in sight
    float spreadDegrees = 0;        // how far off its aim a shot may leave
    float rangeMetres = 0;          // farthest it shoots at
    float aimTurnRate = 0;          // degrees per second its gun swings toward the player
};

}
