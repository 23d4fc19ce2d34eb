#pragma once
// One vehicle of the shop: its identifier and its price, which it owns in the settings store
// under "_VehicleType" + ID. A plain record kept in the shop's list, not a script.
#include <string>

namespace trelm {

class SettingsStore;

class Vehicle {
public:
    Vehicle() = default;
    Vehicle(int id, int price) : ID(id), _VehiclePrice(price) {}

    int ID = 0;
    // The configured price until the store says otherwise; 0 or less means owned.
    int _VehiclePrice = 1000;

    // Loads the stored price and returns it: every read goes to the store.
    int VehiclePrice(const SettingsStore& store);
    // Keeps the price and saves it, flushed to disk at once so a purchase outlives the process.
    void VehiclePrice(SettingsStore& store, int price);

    // Reads the stored price, keeping the current one for an absent key.
    void LoadPrice(const SettingsStore& store);
    // Writes the price and flushes.
    void SavePrice(SettingsStore& store) const;

    // "ID 2, price 1000", as scenarios and logs read a record.
    std::string describe() const;
};

}
