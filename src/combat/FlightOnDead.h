#pragma once
// A vehicle's death hook: the DamageManager beside it calls OnDead with the killer before
// anything else happens at death. This base does nothing; EnemyDead and PlayerDead report the
// death onwards.
#include "platform/core/Script.h"

namespace trelm {

class FlightOnDead : public Script<FlightOnDead> {
public:
    static constexpr const char* kTypeName = "FlightOnDead";

    // `killer` is whoever dealt the last hit, or nullptr.
    virtual void OnDead(GameObject* killer) { (void)killer; }
};

}
