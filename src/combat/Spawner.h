#pragma once
// Keeps a population topped up: while fewer active objects than `enemyCount` carry the tag of
// `Objectman`, it drops a copy of it 20 m above a point scattered round itself, one every
// `timeSpawnMax` frames (10 when that is 0 or less). The frames are counted on while the
// population is full, so a copy follows in the first frame after one is gone.
//
// The scene puts it on an invisible marker (its renderer is switched off at the start) with
// `Objectman` wired to an inactive template; the copies are switched on.
#include "platform/core/Script.h"

namespace trelm {

class Spawner : public Script<Spawner> {
public:
    static constexpr const char* kTypeName = "Spawner";
    static void declare(Declare<Spawner>& d);

    static constexpr int kDefaultFrames = 10;
    static constexpr float kDropHeight = 20;  // metres above the marker

    Ref<GameObject> Objectman;
    float timeSpawn = 0;    // frames since the last copy
    int timeSpawnMax = 0;   // frames between copies; 0 or less means 10
    float enemyCount = 0;   // population cap
    int radiun = 0;         // scatter, whole metres either way in x and z
    // Copies get a random length of 5 to 19 times along x; vehicles with physics leave it off,
    // as a stretched hull no longer matches its model or its wheels.
    bool scatterScale = true;

    void start() override;
    void update() override;

private:
    void spawnOne();
};

}
