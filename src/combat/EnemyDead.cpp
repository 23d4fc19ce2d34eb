#include "combat/EnemyDead.h"

#include "gameplay/GameplayNames.h"
#include "platform/core/Engine.h"
#include "state/LevelEvents.h"

namespace trelm {

void EnemyDead::OnDead(GameObject* killer) {
    // Enemy fire and crashes into the scenery are no kill of the player's.
    if (killer && killer->compareTag(tags::Player)) engine().service<LevelEvents>().kill({killer, &gameObject()});
    FlightOnDead::OnDead(killer);
}

}
