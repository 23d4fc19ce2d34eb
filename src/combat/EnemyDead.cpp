#include "combat/EnemyDead.h"

#include "gameplay/GameplayNames.h"
#include "gameplay/TrelmPlay.h"
#include "platform/core/Engine.h"

namespace trelm {

void EnemyDead::OnDead(GameObject* killer) {
    // Enemy fire and crashes into the scenery are no kill of the player's.
    if (killer && killer->compareTag(tags::Player)) TrelmPlay::trelmPlayScript(engine())->CheckForLevelComplete();
    FlightOnDead::OnDead(killer);
}

}
