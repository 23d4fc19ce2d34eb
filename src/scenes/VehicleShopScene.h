#pragma once
// Build position 2: the vehicle shop, three buses on the turning podium.
#include "platform/core/Scene.h"

namespace trelm {

void buildVehicleShopScene(Scene& scene);

}
