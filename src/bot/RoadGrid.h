#pragma once
// The streets as the bot reads them off the minimap's picture: a grid of square cells, each road,
// water or anything else, and the shortest way along road cells between two places. Pure data:
// built from the picture's pixels and the world rectangle it covers, tested without an engine.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/packages/minimap/MinimapMath.h"
#include "platform/render/TextureData.h"

namespace trelm::bot {

enum class Ground : std::uint8_t { Other, Road, Water };

class RoadGrid {
public:
    static constexpr float kCellMetres = 3.0f;

    RoadGrid() = default;
    // Reads every cell's ground from the picture's pixel under its middle.
    RoadGrid(const TextureData& picture, const MapArea& area);

    bool empty() const { return cells_.empty(); }
    Ground at(Vec3 world) const;
    // Whether `world` lies within `metres` of any water cell.
    bool nearWater(Vec3 world, float metres) const;
    // The middle of the road cell nearest `world` (searched within 60 m), or `world` itself.
    Vec3 nearestRoad(Vec3 world) const;
    // Waypoints along road cells from `from` to `to`, a few cells apart, ending at `to`. Cells next
    // to the road's edge cost more, so the way keeps to the middle of the street. Empty when no
    // road joins the two.
    // Cells within `blockRadius` of a point of `blocked` are left out (a street found shut).
    std::vector<Vec3> path(Vec3 from, Vec3 to, const std::vector<Vec3>& blocked = {}, float blockRadius = 0) const;

private:
    int index(int cx, int cz) const { return cz * width_ + cx; }
    bool cellOf(Vec3 world, int& cx, int& cz) const;
    Vec3 centre(int cx, int cz) const;

    MapArea area_;
    int width_ = 0, height_ = 0;
    std::vector<Ground> cells_;
    std::vector<std::uint8_t> edge_;  // road cells with a non-road neighbour within two cells
};

}
