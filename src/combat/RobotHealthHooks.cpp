#include "combat/RobotHealthHooks.h"

#include "combat/DamageManager.h"
#include "gameplay/FailReason.h"
#include "gameplay/GameplayNames.h"
#include "gameplay/TrelmPlay.h"
#include "platform/core/Engine.h"
#include "platform/packages/flight/Aircraft.h"

namespace trelm {

void RobotHealthHooks::onCharacterDeath(CharacterHealth&) {
    const GameObject& self = gameObject();
    if (self.compareTag(tags::Player)) {
        noteFailure(engine(), fail::Destroyed);
        TrelmPlay::trelmPlayScript(engine())->GameOver();
    } else if (self.compareTag(tags::Enemy)) {
        TrelmPlay::trelmPlayScript(engine())->CheckForLevelComplete();
    }
}

void RobotHealthHooks::onFatalDamage(CharacterHealth&) {
    GameObject& self = gameObject();
    if (!self.compareTag(tags::Enemy)) return;
    if (auto* vehicle = self.getComponent<DamageManager>()) vehicle->CallDead();
    if (self.getComponent<Aircraft>()) TrelmPlay::trelmPlayScript(engine())->CheckForLevelComplete();
}

}
