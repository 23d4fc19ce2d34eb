/*
 * Picks one launcher by index and hands Fire on to it, so rate and ammunition limits stay with the
 * launcher. Both Fire and outside callers reach it through current.
 */
#include "platform/packages/weapons/WeaponController.h"

#include <string>

#include "platform/core/ContentError.h"
#include "platform/core/GameObject.h"
#include "platform/packages/weapons/WeaponLauncher.h"

namespace trelm {

void WeaponController::declare(Declare<WeaponController>& d) {
    d.field("weapons", &WeaponController::weapons);
    d.field("currentWeapon", &WeaponController::currentWeapon);
    d.op("Fire", &WeaponController::Fire);
}

void WeaponController::awake() {
    if (!weapons.empty()) return;
    for (WeaponLauncher* w : gameObject().getComponentsInChildren<WeaponLauncher>(true)) weapons.push_back(w);
}

WeaponLauncher& WeaponController::current() const {
    // Caught before the cast to std::size_t, which would turn -1 into a huge index and lose the
    // number the scene or controller wrote.
    if (currentWeapon < 0)
        throw ContentError("weapon " + std::to_string(currentWeapon) + " of 'weapons' (size " +
                           std::to_string(weapons.size()) + ")");
    return weapons[static_cast<std::size_t>(currentWeapon)].require();
}

bool WeaponController::Fire() { return current().Fire(); }

}
