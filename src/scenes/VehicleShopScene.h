#pragma once
// Build position 2: the vehicle shop, three buses on the turning podium under a circling camera,
// and the garage for an owned one.
#include "platform/core/Scene.h"

namespace trelm {

void buildVehicleShopScene(Scene& scene);

}
