/*
 * Gives a model's shared materials the look of the chosen vehicle, numbered 0 to 2. Starting reads
 * that number from the store, leaves the materials alone for any other, and checks that all three
 * are wired before it changes the first.
 */
#include "appearance/MaterialChanger.h"

#include "platform/core/Engine.h"
#include "platform/store/StoreService.h"
#include "state/StoredKeys.h"

namespace trelm {

void MaterialChanger::declare(Declare<MaterialChanger>& d) {
    d.value("bodyMaterial", &MaterialChanger::bodyMaterial);
    d.value("headMaterial", &MaterialChanger::headMaterial);
    d.value("antenaMaterial", &MaterialChanger::antenaMaterial);
    d.value("textures", &MaterialChanger::textures);
}

Color MaterialChanger::colorFor(int vehicleNumber) {
    switch (vehicleNumber) {
    case 0: return {1, 0, 0, 1};
    case 1: return {0, 0, 1, 1};
    // Serves vehicle 2, since start() turns other numbers away before asking.
    default: return {1, 235.0f / 255.0f, 4.0f / 255.0f, 1};
    }
}

void MaterialChanger::start() {
    const int n = engine().service<StoreService>().store().getInt(keys::VehicleNumber);
    // Only the first three vehicles have a dress; any other keeps the materials as they are.
    if (n < 0 || n > 2) return;
    if (!bodyMaterial || !headMaterial || !antenaMaterial)
        throw ContentError("'" + gameObject().path() + "': MaterialChanger is missing a material");
    // Vehicle numbers count from 0, so they index the list directly.
    bodyMaterial->setMainTexture(textures[static_cast<std::size_t>(n)]);
    antenaMaterial->setColor(colorFor(n));
    headMaterial->setColor(colorFor(n));
}

}
