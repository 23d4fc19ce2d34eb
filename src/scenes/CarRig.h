#pragma once
// Makes a spawned vehicle model drive: a Rigidbody and a chassis box on its root, a physics wheel
// under each of the model's "Wheel_<axle><R|L>" parts (the front axle steers, the rearmost pulls),
// and a CarController that moves each wheel part and its "Tyre_" twin onto its physics wheel.
#include <utility>
#include <vector>

#include "platform/packages/carphysics/CarTuning.h"

namespace trelm {

class CarController;
class GameObject;
class Model;
class RaycastVehicle;

class CarRig {
public:
    struct Wheels {
        RaycastVehicle* vehicle = nullptr;
        std::vector<std::pair<GameObject*, int>> parts;  // each rim and tyre, with the wheel it shows
    };
    // The body, chassis box and wheels alone, for a driver other than the car controller.
    static Wheels rigWheels(GameObject& root, const Model& model, const CarTuning& tuning);

    // Rigs `root`, spawned from `model`, with `tuning`; `useAxes` hands it to the player's axes.
    // Returns its controller. A model without wheel parts is a content error.
    static CarController& rig(GameObject& root, const Model& model, const CarTuning& tuning, bool useAxes);
};

}
