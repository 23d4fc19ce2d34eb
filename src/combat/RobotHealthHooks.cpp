/*
 * Sorts a robot's health callbacks by its tag and passes them to LevelEvents; an object tagged
 * neither player nor enemy is ignored.
 */
#include "combat/RobotHealthHooks.h"

#include "combat/DamageManager.h"
#include "gameplay/FailReason.h"
#include "gameplay/GameplayNames.h"
#include "platform/core/Engine.h"
#include "platform/packages/flight/Aircraft.h"
#include "state/LevelEvents.h"

namespace trelm {

void RobotHealthHooks::onCharacterDeath(CharacterHealth&) {
    GameObject& self = gameObject();
    LevelEvents& level = engine().service<LevelEvents>();
    if (self.compareTag(tags::Player)) {
        // Noted first, so the reason is already recorded when the level hears of the death.
        noteFailure(engine(), fail::Destroyed);
        level.playerDied({DeathCause::Killed, &self, nullptr});
    } else if (self.compareTag(tags::Enemy)) {
        level.kill({nullptr, &self});
    }
}

void RobotHealthHooks::onFatalDamage(CharacterHealth&) {
    GameObject& self = gameObject();
    if (!self.compareTag(tags::Enemy)) return;
    // The two lookups are independent: an enemy that flies is counted here even if it has no
    // DamageManager.
    if (auto* vehicle = self.getComponent<DamageManager>()) vehicle->CallDead();
    if (self.getComponent<Aircraft>()) engine().service<LevelEvents>().kill({nullptr, &self});
}

}
