#pragma once
// Marks the middle of an air battle. The enemy pilots circle it and, with FixedFloor, never fly
// far below its height; the prefabs hand its position and FixedFloor to each pilot they build.
#include "platform/core/Script.h"

namespace trelm {

class BattleCenter : public Script<BattleCenter> {
public:
    static constexpr const char* kTypeName = "BattleCenter";
    static void declare(Declare<BattleCenter>& d);

    bool FixedFloor = true;
};

}
