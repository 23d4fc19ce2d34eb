/*
 * Turns a seed and a block count into a flat list of placed city pieces, and separately turns a
 * placement into its mesh. Sizes are checked first, then a single-use builder lays the roads,
 * fills the blocks and adds a waterfront along the -Z side. All chance comes from one generator,
 * so adding, removing or reordering a draw changes what is placed after it. Ground positions are
 * 2D vectors whose y component holds world z.
 */
#include "scenes/models/CityLayout.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "scenes/models/SplitMix64.h"

namespace trelm {
namespace {

constexpr float kTile = CityModels::TileSize;
// Side of a square lot: the block without its setback on both sides, halved.
constexpr float kLot = (CityLayout::BlockSize - 2.0f * CityLayout::Setback) * 0.5f;  // four lots per block
constexpr float kLotMargin = 1.0f;
constexpr float kBayWidth = 2.8f, kBayLength = 5.6f;
constexpr float kQuayDepth = 6.0f;
constexpr int kWaterRows = 3;
constexpr float kRoadHalf = CityLayout::RoadWidth * 0.5f;

// Turns about the vertical axis, with positive angles taking +Z toward +X; yawToward relies on
// that sign.
Quat yaw(float degrees) {
    return glm::angleAxis(glm::radians(degrees), Vec3(0, 1, 0));
}

// Yaw that turns a piece's +Z front toward `dir` (one of the four axis directions).
float yawToward(Vec2 dir) {
    // Components are compared with 0.5 because the directions are exact unit axes. A zero vector
    // would give 0, facing +Z.
    if (dir.x > 0.5f) return 90.0f;
    if (dir.x < -0.5f) return 270.0f;
    return dir.y < 0.0f ? 180.0f : 0.0f;
}

class Builder {
public:
    Builder(std::uint64_t seed, int bx, int bz) : rng_(seed), bx_(bx), bz_(bz) {
        // Corner of the road grid, chosen so that the city is centred on the world origin. With 4
        // blocks along x the road lines run from -2 to +2 times Pitch.
        origin_ = Vec2(-static_cast<float>(bx) * CityLayout::Pitch, -static_cast<float>(bz) * CityLayout::Pitch) * 0.5f;
    }

    std::vector<CityPlacement> run() {
        roads();
        for (int i = 0; i < bx_; ++i)
            for (int j = 0; j < bz_; ++j) block(i, j);
        waterfront();
        // A member is not moved implicitly on return, so the move avoids copying the list. It also
        // leaves the builder spent.
        return std::move(out_);
    }

private:
    // The returned reference points into the growing list and may dangle after the next add, so
    // callers finish setting the extra fields first.
    CityPlacement& add(CityPiece piece, Vec2 at, float y, float yawDegrees) {
        CityPlacement p;
        p.piece = piece;
        p.position = {at.x, y, at.y};
        p.rotation = yaw(yawDegrees);
        out_.push_back(p);
        return out_.back();
    }

    float lineX(int k) const { return origin_.x + static_cast<float>(k) * CityLayout::Pitch; }
    float lineZ(int l) const { return origin_.y + static_cast<float>(l) * CityLayout::Pitch; }

    // n blocks need n + 1 road lines. A 2 x 1 city has 3 x 2 = 6 crossings, 3 stretches along z
    // and 4 along x.
    void roads() {
        // The division drops any remainder. The first tile is centred one tile from the crossing,
        // so a stretch is filled exactly when Pitch equals (tiles + 1) * kTile.
        const int tiles = static_cast<int>(CityLayout::BlockSize / kTile);
        for (int k = 0; k <= bx_; ++k)
            for (int l = 0; l <= bz_; ++l) add(CityPiece::RoadCrossing, {lineX(k), lineZ(l)}, 0.0f, 0.0f);
        for (int k = 0; k <= bx_; ++k)
            for (int l = 0; l < bz_; ++l)
                for (int t = 0; t < tiles; ++t)
                    add(CityPiece::RoadStraight, {lineX(k), lineZ(l) + kTile * static_cast<float>(t + 1)}, 0.0f, 0.0f);
        for (int l = 0; l <= bz_; ++l)
            for (int k = 0; k < bx_; ++k)
                for (int t = 0; t < tiles; ++t)
                    add(CityPiece::RoadStraight, {lineX(k) + kTile * static_cast<float>(t + 1), lineZ(l)}, 0.0f, 90.0f);
    }

    void block(int i, int j) {
        const Vec2 c(lineX(i) + CityLayout::Pitch * 0.5f, lineZ(j) + CityLayout::Pitch * 0.5f);
        add(CityPiece::Pavement, c, 0.0f, 0.0f).footprint = Vec2(CityLayout::BlockSize);

        // Downtown (the middle) grows tall; the edges stay low.
        const float reach = glm::length(origin_) + 1.0f;
        // Runs from 1 at the city centre down toward 0 at the corners. In a 3 x 3 city the middle
        // block gets 1 and a corner block a little over 0.33.
        const float downtown = 1.0f - std::min(1.0f, glm::length(c) / reach);

        streetSide(c);
        // The four lots meet at the block's centre, and the sign pair tells each lot which two
        // streets it touches.
        for (float sx : {-1.0f, 1.0f})
            for (float sz : {-1.0f, 1.0f}) lot(c + Vec2(sx, sz) * (kLot * 0.5f), {sx, sz}, downtown);
    }

    void streetSide(Vec2 c) {
        const float edge = CityLayout::BlockSize * 0.5f;
        const float kerbY = CityModels::KerbHeight;
        for (float sx : {-1.0f, 1.0f})
            for (float sz : {-1.0f, 1.0f}) {
                // Corner lamps lean out over the road along x.
                add(CityPiece::StreetLamp, c + Vec2(sx, sz) * (edge - 1.0f), kerbY, yawToward({sx, 0.0f}));
            }
        for (int side = 0; side < 4; ++side) {
            const Vec2 out = side == 0 ? Vec2(0, 1) : side == 1 ? Vec2(0, -1) : side == 2 ? Vec2(1, 0) : Vec2(-1, 0);
            // Swapping the components of an axis direction gives the perpendicular axis. Its sign
            // does not matter, since the offsets below are symmetric.
            const Vec2 along(out.y, out.x);
            for (float t : {-12.0f, 0.0f, 12.0f}) {
                // Three spots on four sides give 12 candidates, of which about 8 are planted on
                // average.
                if (!rng_.chance(0.7f)) continue;
                tree(c + out * (edge - 2.4f) + along * t, 0.9f);
            }
        }
    }

    // Plants a tree with random yaw, kind and size. maxScale must be at least 0.75, the lower end
    // of the range; streets pass 0.9 to keep trees small and parks pass 1.2.
    void tree(Vec2 at, float maxScale) {
        CityPlacement& p = add(CityPiece::Tree, at, CityModels::KerbHeight, rng_.range(0.0f, 360.0f));
        p.tree = rng_.chance(0.35f) ? TreeVariant::Pine : TreeVariant::Round;
        p.scale = Vec3(rng_.range(0.75f, maxScale));
    }

    // One roll decides the use: 10% park, 10% car park, the rest buildings. Of those, 28% become a
    // pair. The facing is drawn before the use is known, so parks consume that draw too.
    void lot(Vec2 centre, Vec2 corner, float downtown) {
        const float roll = rng_.uniform();
        // Front faces one of the two streets this corner lot touches.
        const Vec2 facing = rng_.chance(0.5f) ? Vec2(corner.x, 0.0f) : Vec2(0.0f, corner.y);
        if (roll < 0.1f) return park(centre);
        if (roll < 0.2f) return carPark(centre, facing);

        const float usable = kLot - 2.0f * kLotMargin;
        if (rng_.chance(0.28f)) {
            // Two narrow buildings side by side along the street.
            const Vec2 along(facing.y, facing.x);
            // Leaves a 1 m gap between the pair. With usable = 20 each is 9.5 wide and centred
            // 5.25 from the middle, covering 0.5 to 10.
            const float each = usable * 0.5f - 0.5f;
            for (float s : {-1.0f, 1.0f}) {
                const float depth = rng_.range(10.0f, usable);
                // The last term pushes the building to the street edge whatever its depth: with
                // usable = 20 and depth = 12 it moves 4 m, so the front is at 4 + 6 = 10.
                const Vec2 at = centre + along * (s * (each * 0.5f + 0.5f)) + facing * ((usable - depth) * 0.5f);
                building(at, facing, each, depth, downtown);
            }
            return;
        }
        // The ranges need at least 12 m of usable lot.
        const float width = rng_.range(12.0f, usable), depth = rng_.range(12.0f, usable);
        building(centre + facing * ((usable - depth) * 0.5f), facing, width, depth, downtown);
    }

    void building(Vec2 at, Vec2 facing, float width, float depth, float downtown) {
        // The power keeps tall buildings close to the centre. downtown = 1 gives 20, so 12 to 28
        // floors after the random factor; 0.25 gives 4.25, so 3 to 6; 0 gives 1 to 3.
        const float base = 2.0f + std::pow(downtown, 1.5f) * 18.0f;
        const int floors = std::clamp(static_cast<int>(std::lround(base * rng_.range(0.6f, 1.4f))), 1, 30);
        BuildingStyle style;
        if (floors <= 3) style = rng_.chance(0.6f) ? BuildingStyle::Shop : BuildingStyle::Apartment;
        else if (floors <= 8) style = rng_.chance(0.6f) ? BuildingStyle::Apartment : BuildingStyle::Office;
        else style = rng_.chance(0.55f) ? BuildingStyle::Office : BuildingStyle::Tower;
        CityPlacement& p = add(CityPiece::Building, at, CityModels::KerbHeight, yawToward(facing));
        // Measured in the building's own axes, width along the street and depth away from it. The
        // yaw turns both, so they are not swapped for fronts facing x.
        p.footprint = {width, depth};
        p.floors = floors;
        p.style = style;
    }

    void park(Vec2 centre) {
        const int count = 3 + rng_.index(4);
        // Keeps tree positions 2.5 m inside the lot's edge. Spacing between trees is not checked.
        const float room = kLot * 0.5f - 2.5f;
        for (int n = 0; n < count; ++n)
            tree(centre + Vec2(rng_.range(-room, room), rng_.range(-room, room)), 1.2f);
    }

    void carPark(Vec2 centre, Vec2 facing) {
        const Vec2 along(facing.y, facing.x);
        // Centre of the front row, placed so that its bays end one margin short of the lot's edge.
        // The second row follows directly behind, facing the same way.
        const float front = kLot * 0.5f - kLotMargin - kBayLength * 0.5f;
        for (float row : {front, front - kBayLength})
            for (int n = 0; n < 6; ++n) {
                // Centres the six bays on the lot: offsets run from -7 to 7 m, and the row is 16.8
                // m wide.
                const float t = (static_cast<float>(n) - 2.5f) * kBayWidth;
                add(CityPiece::ParkingSpot, centre + facing * row + along * t, CityModels::KerbHeight,
                    yawToward(facing));
            }
    }

    // Adds a quay along the outer edge of the first road line at -Z, then three rows of water
    // beyond it. It draws no random numbers.
    void waterfront() {
        const float south = lineZ(0) - kRoadHalf;
        const float west = lineX(0) - kRoadHalf, east = lineX(bx_) + kRoadHalf;
        const float width = east - west;
        add(CityPiece::Pavement, {(west + east) * 0.5f, south - kQuayDepth * 0.5f}, 0.0f, 0.0f).footprint =
            Vec2(width, kQuayDepth);
        // Rounded up so the water covers the full quay; the last column may reach past the east
        // edge by less than a tile.
        const int columns = static_cast<int>(std::ceil(width / kTile));
        for (int r = 0; r < kWaterRows; ++r)
            for (int k = 0; k < columns; ++k)
                add(CityPiece::Water,
                    {west + kTile * (static_cast<float>(k) + 0.5f), south - kQuayDepth - kTile * (static_cast<float>(r) + 0.5f)},
                    0.0f, 0.0f);
    }

    SplitMix64 rng_;
    int bx_, bz_;
    Vec2 origin_;
    std::vector<CityPlacement> out_;
};

}

std::vector<CityPlacement> CityLayout::generate(std::uint64_t seed, int blocksX, int blocksZ, LogTarget log) {
    // A zero or negative count on either axis gives an empty list, whatever the other axis holds.
    if (blocksX <= 0 || blocksZ <= 0) {
        log.warning("CityLayout: no city for " + std::to_string(blocksX) + " x " + std::to_string(blocksZ) + " blocks");
        return {};
    }
    if (blocksX > MaxBlocks || blocksZ > MaxBlocks) {
        log.warning("CityLayout: clamping " + std::to_string(blocksX) + " x " + std::to_string(blocksZ) +
                     " blocks to " + std::to_string(MaxBlocks));
        // Each axis is limited separately, so 1 block by too many keeps its single column. The
        // warning is written first and therefore shows the requested sizes.
        blocksX = std::min(blocksX, MaxBlocks);
        blocksZ = std::min(blocksZ, MaxBlocks);
    }
    return Builder(seed, blocksX, blocksZ).run();
}

// Returns a fresh model in the piece's own space. Position, rotation and scale are not applied
// here, so the caller has to apply them from the placement.
Model CityLayout::modelFor(const CityPlacement& p) {
    switch (p.piece) {
        case CityPiece::RoadStraight: return CityModels::roadStraight();
        case CityPiece::RoadCrossing: return CityModels::roadCrossing();
        case CityPiece::Pavement: return CityModels::pavementBlock(p.footprint.x, p.footprint.y);
        case CityPiece::Building: return BuildingModels::building(p.footprint.x, p.footprint.y, p.floors, p.style);
        case CityPiece::Tree: return CityModels::tree(p.tree);
        case CityPiece::Water: return CityModels::waterTile();
        case CityPiece::ParkingSpot: return CityModels::parkingSpot();
        case CityPiece::StreetLamp: break;
    }
    return CityModels::streetLamp();
}

}
