/*
 * Turns a trigger entry into a loss or a win, with the shared TrelmManager flags as the gate: the
 * first outcome sets its flag, and later entries return early. A loss is reported at once, a win
 * by a delayed call.
 */
#include "gameplay/CollisionScript.h"

#include "gameplay/FailReason.h"
#include "gameplay/GameplayNames.h"
#include "gameplay/LevelController.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "state/LevelEvents.h"
#include "state/TrelmManager.h"

namespace trelm {
namespace {

constexpr double kFinishSeconds = 6;  // the finishing camera's shot before the panel

}

void CollisionScript::declare(Declare<CollisionScript>& d) { d.op("CallLevelComplete", &CollisionScript::CallLevelComplete); }

void CollisionScript::onTriggerEnter(Collider& other) {
    TrelmManager& m = TrelmManager::Instance(engine());
    if (m.levelComplete || m.gameOver || m.pause) return;
    GameObject& volume = other.gameObject();
    if (volume.compareTag(tags::Water)) {
        // A cause noted earlier stays, so this one is stored only if none was.
        noteFailure(engine(), fail::Water);
        m.gameOver = true;
        LevelEvents& level = engine().service<LevelEvents>();
        level.playerDied({DeathCause::Drowned, level.player(), &volume});
    } else if (volume.compareTag(tags::Finish)) {
        TrelmPlay& play = levelController(engine());
        log().info("completed");
        // Set before the six-second wait, so water touched during the finishing shot cannot turn
        // the win into a loss.
        m.levelComplete = true;
        play.mainPlayer->requireChild(names::RotateCam).setActive(true);
        play.HideControlles();
        invoke("CallLevelComplete", kFinishSeconds);
    }
}

void CollisionScript::CallLevelComplete() { engine().service<LevelEvents>().finished(); }

}
