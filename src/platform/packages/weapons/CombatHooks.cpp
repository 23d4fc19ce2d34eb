/*
 * Decides whether a projectile's contact counts; a rule bound by the game replaces the default
 * completely, shooter check included.
 */
#include "platform/packages/weapons/CombatHooks.h"

#include "platform/core/GameObject.h"
#include "platform/packages/weapons/Projectile.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace trelm {

bool CombatHooks::ownedBy(const Collider& collider, const GameObject* owner) {
    // Without an owner nothing is refused, so the projectile goes off on anything.
    if (!owner) return false;
    if (collider.gameObject().within(owner)) return true;
    const Rigidbody* body = collider.attachedRigidbody();
    return body && body->gameObject().within(owner);
}

bool CombatHooks::accepts(const ProjectileContact& contact) const {
    if (acceptContact) return acceptContact(contact);
    return !ownedBy(contact.collider, contact.projectile.owner.get());
}

}
