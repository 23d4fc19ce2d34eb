#include "platform/packages/character/CharacterHealth.h"

#include <vector>

#include "platform/packages/character/CharacterHealthHooks.h"
#include "platform/packages/character/CharacterMath.h"
#include "platform/packages/character/CharacterMotor.h"

namespace trelm {

void CharacterHealth::declare(Declare<CharacterHealth>& d) {
    d.field("health", &CharacterHealth::health);
    d.field("maxHealth", &CharacterHealth::maxHealth);
    d.field("damageMultiplier", &CharacterHealth::damageMultiplier);
    d.field("acceptsDamage", &CharacterHealth::acceptsDamage);
    d.op("TakeDamage", &CharacterHealth::TakeDamage);
    d.op("NotifyDeath", &CharacterHealth::NotifyDeath);
}

template <class F>
void CharacterHealth::forEachHook(F&& f) {
    // A hook may destroy the object or add scripts; the list taken first is the one served.
    const std::vector<CharacterHealthHooks*> hooks = gameObject().getComponents<CharacterHealthHooks>();
    for (CharacterHealthHooks* h : hooks) f(*h);
}

void CharacterHealth::TakeDamage(float amount) {
    if (!character::takesDamage(health, acceptsDamage, dead_)) return;
    health = character::healthAfterHit(health, amount, damageMultiplier, maxHealth);
    if (health > 0.0f) return;
    if (CharacterMotor* motor = gameObject().getComponent<CharacterMotor>())
        motor->Die();  // its fall runs the death notification
    NotifyDeath();     // does nothing when the motor's fall already ran it
    forEachHook([&](CharacterHealthHooks& h) { h.onFatalDamage(*this); });
}

void CharacterHealth::NotifyDeath() {
    if (dead_) return;
    dead_ = true;
    health = 0.0f;
    // A character killed outright (not by a hit) still falls.
    if (CharacterMotor* motor = gameObject().getComponent<CharacterMotor>(); motor && !motor->dead()) motor->Die();
    forEachHook([&](CharacterHealthHooks& h) { h.onCharacterDeath(*this); });
}

float CharacterHealth::fraction() const {
    if (maxHealth <= 0.0f) return 0.0f;
    return glm::clamp(health / maxHealth, 0.0f, 1.0f);
}

}
