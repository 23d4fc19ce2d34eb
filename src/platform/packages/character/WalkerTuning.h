#pragma once
// How an enemy robot closes in: the numbers the game gives it (its enemy table, by level); its
// gun is tuned in the weapons kit.
namespace trelm {

struct WalkerTuning {
    float sightMetres = 0;    // within this it comes for the player
    float keepMetres = 0;     // it stops this far off to shoot
    float backOffMetres = 0;  // nearer than this it steps back
    bool runs = false;        // runs while closing in
};

}
