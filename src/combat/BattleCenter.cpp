/*
 * Exposes the battle marker's floor switch to the scene by name.
 */
#include "combat/BattleCenter.h"

namespace trelm {

void BattleCenter::declare(Declare<BattleCenter>& d) { d.field("FixedFloor", &BattleCenter::FixedFloor); }

}
