/*
 * Turns a projectile's explosion settings into hook calls and physics pushes. Projectile::goOff
 * calls it last, when the projectile already counts as spent and its effect has been spawned.
 */
#include "platform/packages/weapons/Explosion.h"

#include "platform/core/Engine.h"
#include "platform/packages/weapons/CombatHooks.h"
#include "platform/packages/weapons/Projectile.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace trelm {

void explode(Projectile& projectile, Vec3 centre) {
    Engine& engine = projectile.engine();
    CombatHooks& hooks = engine.service<CombatHooks>();
    const float radius = projectile.explosionRadius;
    // The list is taken before any hook runs, so a hook that removes an object changes nothing here.
    const std::vector<Collider*> found = engine.service<PhysicsWorld>().overlapSphere(centre, radius, QueryTriggers::Ignore);
    for (Collider* c : found) {
        if (hooks.explosionHit) hooks.explosionHit(projectile, *c);
        // Looked up on the collider's own object, not through its attached body, so a collider on
        // a child object is reported but brings no push.
        if (Rigidbody* body = c->gameObject().getComponent<Rigidbody>())
            body->addExplosionForce(projectile.explosionForce, centre, radius, kBlastUpwardsModifier);
    }
}

}
