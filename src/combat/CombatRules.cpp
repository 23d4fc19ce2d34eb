/*
 * Fills five callbacks of the CombatHooks service when the script wakes and empties the same five
 * when it is destroyed, so contacts, hits, blasts, crashes and the choice of whom to hunt follow
 * this game's tags and health components. Damage ends either in DamageManager::ApplyDamage, which
 * is also told the killer, or in CharacterHealth::TakeDamage, which gets a fixed amount and no
 * killer.
 */
#include "combat/CombatRules.h"

#include "combat/DamageManager.h"
#include "combat/EnemyLevel.h"
#include "gameplay/GameplayNames.h"
#include "platform/core/Engine.h"
#include "platform/packages/character/CharacterHealth.h"
#include "platform/packages/weapons/CombatHooks.h"
#include "platform/packages/weapons/Projectile.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "state/LevelEvents.h"
#include "state/Tags.h"

namespace trelm {

bool CombatRules::accepts(std::string_view projectileTag, std::string_view hitTag) {
    if (projectileTag == tags::EnemyBullet) return hitTag != tags::Enemy;
    if (projectileTag == tags::Bullet) return hitTag != tags::Player;
    return false;
}

GameObject& CombatRules::vehicleOf(Collider& collider) {
    Rigidbody* body = collider.attachedRigidbody();
    return body ? body->gameObject() : collider.gameObject();
}

// Health is looked up on the contact's object as given, without vehicleOf. An object with both
// kinds of health loses only from its DamageManager.
void CombatRules::directHit(const ProjectileContact& contact) {
    GameObject& hit = contact.object;
    if (auto* health = hit.getComponent<DamageManager>())
        health->ApplyDamage(contact.projectile.damage, contact.projectile.owner.get());
    else if (auto* robot = hit.getComponent<CharacterHealth>())
        robot->TakeDamage(kRobotDirectHit);
}

// Nothing here remembers a vehicle already hit, so a blast of 40 reported for three colliders of
// one car takes 120. The two checks are independent: an object with both kinds of health loses
// from both.
void CombatRules::blastHit(Projectile& projectile, Collider& collider) {
    GameObject& hit = vehicleOf(collider);
    if (auto* health = hit.getComponent<DamageManager>()) health->ApplyDamage(projectile.damage, projectile.owner.get());
    if (auto* robot = hit.getComponent<CharacterHealth>()) robot->TakeDamage(kRobotBlastHit);
}

void CombatRules::awake() {
    CombatHooks& hooks = engine().service<CombatHooks>();
    hooks.acceptContact = [](const ProjectileContact& c) {
        return accepts(c.projectile.gameObject().tag(), c.object.tag());
    };
    hooks.directHit = &CombatRules::directHit;
    hooks.explosionHit = &CombatRules::blastHit;
    hooks.crash = [](const CrashReport& r) {
        if (auto* health = r.aircraft.getComponent<DamageManager>()) health->ApplyDamage(r.damage, &r.killer);
    };
    // The callback holds the engine, not this script, and asks for the player on every call, so a
    // change of body needs no rebinding.
    Engine* e = &engine();
    hooks.player = [e]() -> GameObject* {
        // Nobody is hunted during the briefing, a pause, or once the level is decided.
        if (!EnemyLevel::underWay(*e)) return nullptr;
        GameObject* body = e->service<LevelEvents>().player();
        // A dead body is retagged before it goes: nobody shoots at a wreck.
        return body && body->activeInHierarchy() && body->compareTag(tags::Player) ? body : nullptr;
    };
}

void CombatRules::onDestroy() {
    CombatHooks& hooks = engine().service<CombatHooks>();
    hooks.acceptContact = nullptr;
    hooks.directHit = nullptr;
    hooks.explosionHit = nullptr;
    hooks.crash = nullptr;
    hooks.player = nullptr;
}

}
