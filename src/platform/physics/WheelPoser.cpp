#include "platform/physics/WheelPoser.h"

#include "platform/core/Transform.h"
#include "platform/physics/RaycastVehicle.h"

namespace trelm {

void WheelPoser::place(std::size_t k, Transform& part, const RaycastVehicle& vehicle, int wheel, const Quat& bodyTurn) {
    if (k >= restTurns_.size()) {
        restTurns_.resize(k + 1, Quat(1, 0, 0, 0));
        known_.resize(k + 1, false);
    }
    // Parts move only here, so until their first move they still sit as the model made them.
    if (!known_[k]) {
        restTurns_[k] = glm::inverse(bodyTurn) * part.rotation();
        known_[k] = true;
    }
    part.setPosition(vehicle.wheelPosition(wheel));
    part.setRotation(vehicle.wheelRotation(wheel) * restTurns_[k]);
}

}
