#pragma once
// Where the levels happen in the one city, as the level data places them: the start points of
// "BikePos", and each level's content (its entry of `levelHurdles`): the "Enemies" spawn points
// of the robots it places, its parking spots with their bars on the screen, or its finish
// volume, and its rain. Also the harbour's water. The enemies themselves come from the combat
// prefabs.
#include <vector>

#include "scenes/models/CityPlacement.h"

namespace trelm {

class GameObject;
class Scene;
struct GameContent;
struct GameplayScreen;

struct GameplayLevels {
    GameObject* bikePos = nullptr;
    std::vector<GameObject*> contents;  // one per level, switched off
};

GameplayLevels buildGameplayLevels(Scene& scene, const GameContent& content, const GameplayScreen& screen);

// A "Water" trigger over the harbour's water tiles, and a bed under them to sink to.
void buildWater(Scene& scene, const std::vector<CityPlacement>& city);

}
