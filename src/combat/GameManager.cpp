/*
 * Zeroes the score counters when the scene starts and relays a game-over call, by operation name,
 * to the object wired as the display.
 */
#include "combat/GameManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace trelm {

void GameManager::declare(Declare<GameManager>& d) {
    d.field("Score", &GameManager::Score);
    d.field("Killed", &GameManager::Killed);
    d.field("display", &GameManager::display);
    d.op("GameOver", &GameManager::GameOver);
}

void GameManager::start() {
    Score = 0;
    Killed = 0;
}

// With no display wired the call ends silently; the warning is for an object that is wired but
// does not take the message.
void GameManager::GameOver() {
    GameObject* shown = display.get();
    if (shown && !shown->sendMessage("SetMode", kGameOverMode))
        log().warning("GameManager: '" + shown->path() + "' has no display with an operation SetMode");
}

}
