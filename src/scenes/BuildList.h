#pragma once
// The five scenes of the game in build order.
#include <vector>

#include "platform/core/Engine.h"

namespace trelm {

// Build positions, as the menus and the gameplay scene address them.
namespace scene {
inline constexpr int Start = 0;
inline constexpr int MainMenu = 1;
inline constexpr int VehicleSelection = 2;
inline constexpr int LevelSelection = 3;
inline constexpr int Gameplay = 4;
inline constexpr int Showcase = 5;  // models and UI on show for screenshots; the menus never go here
}

// The build list: start-up, main menu, vehicle selection, level selection, gameplay, and the
// showcase after them.
std::vector<SceneEntry> buildList();

}
