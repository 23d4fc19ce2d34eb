#pragma once
// How hard an enemy pilot fights: the numbers the game gives it (its enemy table, by level). A
// plain record beside the flight it tunes, so the level data can carry it; the pilot is a script.
namespace trelm {

struct PilotTuning {
    float turnRate = 0;             // degrees per second of heading change at most
    float fireIntervalSeconds = 1;  // between the pilot's shots while it has the player in its cone
    float spreadDegrees = 0;        // how far off its aim a shot may leave
    float speed = 0;                // m/s it cruises at
};

}
