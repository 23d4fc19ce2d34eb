#pragma once
// Makes a spawned vehicle model drive: a Rigidbody and a chassis box on its root, a physics wheel
// under each of the model's "Wheel_<axle><R|L>" parts (the front axle steers, the rearmost pulls),
// and a CarController that moves each wheel part and its "Tyre_" twin onto its physics wheel.
#include "platform/packages/carphysics/CarTuning.h"

namespace trelm {

class CarController;
class GameObject;
class Model;

class CarRig {
public:
    // Rigs `root`, spawned from `model`, with `tuning`; `useAxes` hands it to the player's axes.
    // Returns its controller. A model without wheel parts is a content error.
    static CarController& rig(GameObject& root, const Model& model, const CarTuning& tuning, bool useAxes);
};

}
