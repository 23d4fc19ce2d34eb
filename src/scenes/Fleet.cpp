/*
 * Finds a vehicle by id or by list position and falls back to the first, so callers get a valid
 * reference.
 */
#include "scenes/Fleet.h"

namespace trelm {

const FleetVehicle& fleetVehicle(int id) {
    for (const FleetVehicle& v : kFleet)
        if (v.id == id) return v;
    return kFleet.front();
}

const FleetVehicle& fleetAt(int vehicleNumber) {
    if (vehicleNumber < 0 || static_cast<std::size_t>(vehicleNumber) >= kFleet.size()) return kFleet.front();
    return kFleet[static_cast<std::size_t>(vehicleNumber)];
}

}
