#pragma once
// Parametric buildings: one box-ish mass per style, windows as glass strips plus floor-aligned UVs.
#include "platform/core/Log.h"
#include "scenes/models/Model.h"

namespace trelm {

enum class BuildingStyle { Office, Apartment, Shop, Tower };

// Footprint `width` (x) by `depth` (z) centred on the origin, front facing +Z. Parts "Body" (slot
// Wall), "Glass", "Roof", and for shops "Stickers" (awning and sign). Wall UVs repeat once per
// floor upward and once per 3 m bay across, so a window texture lines up with the floors.
class BuildingModels {
public:
    static constexpr float FloorHeight = 3.2f;
    static constexpr float BayWidth = 3.0f;
    static constexpr int MaxFloors = 40;

    // Returns a building; sizes below 3 m and floors outside 1..MaxFloors are clamped with a
    // warning to `log`.
    static Model building(float width, float depth, int floors, BuildingStyle style, LogTarget log = {});
    // Returns the style's short name.
    static const char* styleName(BuildingStyle style);
};

}
