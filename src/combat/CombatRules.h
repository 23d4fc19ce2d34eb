#pragma once
// This game's rules for the weapons kit, bound into its CombatHooks while a level runs:
//   - a "Bullet" goes off on anything not tagged "Player", an "EnemyBullet" on anything not
//     tagged "Enemy"; any other projectile never goes off on contact;
//   - a direct hit takes the projectile's damage off a DamageManager (its owner the killer), or
//     25 off a robot's CharacterHealth;
//   - each collider in a blast takes the damage off its vehicle's DamageManager and 100 off a
//     robot, once per collider;
//   - an aircraft's crash takes its crash damage, the scenery hit as the killer;
//   - the enemy pilots and gunners hunt the controller's `mainPlayer` while the level is under way.
//
// The scene keeps one, on the level's controller object; it unbinds when it goes.
#include <string_view>

#include "platform/core/Script.h"

namespace trelm {

class Collider;
class Projectile;
struct ProjectileContact;

class CombatRules : public Script<CombatRules> {
public:
    static constexpr const char* kTypeName = "CombatRules";

    static constexpr float kRobotDirectHit = 25;
    static constexpr float kRobotBlastHit = 100;

    // The contact rule alone, for a projectile tagged `projectileTag` touching one tagged `hitTag`.
    static bool accepts(std::string_view projectileTag, std::string_view hitTag);
    // The object whose health a collider stands for: its body's, else its own.
    static GameObject& vehicleOf(Collider& collider);

    void awake() override;
    void onDestroy() override;

private:
    static void directHit(const ProjectileContact& contact);
    static void blastHit(Projectile& projectile, Collider& collider);
};

}
