#pragma once
// The garage of the vehicle shop: its screen (a row per choice with previous and next buttons,
// the value and a colour swatch, and a done button), the free-look rig that looks the shown bus
// over, and the button on the shop's play button that opens it (so it shows exactly while the
// shown vehicle is owned).
#include "platform/core/Scene.h"

namespace trelm {

class Garage;

struct GarageWiring {
    GameObject* shopScreen = nullptr;
    GameObject* playButton = nullptr;
    GameObject* vehicleModels = nullptr;
    GameObject* turntable = nullptr;
};

// Builds the garage into `scene`; returns its script.
Garage& buildGarage(Scene& scene, const GarageWiring& wiring);

}
