#pragma once
// What the lock-on zones need of a body's launcher holder: the launcher whose seeking they
// switch. The holder lives with combat, which stands on gameplay, so a zone reaches it through
// this instead (as the controller reaches a damage component through VehicleHealth).
#include "platform/core/GameObject.h"

namespace trelm {

class WeaponLauncher;

class WeaponLauncherHolder {
public:
    // The launcher held, or nullptr when none is wired.
    virtual WeaponLauncher* heldLauncher() const = 0;

    // The holder on `object`, or nullptr.
    static WeaponLauncherHolder* of(const GameObject& object) { return object.getComponent<WeaponLauncherHolder>(); }

protected:
    ~WeaponLauncherHolder() = default;
};

}
