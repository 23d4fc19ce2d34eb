/*
 * Checks that a generated city is reproducible, about the expected size, free of overlaps and
 * standing on the right ground. One city of 10 by 10 blocks with seed 42 is generated for the
 * whole suite and only read by the fixture tests, which filter it by piece or turn placements into
 * world boxes. Roads are boxed by their nominal tile, while the other solid pieces are boxed by
 * the model they would really get. The last test does without the fixture and generates its own
 * cities with edge-case sizes.
 */
#include "scenes/models/CityLayout.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "MeshChecks.h"
#include "platform/core/Log.h"

namespace trelm {
namespace {

// The product acts on a point from right to left: scale, then rotation, then translation. In
// another order the offset itself would be turned or stretched.
glm::mat4 poseOf(const CityPlacement& p) {
    return glm::translate(glm::mat4(1.0f), p.position) * glm::mat4_cast(p.rotation) * glm::scale(glm::mat4(1.0f), p.scale);
}

// Footprint a placement really covers: its model's bounds carried through its pose.
Aabb worldBounds(const CityPlacement& p) {
    return CityLayout::modelFor(p).bounds().transformed(poseOf(p));
}

// The box is flat, since callers compare it on X and Z only. Rotation and scale are ignored, which
// is exact for an unscaled square tile at a quarter turn.
Aabb tileBounds(const CityPlacement& p) {
    const float h = CityModels::TileSize * 0.5f;
    Aabb b;
    b.expand(p.position - Vec3(h, 0, h));
    b.expand(p.position + Vec3(h, 0, h));
    return b;
}

std::vector<CityPlacement> only(const std::vector<CityPlacement>& all, CityPiece piece) {
    std::vector<CityPlacement> out;
    for (const CityPlacement& p : all)
        if (p.piece == piece) out.push_back(p);
    return out;
}

std::vector<Aabb> roadTiles(const std::vector<CityPlacement>& all) {
    std::vector<Aabb> roads;
    for (const CityPlacement& p : all)
        if (p.piece == CityPiece::RoadStraight || p.piece == CityPiece::RoadCrossing) roads.push_back(tileBounds(p));
    return roads;
}

// Floats are compared exactly, with no tolerance, because repeating a seed should replay the same
// arithmetic.
bool samePlacement(const CityPlacement& a, const CityPlacement& b) {
    return a.piece == b.piece && a.position == b.position && a.rotation == b.rotation && a.scale == b.scale &&
           a.footprint == b.footprint && a.floors == b.floors && a.style == b.style && a.tree == b.tree;
}

// The shared city exists only between SetUpTestSuite and TearDownTestSuite. Tests get it as a
// const reference, so none can change what the next one sees.
class CityLayoutTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { city_ = new std::vector<CityPlacement>(CityLayout::generate(42, 10, 10)); }
    static void TearDownTestSuite() {
        delete city_;
        city_ = nullptr;
    }
    static const std::vector<CityPlacement>& city() { return *city_; }

private:
    static std::vector<CityPlacement>* city_;
};

std::vector<CityPlacement>* CityLayoutTest::city_ = nullptr;

TEST_F(CityLayoutTest, SameSeedSameCityOtherSeedOtherCity) {
    const std::vector<CityPlacement> again = CityLayout::generate(42, 10, 10);
    ASSERT_EQ(again.size(), city().size());
    for (std::size_t i = 0; i < again.size(); ++i) ASSERT_TRUE(samePlacement(again[i], city()[i])) << "placement " << i;

    const std::vector<CityPlacement> other = CityLayout::generate(43, 10, 10);
    // A different count already scores one difference. The loop then covers only the common
    // length, so neither index runs past its end.
    std::size_t differing = other.size() == city().size() ? 0 : 1;
    for (std::size_t i = 0; i < std::min(other.size(), city().size()); ++i)
        if (!samePlacement(other[i], city()[i])) ++differing;
    EXPECT_GT(differing, 100u);
}

TEST_F(CityLayoutTest, TenByTenBlocksHoldAboutFourHundredBuildings) {
    const auto buildings = only(city(), CityPiece::Building);
    // The limits are 400 plus or minus 15 percent, or 3.4 to 4.6 buildings per block over 100
    // blocks.
    EXPECT_GE(buildings.size(), 340u);
    EXPECT_LE(buildings.size(), 460u);
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        const auto n = only(CityLayout::generate(seed, 10, 10), CityPiece::Building).size();
        EXPECT_GE(n, 340u) << "seed " << seed;
        EXPECT_LE(n, 460u) << "seed " << seed;
    }
    // Every block gets a pavement slab; roads form the full grid.
    EXPECT_EQ(only(city(), CityPiece::Pavement).size(), 100u + 1u);  // plus the quay
    // Ten blocks in a row are bordered by eleven road lines, so the two directions meet in 121
    // crossings.
    EXPECT_EQ(only(city(), CityPiece::RoadCrossing).size(), 11u * 11u);
    // Two directions, eleven lines each, ten block lengths per line and four tiles per block
    // length make 880 straight tiles.
    EXPECT_EQ(only(city(), CityPiece::RoadStraight).size(), 2u * 11u * 10u * 4u);
    for (CityPiece piece : {CityPiece::Tree, CityPiece::ParkingSpot, CityPiece::StreetLamp, CityPiece::Water})
        EXPECT_FALSE(only(city(), piece).empty()) << static_cast<int>(piece);
}

TEST_F(CityLayoutTest, BuildingsStayOffRoadsAndOffEachOther) {
    const std::vector<Aabb> roads = roadTiles(city());
    std::vector<Aabb> buildings;
    for (const CityPlacement& p : only(city(), CityPiece::Building)) buildings.push_back(worldBounds(p));
    for (std::size_t i = 0; i < buildings.size(); ++i) {
        for (const Aabb& road : roads) ASSERT_FALSE(buildings[i].overlapsXZ(road, 0.01f)) << "building " << i;
        // Starting at i + 1 tests each pair once and keeps a building from being compared with
        // itself.
        for (std::size_t j = i + 1; j < buildings.size(); ++j)
            ASSERT_FALSE(buildings[i].overlapsXZ(buildings[j], 0.01f)) << "buildings " << i << " and " << j;
    }
}

TEST_F(CityLayoutTest, StreetFurnitureAndWaterStayOffRoads) {
    const std::vector<Aabb> roads = roadTiles(city());
    for (const CityPlacement& p : city()) {
        Aabb box;
        switch (p.piece) {
            case CityPiece::Tree:
            case CityPiece::ParkingSpot:
            case CityPiece::Water: box = worldBounds(p); break;
            case CityPiece::StreetLamp: box.expand(p.position); break;  // only the foot: the arm overhangs the road
            // Inside the switch, continue moves the outer loop to the next placement, so pieces
            // not listed here never reach the road check with an empty box.
            default: continue;
        }
        for (const Aabb& road : roads)
            ASSERT_FALSE(box.overlapsXZ(road, 0.01f)) << "piece " << static_cast<int>(p.piece) << " at "
                                                      << p.position.x << ", " << p.position.z;
    }
}

TEST_F(CityLayoutTest, PiecesSitOnTheRightGround) {
    // Crossings sit at both ends of the road lines, so their joint box marks the outer edge of the
    // whole grid.
    Aabb roads;
    for (const CityPlacement& p : city())
        if (p.piece == CityPiece::RoadCrossing) roads.expand(tileBounds(p));
    // Centred on the origin.
    EXPECT_NEAR(roads.center().x, 0.0f, 1e-3f);
    EXPECT_NEAR(roads.center().z, 0.0f, 1e-3f);
    for (const CityPlacement& p : city()) {
        switch (p.piece) {
            case CityPiece::Building:
            case CityPiece::Tree:
            case CityPiece::ParkingSpot:
            case CityPiece::StreetLamp:
                EXPECT_FLOAT_EQ(p.position.y, CityModels::KerbHeight);
                // Only the pivot's x is compared with the grid, not the model's extent.
                EXPECT_GT(p.position.x, roads.min.x);
                EXPECT_LT(p.position.x, roads.max.x);
                break;
            case CityPiece::Water:
                // The water edge runs along the south side, beyond the last road.
                EXPECT_LT(worldBounds(p).max.z, roads.min.z);
                break;
            default: break;
        }
    }
}

TEST_F(CityLayoutTest, EveryPlacementBuildsAValidModel) {
    std::map<int, bool> seen;
    for (const CityPlacement& p : city()) {
        // Looking up a new key inserts false, so the first piece of each kind is built. Later ones
        // are skipped, except buildings, whose footprint, floors and style vary from one to the
        // next.
        if (seen[static_cast<int>(p.piece)] && p.piece != CityPiece::Building) continue;
        seen[static_cast<int>(p.piece)] = true;
        const Model m = CityLayout::modelFor(p);
        ASSERT_TRUE(test::modelIsValid(m)) << static_cast<int>(p.piece);
    }
    // The eight kinds are building, tree, parking spot, lamp, water, pavement, straight road and
    // crossing.
    EXPECT_EQ(seen.size(), 8u);
}

TEST(CityLayoutSizeTest, BadSizesGiveAnEmptyOrClampedCityWithAWarning) {
    Log log(false);
    EXPECT_TRUE(CityLayout::generate(1, 0, 5, log).empty());
    EXPECT_TRUE(CityLayout::generate(1, 5, -1, log).empty());
    // Each of the two rejected calls above logs once.
    EXPECT_EQ(log.count("no city"), 2u);
    const auto clamped = CityLayout::generate(1, CityLayout::MaxBlocks + 10, 1, log);
    EXPECT_EQ(log.count("clamping"), 1u);
    // An oversized request must match a city asked for at exactly MaxBlocks, at least in its
    // number of placements.
    EXPECT_EQ(clamped.size(), CityLayout::generate(1, CityLayout::MaxBlocks, 1).size());

    const auto single = CityLayout::generate(9, 1, 1);
    // One block has a crossing at each of its four corners. Its two pavements are the block's own
    // slab and the quay.
    EXPECT_EQ(only(single, CityPiece::RoadCrossing).size(), 4u);
    EXPECT_EQ(only(single, CityPiece::Pavement).size(), 2u);
}

}
}
