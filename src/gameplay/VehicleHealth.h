#pragma once
// What the controller needs of a vehicle's damage component: its hit points, to set the level's
// health and draw the health bar. The damage component lives with combat, which stands on the
// controller (a death reports to it), so the controller reaches it through this instead.
#include "platform/core/GameObject.h"

namespace trelm {

class VehicleHealth {
public:
    virtual int hitPoints() const = 0;
    virtual void setHitPoints(int hp) = 0;

    // The damage component on `object`, or nullptr (the robot has none).
    static VehicleHealth* of(const GameObject& object) { return object.getComponent<VehicleHealth>(); }
    // The damage component on `object`; a content error when it has none.
    static VehicleHealth& require(const GameObject& object) {
        if (VehicleHealth* h = of(object)) return *h;
        throw ContentError("'" + object.name() + "' has no damage component");
    }

protected:
    ~VehicleHealth() = default;
};

}
