#include "platform/packages/weapons/CombatHooks.h"

#include "platform/core/GameObject.h"
#include "platform/packages/weapons/Projectile.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace trelm {
namespace {

bool within(const GameObject* o, const GameObject* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}

}

bool CombatHooks::ownedBy(const Collider& collider, const GameObject* owner) {
    if (!owner) return false;
    if (within(&collider.gameObject(), owner)) return true;
    const Rigidbody* body = collider.attachedRigidbody();
    return body && within(&body->gameObject(), owner);
}

bool CombatHooks::accepts(const ProjectileContact& contact) const {
    if (acceptContact) return acceptContact(contact);
    return !ownedBy(contact.collider, contact.projectile.owner.get());
}

}
