#pragma once
// The player's vehicles, in the shop's order (vehicle number 0, 1, 2): each one's id (which
// names its stored keys), price and body style.
#include <array>

#include "platform/i18n/Marker.h"
#include "scenes/models/BusModels.h"

namespace trelm {

struct FleetVehicle {
    int id;
    int price;
    BusVariant body;
    const char* name;    // as the shop shows it
    const char* object;  // its model's object name in the menus
    float speed, armour, firepower;  // 0..1, for the shop's bars
};

// The first is the bus every player starts with.
inline constexpr std::array<FleetVehicle, 3> kFleet{{
    {1, 0, BusVariant::City, N_("City bus"), "CityBus", 0.55f, 0.45f, 0.40f},
    {2, 1000, BusVariant::School, N_("School bus"), "SchoolBus", 0.50f, 0.75f, 0.60f},
    {3, 2000, BusVariant::Coach, N_("Coach"), "Coach", 0.85f, 0.90f, 0.85f},
}};

// The vehicle with `id`, or the first one when no vehicle has it.
const FleetVehicle& fleetVehicle(int id);
// The vehicle at list position `vehicleNumber` (as "VehicleNumber" stores it), or the first one
// when the number is no position.
const FleetVehicle& fleetAt(int vehicleNumber);

}
