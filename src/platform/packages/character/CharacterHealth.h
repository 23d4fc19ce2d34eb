#pragma once
// A character's health: a hit scales by the damage multiplier and keeps health within
// 0..maximum; the hit that empties it tells the motor to die, whose fall runs the death
// notification. The notification marks the character dead once and raises its death event for
// the hooks on the object (CharacterHealthHooks).
#include "platform/core/Script.h"

namespace trelm {

class CharacterHealthHooks;

class CharacterHealth : public Script<CharacterHealth> {
public:
    static constexpr const char* kTypeName = "CharacterHealth";
    static void declare(Declare<CharacterHealth>& d);

    // Scene-set.
    float health = 100.0f;
    float maxHealth = 100.0f;
    float damageMultiplier = 1.0f;
    bool acceptsDamage = true;

    // The damage step: ignored when the character is dead, at 0 health or not taking damage.
    void TakeDamage(float amount);
    // The death notification: marks the character dead with health 0 and raises the death event;
    // later calls do nothing.
    void NotifyDeath();

    // Whether the death notification has run.
    bool dead() const { return dead_; }
    // Health as a share of the maximum, 0..1 (a health bar's fill).
    float fraction() const;

private:
    template <class F>
    void forEachHook(F&& f);

    bool dead_ = false;
};

}
