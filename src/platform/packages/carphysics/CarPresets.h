#pragma once
// The tunings the game's cars start from.
#include "platform/packages/carphysics/CarTuning.h"

namespace trelm {

enum class CarPreset {
    CityBus,     // the player's bus: about 10 t and 10 m, slow to pull away, tops out near 90 km/h
    EnemyCar,    // light, quick and nimble
    TrafficCar,  // calm city traffic
};

// The tuning for a kind of car.
const CarTuning& carPreset(CarPreset kind);

}
