#pragma once
// Lays out a city: a grid of roads, pavement blocks filled with buildings, parks and car parks,
// street trees and lamps, and water along the south (-Z) edge. The same seed gives the same city.
#include <cstdint>
#include <vector>

#include "platform/core/Log.h"
#include "scenes/models/CityPlacement.h"
#include "scenes/models/Model.h"

namespace trelm {

class CityLayout {
public:
    static constexpr float RoadWidth = CityModels::TileSize;
    static constexpr float BlockSize = 48.0f;  // four road tiles
    static constexpr float Pitch = BlockSize + RoadWidth;
    static constexpr float Setback = 4.0f;     // pavement strip between kerb and building lots
    static constexpr int MaxBlocks = 64;

    // Returns every placement for a city of blocksX by blocksZ blocks, centred on the origin.
    // Non-positive sizes give an empty city; sizes above MaxBlocks are clamped (both with a warning
    // to `log`).
    static std::vector<CityPlacement> generate(std::uint64_t seed, int blocksX, int blocksZ, LogTarget log = {});
    // Returns the model a placement stands for, in its own space (apply the placement's pose on top).
    static Model modelFor(const CityPlacement& placement);
};

}
