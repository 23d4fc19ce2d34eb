/*
 * Gives callers one entry point for models and city layouts, passing most calls straight to the
 * class that builds them. Only wreck() and catalogue() add logic of their own: the first picks an
 * intact model to turn into a wreck, the second calls the other methods to collect samples. No
 * state is held here, and models are built afresh on every call.
 */
#include "scenes/models/ModelKit.h"

#include "scenes/models/RobotModels.h"
#include "scenes/models/WreckModels.h"

namespace trelm {

Model ModelKit::bus(BusVariant variant) {
    return BusModels::bus(variant);
}

Model ModelKit::flyingBus(BusVariant variant) {
    return BusModels::flyingBus(variant);
}

Model ModelKit::robot() {
    return RobotModels::robot();
}

Model ModelKit::enemyCar(EnemyCarVariant variant) {
    return CarModels::enemyCar(variant);
}

Model ModelKit::enemyJet(JetVariant variant) {
    return JetModels::enemyJet(variant);
}

Model ModelKit::robotEnemy() {
    return RobotModels::robotEnemy();
}

Model ModelKit::trafficCar(TrafficCarVariant variant, Color paint) {
    return CarModels::trafficCar(variant, paint);
}

const std::vector<Color>& ModelKit::trafficColors() {
    return CarModels::trafficColors();
}

Model ModelKit::wreck(WreckKind kind, std::uint64_t seed) {
    // Car leaves the switch and shares the final return, so a value outside the listed kinds also
    // gives a sedan wreck. Calls without arguments use the defaults in the class declaration, so
    // changing those changes the wrecks too. The paint lookups need trafficColors() to hold at
    // least one colour.
    switch (kind) {
        case WreckKind::Bus: return wreckOf(bus(), seed);
        case WreckKind::Van: return wreckOf(trafficCar(TrafficCarVariant::Van, trafficColors()[0]), seed);
        case WreckKind::EnemyCar: return wreckOf(enemyCar(), seed);
        case WreckKind::Jet: return wreckOf(enemyJet(), seed);
        case WreckKind::Car: break;
    }
    return wreckOf(trafficCar(TrafficCarVariant::Sedan, trafficColors()[0]), seed);
}

// Takes any model, so wrecks can be made from sources other than the kinds above. The source is
// read through a const reference, which is why wreck() can pass a temporary.
Model ModelKit::wreckOf(const Model& source, std::uint64_t seed) {
    return WreckModels::wreckOf(source, seed);
}

Model ModelKit::roadStraight() {
    return CityModels::roadStraight();
}

Model ModelKit::roadCrossing() {
    return CityModels::roadCrossing();
}

Model ModelKit::pavementBlock(float width, float depth) {
    return CityModels::pavementBlock(width, depth);
}

Model ModelKit::building(float width, float depth, int floors, BuildingStyle style, LogTarget log) {
    return BuildingModels::building(width, depth, floors, style, log);
}

Model ModelKit::tree(TreeVariant variant) {
    return CityModels::tree(variant);
}

Model ModelKit::waterTile() {
    return CityModels::waterTile();
}

Model ModelKit::parkingSpot() {
    return CityModels::parkingSpot();
}

Model ModelKit::streetLamp() {
    return CityModels::streetLamp();
}

Model ModelKit::practiceTarget() {
    return CityModels::practiceTarget();
}

std::vector<CityPlacement> ModelKit::cityLayout(std::uint64_t seed, int blocksX, int blocksZ, LogTarget log) {
    return CityLayout::generate(seed, blocksX, blocksZ, log);
}

// Turns one entry from cityLayout() into its model; the caller still has to apply the entry's
// position, rotation and scale.
Model ModelKit::forPlacement(const CityPlacement& placement) {
    return CityLayout::modelFor(placement);
}

// The lists are written out by hand, so a new variant or kind must be added here to appear. Every
// model is rebuilt on each call, and each wreck builds its intact source again.
std::vector<Model> ModelKit::catalogue() {
    std::vector<Model> all;
    for (BusVariant v : {BusVariant::City, BusVariant::School, BusVariant::Coach}) {
        all.push_back(bus(v));
        all.push_back(flyingBus(v));
    }
    all.push_back(robot());
    all.push_back(robotEnemy());
    for (EnemyCarVariant v : {EnemyCarVariant::Interceptor, EnemyCarVariant::Rammer}) all.push_back(enemyCar(v));
    for (JetVariant v : {JetVariant::Fighter, JetVariant::Interceptor}) all.push_back(enemyJet(v));
    // Gives each body its own colour: hatchback 0, sedan 1, van 2. The index is unchecked, so
    // trafficColors() must hold at least three entries.
    int paint = 0;
    for (TrafficCarVariant v : {TrafficCarVariant::Hatchback, TrafficCarVariant::Sedan, TrafficCarVariant::Van})
        all.push_back(trafficCar(v, trafficColors()[static_cast<std::size_t>(paint++)]));
    for (WreckKind k : {WreckKind::Bus, WreckKind::Car, WreckKind::Van, WreckKind::EnemyCar, WreckKind::Jet})
        all.push_back(wreck(k));
    all.push_back(roadStraight());
    all.push_back(roadCrossing());
    // Sized as one full city block, 48 by 48 m.
    all.push_back(pavementBlock(CityLayout::BlockSize, CityLayout::BlockSize));
    // All four samples stay within BuildingModels' limits of 3 m and 1 to 40 floors, so no size is
    // clamped.
    all.push_back(building(16.0f, 14.0f, 12, BuildingStyle::Office));
    all.push_back(building(14.0f, 12.0f, 6, BuildingStyle::Apartment));
    all.push_back(building(12.0f, 10.0f, 2, BuildingStyle::Shop));
    all.push_back(building(18.0f, 18.0f, 24, BuildingStyle::Tower));
    all.push_back(tree(TreeVariant::Round));
    all.push_back(tree(TreeVariant::Pine));
    all.push_back(waterTile());
    all.push_back(parkingSpot());
    all.push_back(streetLamp());
    all.push_back(practiceTarget());
    return all;
}

}
