#pragma once
// The player vehicle's death hook: tells the scene's GameManager, which shows the weapons kit's
// game-over screen. The level's own failure comes from the DamageManager itself.
//
// The scene puts it beside the bus's and the flying bus's DamageManager.
#include "combat/FlightOnDead.h"

namespace trelm {

class PlayerDead : public ComponentType<PlayerDead, FlightOnDead> {
public:
    static constexpr const char* kTypeName = "PlayerDead";

    void OnDead(GameObject* killer) override;
};

}
