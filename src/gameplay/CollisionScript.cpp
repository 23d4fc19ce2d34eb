#include "gameplay/CollisionScript.h"

#include "gameplay/FailReason.h"
#include "gameplay/GameplayNames.h"
#include "gameplay/TrelmPlay.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "state/TrelmManager.h"

namespace trelm {
namespace {

constexpr double kFinishSeconds = 6;  // the finishing camera's shot before the panel

}

void CollisionScript::declare(Declare<CollisionScript>& d) { d.op("CallLevelComplete", &CollisionScript::CallLevelComplete); }

void CollisionScript::onTriggerEnter(Collider& other) {
    TrelmManager& m = TrelmManager::Instance(engine());
    if (m.levelComplete || m.gameOver || m.pause) return;
    const GameObject& volume = other.gameObject();
    TrelmPlay& play = TrelmPlay::trelmPlayScript(engine()).require();
    if (volume.compareTag(tags::Water)) {
        noteFailure(engine(), fail::Water);
        m.gameOver = true;
        play.GameOver();
    } else if (volume.compareTag(tags::Finish)) {
        log().info("completed");
        m.levelComplete = true;
        play.mainPlayer->requireChild(names::RotateCam).setActive(true);
        play.HideControlles();
        invoke("CallLevelComplete", kFinishSeconds);
    }
}

void CollisionScript::CallLevelComplete() { TrelmPlay::trelmPlayScript(engine())->LevelComplete(); }

}
