#pragma once
// The game's procedural models in one place: vehicles, robots, wrecks, city pieces and the city plan.
#include <cstdint>
#include <vector>

#include "scenes/models/BuildingModels.h"
#include "scenes/models/BusModels.h"
#include "scenes/models/CarModels.h"
#include "scenes/models/CityLayout.h"
#include "scenes/models/CityModels.h"
#include "scenes/models/JetModels.h"
#include "scenes/models/Model.h"

namespace trelm {

enum class WreckKind { Bus, Car, Van, EnemyCar, Jet };

// Conventions: metres, +Y up, facing +Z, origin at the ground centre of the footprint.
class ModelKit {
public:
    // Returns the player's bus (about 2.5 x 3 x 10 m).
    static Model bus(BusVariant variant = BusVariant::City);
    // Returns the flying bus: the bus with wings, jet pods and a tail fin.
    static Model flyingBus(BusVariant variant = BusVariant::City);
    // Returns the player's robot form (about 6 m tall).
    static Model robot();
    // Returns an enemy car.
    static Model enemyCar(EnemyCarVariant variant = EnemyCarVariant::Interceptor);
    // Returns an enemy jet (10 m wingspan).
    static Model enemyJet(JetVariant variant = JetVariant::Fighter);
    // Returns an enemy robot.
    static Model robotEnemy();
    // Returns a traffic car in `paint`.
    static Model trafficCar(TrafficCarVariant variant, Color paint);
    // Returns the traffic paint colours.
    static const std::vector<Color>& trafficColors();
    // Returns the wreck a destroyed vehicle of that kind leaves.
    static Model wreck(WreckKind kind, std::uint64_t seed = 1);
    // Returns the wreck of any model.
    static Model wreckOf(const Model& source, std::uint64_t seed);

    // Returns a straight road tile running along Z.
    static Model roadStraight();
    // Returns a junction tile.
    static Model roadCrossing();
    // Returns a raised pavement slab.
    static Model pavementBlock(float width, float depth);
    // Returns a building with `floors` storeys on a width x depth footprint.
    static Model building(float width, float depth, int floors, BuildingStyle style, LogTarget log = {});
    // Returns a tree.
    static Model tree(TreeVariant variant = TreeVariant::Round);
    // Returns a water tile.
    static Model waterTile();
    // Returns a parking bay.
    static Model parkingSpot();
    // Returns a street lamp.
    static Model streetLamp();
    // A round practice target on a post, its face towards +Z.
    static Model practiceTarget();

    // Returns the placements of a blocksX x blocksZ city; deterministic for a seed.
    static std::vector<CityPlacement> cityLayout(std::uint64_t seed, int blocksX, int blocksZ, LogTarget log = {});
    // Returns the model for one placement of cityLayout.
    static Model forPlacement(const CityPlacement& placement);
    // Returns one of every model the kit makes, each uniquely named (previews, checks, preloading).
    static std::vector<Model> catalogue();
};

}
