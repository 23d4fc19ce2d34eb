#pragma once
// Cars: the enemies' attack cars and the city's traffic.
#include <vector>

#include "scenes/models/Model.h"

namespace trelm {

enum class EnemyCarVariant { Interceptor, Rammer };
enum class TrafficCarVariant { Hatchback, Sedan, Van };

// Parts Body, Chassis, Glass, Stickers, Lights and four Tyre_* / Wheel_* pairs; enemy cars add "Armor".
class CarModels {
public:
    // Returns an enemy car: low and dark with red accents, or armoured with a ram plough.
    static Model enemyCar(EnemyCarVariant variant);
    // Returns a traffic car painted `paint`.
    static Model trafficCar(TrafficCarVariant variant, Color paint);
    // Returns the traffic paint colours, bright so cars read against grey roads.
    static const std::vector<Color>& trafficColors();
    // Returns the variant's short name.
    static const char* variantName(EnemyCarVariant variant);
    // Returns the variant's short name.
    static const char* variantName(TrafficCarVariant variant);
};

}
