#pragma once
// Makes a player body's launcher reachable: the lock-on zones switch its seeking, and a spawned
// wreck switches it off.
//
// The scene puts it on each player body, `wp` wired to the launcher that locks on.
#include "gameplay/WeaponLauncherHolder.h"
#include "platform/core/Script.h"

namespace trelm {

class GetWeaponLauncher : public Script<GetWeaponLauncher>, public WeaponLauncherHolder {
public:
    static constexpr const char* kTypeName = "GetWeaponLauncher";
    static void declare(Declare<GetWeaponLauncher>& d);

    Ref<WeaponLauncher> wp;

    WeaponLauncher* heldLauncher() const override { return wp.get(); }
};

}
