/*
 * Makes the templates and the spawner for a city's traffic. build creates a switched-off holder,
 * fills it with one template for each pairing of a car variant and a paint, and gives the spawner
 * references to them and the road network built from the same placements. carTemplate turns one
 * model into such a car: spawned, rigged, measured and switched off.
 */
#include "scenes/CityTraffic.h"

#include "platform/core/Scene.h"
#include "platform/packages/carphysics/CarPresets.h"
#include "platform/packages/traffic/TrafficCar.h"
#include "platform/packages/traffic/TrafficSpawner.h"
#include "scenes/CarRig.h"
#include "scenes/CityRoads.h"
#include "scenes/ModelSpawner.h"
#include "scenes/models/ModelKit.h"

namespace trelm {

GameObject& CityTraffic::carTemplate(Scene& scene, ModelSpawner& models, const Model& model, GameObject* parent) {
    const CarTuning& tuning = carPreset(CarPreset::TrafficCar);
    GameObject& root = models.spawn(scene, model, parent);
    root.setTag(kTrafficCarTag);
    const CarRig::Wheels wheels = CarRig::rigWheels(root, model, tuning);
    auto& car = root.addComponent<TrafficCar>();
    // Length runs along z and width along x, so a longer model such as a van gets its own size
    // without a table to keep.
    const Aabb bounds = model.bounds();
    car.lengthM = bounds.size().z;
    car.widthM = bounds.size().x;
    car.maxSteerDeg = tuning.maxSteerDeg;
    for (const auto& [part, wheel] : wheels.parts) car.addWheelObject(*part, wheel);
    root.setActive(false);
    return root;
}

GameObject& CityTraffic::build(Scene& scene, ModelSpawner& models, const std::vector<CityPlacement>& city, int population) {
    GameObject& holder = scene.create("TrafficCars");
    holder.setActive(false);
    GameObject& spawnerObject = scene.create("TrafficSpawner");
    auto& spawner = spawnerObject.addComponent<TrafficSpawner>();
    spawner.population = population;
    const TrafficCarVariant variants[] = {TrafficCarVariant::Hatchback, TrafficCarVariant::Sedan, TrafficCarVariant::Van};
    for (const TrafficCarVariant v : variants)
        for (const Color& paint : ModelKit::trafficColors())
            spawner.carTemplates.push_back(Ref<GameObject>(carTemplate(scene, models, ModelKit::trafficCar(v, paint), &holder)));
    spawner.setRoads(CityRoads::build(city));
    return spawnerObject;
}

}
