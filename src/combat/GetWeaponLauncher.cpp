/*
 * Registers the launcher reference under the name "wp" for wiring.
 */
#include "combat/GetWeaponLauncher.h"

#include "platform/packages/weapons/WeaponLauncher.h"

namespace trelm {

void GetWeaponLauncher::declare(Declare<GetWeaponLauncher>& d) { d.field("wp", &GetWeaponLauncher::wp); }

}
