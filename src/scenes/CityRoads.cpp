#include "scenes/CityRoads.h"

#include <cmath>
#include <map>
#include <utility>

namespace trelm {
namespace {

constexpr float kHalf = CityModels::TileSize * 0.5f;

// Road tiles sit on a grid of half tiles whatever the city's size (an odd number of blocks puts
// the middle between two tiles), so half-tile cells name them exactly.
using Cell = std::pair<int, int>;

Cell cellOf(Vec3 p) { return {static_cast<int>(std::lround(p.x / kHalf)), static_cast<int>(std::lround(p.z / kHalf))}; }

Vec3 centreOf(Cell c) { return {static_cast<float>(c.first) * kHalf, 0.0f, static_cast<float>(c.second) * kHalf}; }

Cell operator+(Cell a, Cell b) { return {a.first + b.first, a.second + b.second}; }

// Whether a straight tile runs along x (its length turned toward x) rather than z.
bool runsAlongX(const CityPlacement& p) { return std::abs((p.rotation * Vec3(0, 0, 1)).x) > 0.5f; }

}

std::shared_ptr<RoadNetwork> CityRoads::build(const std::vector<CityPlacement>& placements) {
    auto roads = std::make_shared<RoadNetwork>();
    std::map<Cell, int> crossings;
    std::map<Cell, bool> straights;  // cell -> runs along x
    for (const CityPlacement& p : placements) {
        if (p.piece == CityPiece::RoadCrossing) crossings.emplace(cellOf(p.position), roads->addJunction(p.position, JunctionReach));
        else if (p.piece == CityPiece::RoadStraight) straights.emplace(cellOf(p.position), runsAlongX(p));
    }
    const Cell ways[] = {{2, 0}, {0, 2}, {-2, 0}, {0, -2}};  // a tile east, north, west, south
    for (const auto& [cell, junction] : crossings) {
        for (const Cell& way : ways) {
            const bool alongX = way.first != 0;
            Cell at = cell + way;
            int tiles = 0;
            for (auto s = straights.find(at); s != straights.end() && s->second == alongX; s = straights.find(at)) {
                at = at + way;
                ++tiles;
            }
            if (auto other = crossings.find(at); other != crossings.end()) {
                // Each street once, from its west or south end; crossings side by side have none.
                const bool forward = way.first > 0 || way.second > 0;
                const float span = glm::length(centreOf(at) - centreOf(cell));
                if (forward && span > 2.0f * JunctionReach + 1.0f) roads->addStreet(junction, other->second, LaneOffset);
            } else if (tiles > 0) {
                // The road stops at the far edge of its last tile.
                const Vec3 end = centreOf(at) - Vec3(way.first, 0, way.second) * (kHalf * 0.5f);
                roads->addStreet(junction, roads->addJunction(end, 0.0f), LaneOffset);
            }
        }
    }
    roads->finish();
    return roads;
}

}
