#pragma once
// Connects a robot's character health to the level: the player robot's death fails the level, a
// robot enemy's death counts a kill. A fatal hit on an enemy that also carries a DamageManager
// leaves its wreck, and one that also flies counts a second kill.
//
// The scene puts it beside the CharacterHealth of the player's robot (tag "Player") and of the
// robot enemy template (tag "Enemy").
#include "platform/core/Script.h"
#include "platform/packages/character/CharacterHealthHooks.h"

namespace trelm {

class RobotHealthHooks : public Script<RobotHealthHooks>, public CharacterHealthHooks {
public:
    static constexpr const char* kTypeName = "RobotHealthHooks";

    void onCharacterDeath(CharacterHealth& health) override;
    void onFatalDamage(CharacterHealth& health) override;
};

}
