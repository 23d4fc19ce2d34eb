/*
 * Checks the level's state at each update and passes it to the enemy's brains when it changes,
 * until the character health reports death, which shuts them off for good.
 */
#include "combat/EnemyLevel.h"

#include "platform/core/Engine.h"
#include "platform/core/EnemyBrain.h"
#include "platform/packages/character/CharacterHealth.h"
#include "state/LevelEvents.h"
#include "state/Tags.h"

namespace trelm {

bool EnemyLevel::underWay(Engine& engine) { return engine.service<LevelEvents>().underWay(); }

bool EnemyLevel::holdsFire(Engine& engine) {
    const LevelEvents& level = engine.service<LevelEvents>();
    return level.inLevel() && !level.underWay();
}

// Set without comparing, so that `on_` and the brains agree before update begins to look for
// changes.
void EnemyLevel::start() { setBrains(underWay(engine())); }

void EnemyLevel::update() {
    // The object outlives its death by kFallenSeconds; this keeps later updates from waking the
    // brains or ordering the removal again.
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
