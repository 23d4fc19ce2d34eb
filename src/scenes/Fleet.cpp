#include "scenes/Fleet.h"

namespace trelm {

const FleetVehicle& fleetVehicle(int id) {
    for (const FleetVehicle& v : kFleet)
        if (v.id == id) return v;
    return kFleet.front();
}

}
