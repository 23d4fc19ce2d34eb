#pragma once
// Where the twenty levels happen in the one city: the ten start points of "BikePos" on open
// streets, and each level's content (its entry of `levelHurdles`): the "Enemies" spawn points of
// its robots, its enemy cars and jets, its parking spots with their bars on the screen (levels 1
// to 5 and 11 to 15), or its finish volume (6 to 10 and 16 to 20). Also the harbour's water.
#include <vector>

#include "scenes/models/CityPlacement.h"

namespace trelm {

class GameObject;
class ModelSpawner;
class Scene;
struct GameplayScreen;

struct GameplayLevels {
    GameObject* bikePos = nullptr;
    std::vector<GameObject*> contents;  // 20, switched off
};

GameplayLevels buildGameplayLevels(Scene& scene, ModelSpawner& models, const std::vector<CityPlacement>& city,
                                   const GameplayScreen& screen);

// A "Water" trigger over the harbour's water tiles, and a bed under them to sink to.
void buildWater(Scene& scene, const std::vector<CityPlacement>& city);

}
