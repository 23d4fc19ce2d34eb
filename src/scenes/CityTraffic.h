#pragma once
// Traffic for a city: the model kit's traffic cars in every paint, rigged to drive and switched
// off as templates, and a spawner that drives clones of them on the city's streets.
#include <vector>

#include "scenes/models/CityPlacement.h"

namespace trelm {

class GameObject;
class Model;
class ModelSpawner;
class Scene;

// The tag of a traffic car: the game switches such a car off, rather than removing it, when it dies.
inline constexpr const char* kTrafficCarTag = "TrafficCar";

class CityTraffic {
public:
    // The templates (under a switched-off "TrafficCars" holder) and a spawner named
    // "TrafficSpawner" for `population` cars on the streets of `city`. Returns the spawner's
    // object; the gameplay controller hangs it under the current camera.
    static GameObject& build(Scene& scene, ModelSpawner& models, const std::vector<CityPlacement>& city,
                             int population = 16);
    // One template: `model` spawned, rigged with wheels and a TrafficCar sized to it, tagged and
    // switched off.
    static GameObject& carTemplate(Scene& scene, ModelSpawner& models, const Model& model, GameObject* parent = nullptr);
};

}
