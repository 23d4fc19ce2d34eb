#pragma once
// Where one city piece goes: which piece, its pose, and the sizes parametric pieces need.
#include "scenes/models/BuildingModels.h"
#include "scenes/models/CityModels.h"

namespace trelm {

enum class CityPiece { RoadStraight, RoadCrossing, Pavement, Building, Tree, Water, ParkingSpot, StreetLamp };

struct CityPlacement {
    CityPiece piece = CityPiece::RoadStraight;
    Vec3 position{0.0f};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1.0f};
    Vec2 footprint{0.0f};                          // Pavement and Building: width (x) by depth (z)
    int floors = 0;                                // Building
    BuildingStyle style = BuildingStyle::Office;   // Building
    TreeVariant tree = TreeVariant::Round;         // Tree
};

}
