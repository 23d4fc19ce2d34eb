#include "combat/EnemyLevel.h"

#include "gameplay/TrelmPlay.h"
#include "platform/core/Engine.h"
#include "platform/core/EnemyBrain.h"
#include "platform/packages/character/CharacterHealth.h"
#include "state/Tags.h"
#include "state/TrelmManager.h"

namespace trelm {

bool EnemyLevel::underWay(Engine& engine) {
    const TrelmPlay* play = TrelmPlay::trelmPlayScript(engine).get();
    if (!play || !play->levelStarted) return false;
    const TrelmManager& m = TrelmManager::Instance(engine);
    return !m.pause && !m.gameOver && !m.levelComplete;
}

bool EnemyLevel::holdsFire(Engine& engine) { return TrelmPlay::trelmPlayScript(engine) && !underWay(engine); }

void EnemyLevel::start() { setBrains(underWay(engine())); }

void EnemyLevel::update() {
    if (fallen_) return;
    if (const auto* health = gameObject().getComponent<CharacterHealth>(); health && health->dead()) {
        fallen_ = true;
        setBrains(false);
        gameObject().setTag(std::string(tags::Untagged));
        engine().destroy(gameObject(), kFallenSeconds);
        return;
    }
    const bool on = underWay(engine());
    if (on != on_) setBrains(on);
}

void EnemyLevel::setBrains(bool on) {
    on_ = on;
    for (EnemyBrain* brain : gameObject().getComponentsInChildren<EnemyBrain>()) brain->holdStill(!on);
}

}
