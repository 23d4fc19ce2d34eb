/*
 * Turns the minimap picture into a grid of road, water and other cells, and answers every later
 * question from that grid alone. The constructor classifies the cells first and then marks which
 * road cells lie near an edge, since that mark needs the neighbours already classified. World
 * positions go through cellOf to reach a cell and come back through centre. The route search snaps
 * both ends to road cells, then weighs each step by the edge marks.
 */
#include "bot/RoadGrid.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <queue>

namespace trelm::bot {
namespace {

// The map paints streets dark grey and water blue; everything else is lighter or greener.
Ground groundOf(const std::uint8_t* px) {
    const int r = px[0], g = px[1], b = px[2];
    // Water is tested on how far blue leads the other channels, so shade matters little: (90, 160,
    // 220) is water, while (40, 45, 50) fails here and passes the dark grey test below.
    if (b > 140 && b > r + 60 && b > g + 20) return Ground::Water;
    if (r < 70 && g < 70 && b < 75 && std::abs(r - g) < 12) return Ground::Road;
    return Ground::Other;
}

}

RoadGrid::RoadGrid(const TextureData& picture, const MapArea& area) : area_(area) {
    // Leaves a grid of zero cells, on which cellOf fails for every place: lookups give Other,
    // nearestRoad hands back its input and path is empty.
    if (!area.valid() || picture.width <= 0 || picture.height <= 0) return;
    // A partial cell at the far side is dropped: 100 m gives 33 cells, and the last metre counts
    // as outside.
    width_ = static_cast<int>(std::floor(area.size().x / kCellMetres));
    height_ = static_cast<int>(std::floor(area.size().y / kCellMetres));
    cells_.assign(static_cast<std::size_t>(width_ * height_), Ground::Other);
    for (int cz = 0; cz < height_; ++cz)
        for (int cx = 0; cx < width_; ++cx) {
            const Vec3 c = centre(cx, cz);
            const Vec2 uv = mapUv(area, Vec2(c.x, c.z));
            // Rows grow down the picture, against z.
            const int px = std::clamp(static_cast<int>(uv.x * picture.width), 0, picture.width - 1);
            const int py = std::clamp(static_cast<int>((1.0f - uv.y) * picture.height), 0, picture.height - 1);
            cells_[index(cx, cz)] = groundOf(&picture.pixels[(static_cast<std::size_t>(py) * picture.width + px) * 4]);
        }
    // A road cell is an edge cell when the 5 by 5 square around it holds anything but road, the
    // outside of the map included. A straight street five cells wide therefore has one middle
    // lane, and a narrower one is all edge.
    edge_.assign(cells_.size(), 0);
    for (int cz = 0; cz < height_; ++cz)
        for (int cx = 0; cx < width_; ++cx) {
            if (cells_[index(cx, cz)] != Ground::Road) continue;
            for (int dz = -2; dz <= 2 && !edge_[index(cx, cz)]; ++dz)
                for (int dx = -2; dx <= 2; ++dx) {
                    const int x = cx + dx, z = cz + dz;
                    if (x < 0 || z < 0 || x >= width_ || z >= height_ || cells_[index(x, z)] != Ground::Road) {
                        edge_[index(cx, cz)] = 1;
                        break;
                    }
                }
        }
}

bool RoadGrid::cellOf(Vec3 world, int& cx, int& cz) const {
    // Rounds down before the cast, because a cast alone would pull -0.5 up to cell 0 and take a
    // place just outside for one inside. The area's y is the world's z. Both indices are set even
    // when the answer is false; nearWater and nearestRoad use them to search from beyond the
    // border.
    cx = static_cast<int>(std::floor((world.x - area_.min.x) / kCellMetres));
    cz = static_cast<int>(std::floor((world.z - area_.min.y) / kCellMetres));
    return cx >= 0 && cz >= 0 && cx < width_ && cz < height_;
}

Vec3 RoadGrid::centre(int cx, int cz) const {
    return {area_.min.x + (static_cast<float>(cx) + 0.5f) * kCellMetres, 0.0f,
            area_.min.y + (static_cast<float>(cz) + 0.5f) * kCellMetres};
}

Ground RoadGrid::at(Vec3 world) const {
    int cx = 0, cz = 0;
    return cellOf(world, cx, cz) ? cells_[index(cx, cz)] : Ground::Other;
}

bool RoadGrid::nearWater(Vec3 world, float metres) const {
    int cx = 0, cz = 0;
    cellOf(world, cx, cz);
    // Rounds up to whole cells and searches a square, so the test errs towards finding water: 10 m
    // becomes 4 cells each way, and further along the diagonals.
    const int reach = static_cast<int>(std::ceil(metres / kCellMetres));
    for (int dz = -reach; dz <= reach; ++dz)
        for (int dx = -reach; dx <= reach; ++dx) {
            const int x = cx + dx, z = cz + dz;
            if (x >= 0 && z >= 0 && x < width_ && z < height_ && cells_[index(x, z)] == Ground::Water) return true;
        }
    return false;
}

Vec3 RoadGrid::nearestRoad(Vec3 world) const {
    int cx = 0, cz = 0;
    cellOf(world, cx, cz);
    const int reach = static_cast<int>(60.0f / kCellMetres);
    float best = 1e9f;
    Vec3 found = world;
    for (int dz = -reach; dz <= reach; ++dz)
        for (int dx = -reach; dx <= reach; ++dx) {
            const int x = cx + dx, z = cz + dz;
            if (x < 0 || z < 0 || x >= width_ || z >= height_ || cells_[index(x, z)] != Ground::Road) continue;
            // Distance is in squared cells, and an edge cell carries 4 extra: an edge cell one
            // step away scores 5 and loses to a middle cell two steps away, which scores 4.
            const float d = static_cast<float>(dx * dx + dz * dz) + (edge_[index(x, z)] ? 4.0f : 0.0f);
            if (d < best) {
                best = d;
                found = centre(x, z);
            }
        }
    return found;
}

std::vector<Vec3> RoadGrid::path(Vec3 from, Vec3 to, const std::vector<Vec3>& blocked, float blockRadius) const {
    const Vec3 start = nearestRoad(from), goal = nearestRoad(to);
    int sx = 0, sz = 0, gx = 0, gz = 0;
    // nearestRoad returns its input when it finds no street, so the ends must be checked again
    // before their indices are used.
    if (!cellOf(start, sx, sz) || !cellOf(goal, gx, gz) || cells_[index(sx, sz)] != Ground::Road ||
        cells_[index(gx, gz)] != Ground::Road)
        return {};
    // Dijkstra over road cells; the edge costs three times a middle cell.
    std::vector<float> cost(cells_.size(), 1e30f);
    std::vector<int> came(cells_.size(), -1);
    using Item = std::pair<float, int>;
    // Ordered by std::greater so that the cheapest entry comes out first.
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
    cost[index(sx, sz)] = 0;
    open.push({0.0f, index(sx, sz)});
    const int goalIndex = index(gx, gz);
    const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    while (!open.empty()) {
        const auto [c, i] = open.top();
        open.pop();
        // A cell is pushed again whenever a cheaper way to it turns up; the older, dearer entries
        // are skipped here.
        if (c > cost[i]) continue;
        // Every step costs more than zero, so the goal's cost is final once it is taken out.
        if (i == goalIndex) break;
        const int x = i % width_, z = i / width_;
        for (const auto& s : steps) {
            const int nx = x + s[0], nz = z + s[1];
            if (nx < 0 || nz < 0 || nx >= width_ || nz >= height_) continue;
            const int n = index(nx, nz);
            if (cells_[n] != Ground::Road) continue;
            if (!blocked.empty()) {
                const Vec3 c = centre(nx, nz);
                bool shut = false;
                // Measured on the ground plane from cell middles, in metres. The start cell is
                // never tested, but a goal inside a shut circle can't be entered.
                for (const Vec3& b : blocked) shut = shut || glm::length(Vec2(c.x - b.x, c.z - b.z)) < blockRadius;
                if (shut) continue;
            }
            const float step = edge_[n] ? 3.0f : 1.0f;
            if (c + step < cost[n]) {
                cost[n] = c + step;
                came[n] = i;
                open.push({cost[n], n});
            }
        }
    }
    // The start has no predecessor either, so a goal in the start's own cell must not be taken for
    // an unreachable one.
    if (came[goalIndex] < 0 && goalIndex != index(sx, sz)) return {};
    std::vector<Vec3> cells;
    for (int i = goalIndex; i >= 0; i = came[i]) cells.push_back(centre(i % width_, i / width_));
    std::reverse(cells.begin(), cells.end());
    // Every third cell is close enough to steer by.
    std::vector<Vec3> out;
    // Begins past the start cell, which the traveller is already at: eight cells give numbers 3
    // and 6, and then the exact destination, which may lie off the road.
    for (std::size_t i = 3; i < cells.size(); i += 3) out.push_back(cells[i]);
    out.push_back(to);
    return out;
}

}
