#pragma once
// Street furniture and ground tiles for the city; tiles are 12 m squares with their top at y = 0.
#include "scenes/models/Model.h"

namespace trelm {

enum class TreeVariant { Round, Pine };

class CityModels {
public:
    static constexpr float TileSize = 12.0f;
    static constexpr float KerbHeight = 0.15f;
    static constexpr float WaterLevel = -0.35f;

    // Returns a two-lane road tile running along Z: parts "Road" and "Markings".
    static Model roadStraight();
    // Returns a junction tile with zebra crossings on all four sides.
    static Model roadCrossing();
    // Returns a raised pavement slab with a kerb, `width` x `depth`, top at KerbHeight: part "Pavement".
    static Model pavementBlock(float width, float depth);
    // Returns a tree: parts "Trunk" and "Canopy".
    static Model tree(TreeVariant variant);
    // Returns a water tile sitting at WaterLevel, subdivided so a shader can ripple it: part "Water".
    static Model waterTile();
    // Returns one car-sized parking bay, long side along Z: parts "Ground" and "Markings".
    static Model parkingSpot();
    // Returns a street lamp whose arm reaches toward +Z: parts "Pole" and "Lamp".
    static Model streetLamp();
    // A round practice target on a post, its face towards +Z, 2.6 m tall.
    static Model practiceTarget();
    // Returns the variant's short name.
    static const char* variantName(TreeVariant variant);
};

}
