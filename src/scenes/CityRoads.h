#pragma once
// The city's streets as the traffic's road network: a junction on every crossing tile and a
// two-way street along every run of straight tiles from one crossing to the next. A run that ends
// without reaching a crossing ends in a dead end, where cars stop.
#include <memory>
#include <vector>

#include "platform/packages/traffic/RoadNetwork.h"
#include "scenes/models/CityPlacement.h"

namespace trelm {

class CityRoads {
public:
    // Lanes run halfway between the centre line and the edge line (5.2 m out) of a road tile.
    static constexpr float LaneOffset = 2.6f;
    // Streets stop this far from a crossing's centre: 3 m before the crossing tile, so the
    // tightest turn (the right turn, radius JunctionReach - LaneOffset) is one a car can make.
    static constexpr float JunctionReach = CityModels::TileSize * 0.5f + 3.0f;

    // The finished network of the road pieces among `placements` (the rest is ignored).
    static std::shared_ptr<RoadNetwork> build(const std::vector<CityPlacement>& placements);
};

}
