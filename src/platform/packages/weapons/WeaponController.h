#pragma once
// The weapons of one vehicle: a list of launchers and which one fires. A controller writes
// `currentWeapon` and calls Fire.
#include "platform/core/Script.h"

namespace trelm {

class WeaponLauncher;

class WeaponController : public Script<WeaponController> {
public:
    static constexpr const char* kTypeName = "WeaponController";
    static void declare(Declare<WeaponController>& d);

    // Wired by the scene; left empty, it takes the launchers on its object and below, in order.
    CheckedList<Ref<WeaponLauncher>> weapons;
    int currentWeapon = 0;  // an index into `weapons`

    // Fires the weapon at `currentWeapon`; false when that launcher may not fire now. An index
    // past the list is a content error.
    bool Fire();
    // The weapon at `currentWeapon`.
    WeaponLauncher& current() const;

    void awake() override;
};

}
