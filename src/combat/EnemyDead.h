#pragma once
// An enemy's death hook: a kill by the player's side is reported to the level once.
//
// The scene puts it beside an enemy's (or a traffic car's) DamageManager.
#include "combat/FlightOnDead.h"

namespace trelm {

class EnemyDead : public ComponentType<EnemyDead, FlightOnDead> {
public:
    static constexpr const char* kTypeName = "EnemyDead";

    void OnDead(GameObject* killer) override;
};

}
