#pragma once
// Build position 4: the level. One city for all the levels of the data; the controller sets the stored
// level up on it (start point, tables, weather) and the player's chosen bus drives it.
#include <vector>

#include "platform/core/Log.h"
#include "scenes/models/CityPlacement.h"

namespace trelm {

class Scene;

void buildGameplayScene(Scene& scene);
// The city every level is played in.
std::vector<CityPlacement> gameplayCity(LogTarget log = {});

}
