/*
 * Runs an enemy gun each frame as a chain of early exits: no gun or player, out of range, not yet
 * turned far enough, too soon, view blocked. The direction in aim_ lasts between frames, so
 * turning goes on from where it stopped. The sight test comes late, so the physics world is
 * queried only when a shot is otherwise due.
 */
#include "platform/packages/weapons/Gunner.h"

#include "platform/core/Engine.h"
#include "platform/packages/weapons/CombatHooks.h"
#include "platform/packages/weapons/Projectile.h"
#include "platform/packages/weapons/WeaponLauncher.h"
#include "platform/packages/weapons/WeaponMath.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace trelm {

void Gunner::declare(Declare<Gunner>& d) {
    d.value("tuning", &Gunner::tuning_);
    d.field("fireConeDegrees", &Gunner::fireConeDegrees);
    d.field("launcher", &Gunner::launcher);
    d.field("turret", &Gunner::turret);
}

void Gunner::start() {
    if (!launcher) launcher = gameObject().getComponentInChildren<WeaponLauncher>();
    aim_ = gameObject().transform().forward();
}

bool Gunner::inSight(Vec3 from, const GameObject& player) const {
    const Vec3 to = aimPoint(player);
    const Vec3 line = to - from;
    const float length = glm::length(line);
    // Too short a line has no usable direction to divide out, and nothing can stand in it.
    if (length < 1e-3f) return true;
    // Only scenery blocks the view: bodies (the player's, other enemies, traffic) are shot through.
    for (const RaycastHit& h : engine().service<PhysicsWorld>().raycastAll(from, line / length, length, QueryTriggers::Ignore))
        if (!h.rigidbody) return false;
    return true;
}

void Gunner::update() {
    engaged_ = false;
    WeaponLauncher* gun = launcher.get();
    GameObject* player = engine().service<CombatHooks>().currentPlayer();
    if (!gun || !player || !gun->isActiveAndEnabled()) return;
    const GunnerTuning& k = tuning();
    GameObject& muzzle = gun->muzzles.empty() ? gun->gameObject() : gun->muzzles[0].require();
    const Vec3 from = muzzle.transform().position();
    const Vec3 target = aimPoint(*player);
    if (glm::length(target - from) > k.rangeMetres) return;

    // At 60 degrees per second and a 0.02 s frame this turns 1.2 degrees, so a gun 30 degrees off
    // needs about a third of a second to enter a 10 degree cone.
    aim_ = weapons::turnToward(aim_, target - from, k.aimTurnRate * time().deltaTime());
    if (GameObject* t = turret.get()) t->transform().setRotation(weapons::facing(aim_));
    if (weapons::angleBetween(aim_, target - from) > fireConeDegrees) return;
    // The gunner's interval and the launcher's own rate both apply, so the slower one rules.
    // lastShot_ starts far in the past, so the first shot has no wait.
    if (time().time() - lastShot_ + kTimeEps < k.fireIntervalSeconds || !gun->ready()) return;
    if (!inSight(from, *player)) return;
    engaged_ = true;

    float shotSpeed = 0.0f;
    if (const GameObject* model = gun->projectile.get())
        if (const auto* p = model->getComponent<Projectile>()) shotSpeed = p->speed;
    Vec3 velocity{0.0f};
    if (const auto* body = player->getComponent<Rigidbody>()) velocity = body->velocity();
    // Without a shot speed there is no flight time to lead by, so the target itself is used.
    const Vec3 lead = shotSpeed > 0.0f ? weapons::leadPoint(from, target, velocity, shotSpeed) : target;
    const Vec3 dir = weapons::spreadDirection(lead - from, k.spreadDegrees, random().value(), random().value());
    // A refused shot leaves lastShot_ alone, so the next frame may try again.
    if (gun->fireToward(dir)) lastShot_ = time().time();
}

}
