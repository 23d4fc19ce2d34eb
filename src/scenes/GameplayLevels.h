#pragma once
// Where the twenty levels happen in the one city: the ten start points of "BikePos" on open
// streets, and each level's content (its entry of `levelHurdles`): the "Enemies" spawn points of
// its robots, its parking spots with their bars on the screen (levels 1
// to 5 and 11 to 15), or its finish volume (6 to 10 and 16 to 20). Also the harbour's water.
// The enemies themselves come from the combat prefabs, at the places listed here.
#include <vector>

#include "scenes/models/CityPlacement.h"

namespace trelm {

class GameObject;
class Scene;
struct GameplayScreen;

struct GameplayLevels {
    GameObject* bikePos = nullptr;
    std::vector<GameObject*> contents;  // 20, switched off
    // Per level (index level - 1): streets near its start, nearest first, and the centre of its
    // air battle, for the combat's spawners.
    std::vector<std::vector<Vec3>> streets;
    std::vector<Vec3> airCentres;
};

GameplayLevels buildGameplayLevels(Scene& scene, const std::vector<CityPlacement>& city, const GameplayScreen& screen);

// A "Water" trigger over the harbour's water tiles, and a bed under them to sink to.
void buildWater(Scene& scene, const std::vector<CityPlacement>& city);

}
