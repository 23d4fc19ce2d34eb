/*
 * Keeps a vehicle's price in the settings store, with the field in memory as a working copy: the
 * getter refreshes that copy before returning it, and the setter changes it first because saving
 * writes whatever it holds.
 */
#include "menus/Vehicle.h"

#include "platform/store/SettingsStore.h"
#include "state/StoredKeys.h"

namespace trelm {

int Vehicle::VehiclePrice(const SettingsStore& store) {
    LoadPrice(store);
    return _VehiclePrice;
}

void Vehicle::VehiclePrice(SettingsStore& store, int price) {
    _VehiclePrice = price;
    SavePrice(store);
}

void Vehicle::LoadPrice(const SettingsStore& store) { _VehiclePrice = store.getInt(keys::vehicleType(ID), _VehiclePrice); }

void Vehicle::SavePrice(SettingsStore& store) const {
    store.setInt(keys::vehicleType(ID), _VehiclePrice);
    store.flush();
}

std::string Vehicle::describe() const {
    return "ID " + std::to_string(ID) + ", price " + std::to_string(_VehiclePrice);
}

}
