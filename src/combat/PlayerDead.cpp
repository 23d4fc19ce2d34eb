/*
 * Passes the death to the scene's GameManager, if there is one, then runs the base hook.
 */
#include "combat/PlayerDead.h"

#include "combat/GameManager.h"
#include "platform/core/Engine.h"

namespace trelm {

void PlayerDead::OnDead(GameObject* killer) {
    if (GameManager* keeper = engine().findObjectOfType<GameManager>()) keeper->GameOver();
    FlightOnDead::OnDead(killer);
}

}
