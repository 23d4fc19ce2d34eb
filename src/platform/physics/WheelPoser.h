#pragma once
// Moves the model parts that show a raycast vehicle's wheels onto them each frame, for every kit
// that drives one. A part keeps the turn it had in the body's frame when it was first posed (the
// model's own), with the wheel's steering and spin on top.
#include <cstddef>
#include <vector>

#include "platform/core/Math.h"

namespace trelm {

class RaycastVehicle;
class Transform;

class WheelPoser {
public:
    // Puts `part` (the k-th part its owner poses) on `wheel`; `bodyTurn` is the vehicle body's
    // world rotation this frame.
    void place(std::size_t k, Transform& part, const RaycastVehicle& vehicle, int wheel, const Quat& bodyTurn);

private:
    std::vector<Quat> restTurns_;
    std::vector<bool> known_;
};

}
