/*
 * Picks the nearest visible enemy in front of the body each frame and turns the cannon towards it
 * at a limited rate. The choice is kept in target_, which the launcher's lock test reads, so
 * barrel and lock follow the same enemy. With no enemy chosen, the barrel swings back to the
 * body's forward direction.
 */
#include "combat/CannonAim.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/packages/weapons/Projectile.h"
#include "platform/packages/weapons/WeaponLauncher.h"
#include "platform/packages/weapons/WeaponMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "state/Tags.h"

namespace trelm {
namespace {

// A collider on a child part counts as the object that holds the rigidbody.
const GameObject* ownerOf(const RaycastHit& hit) {
    if (hit.rigidbody) return &hit.rigidbody->gameObject();
    return hit.collider ? &hit.collider->gameObject() : nullptr;
}

}

void CannonAim::declare(Declare<CannonAim>& d) {
    d.field("cannon", &CannonAim::cannon);
    d.field("rangeMetres", &CannonAim::rangeMetres);
    d.field("layOnDegPerSecond", &CannonAim::layOnDegPerSecond);
    d.field("lockConeDeg", &CannonAim::lockConeDeg);
    d.runtime(&CannonAim::target_);
}

void CannonAim::start() {
    WeaponLauncher& gun = cannon.require();
    gun.lockAngle = lockConeDeg;
    // Holds a Ref, not a bare pointer, because the launcher may call this after the component is
    // gone; then it no longer restricts the lock. While no target is chosen, every enemy is
    // refused.
    gun.canLock = [self = Ref<CannonAim>(*this)](const GameObject& enemy) {
        const CannonAim* aim = self.get();
        return !aim || aim->target_.get() == &enemy;
    };
}

bool CannonAim::inSight(const GameObject& enemy) const {
    const Vec3 from = cannon.require().gameObject().transform().position();
    const Vec3 to = aimPoint(enemy);
    const float distance = glm::length(to - from);
    // Too close to give the ray a direction; the division below needs a distance above zero.
    if (distance < 1e-3f) return true;
    for (const RaycastHit& hit : engine().service<PhysicsWorld>().raycastAll(from, (to - from) / distance, distance,
                                                                             QueryTriggers::Ignore)) {
        const GameObject* owner = ownerOf(hit);
        // The ray starts at the cannon, so hits on the body's own parts are passed over. The first
        // other hit decides, which relies on the hits coming nearest first.
        if (owner && owner->within(&gameObject())) continue;
        return owner && owner->within(&enemy);
    }
    return true;
}

GameObject* CannonAim::choose() const {
    const Transform& body = gameObject().transform();
    Vec3 ahead = body.forward();
    ahead.y = 0;
    if (glm::length(ahead) < 1e-4f) return nullptr;
    ahead = glm::normalize(ahead);
    GameObject* best = nullptr;
    // Shrinks with each enemy accepted: after one at 30 m, another at 40 m is dropped before the
    // costlier sight ray is cast.
    float bestDistance = rangeMetres;
    for (GameObject* enemy : engine().findAllWithTag(tags::Enemy)) {
        if (!enemy->activeInHierarchy()) continue;
        Vec3 to = aimPoint(*enemy) - body.position();
        const float distance = glm::length(to);
        // Height counts towards the range but not towards the front test, so the distance is taken
        // before this.
        to.y = 0;
        // The front half of the view, judged from the body's middle: a car against the flank
        // comes into it as soon as the bus turns a little towards it.
        if (distance > bestDistance || glm::dot(to, ahead) <= 0) continue;
        if (!inSight(*enemy)) continue;
        best = enemy;
        bestDistance = distance;
    }
    return best;
}

void CannonAim::update() {
    Transform& barrel = cannon.require().gameObject().transform();
    target_ = choose();
    const Vec3 want = target_ ? aimPoint(*target_) - barrel.position() : gameObject().transform().forward();
    if (glm::length(want) < 1e-4f) return;
    const Quat goal = weapons::facing(glm::normalize(want));
    const Quat now = barrel.rotation();
    // A quaternion and its negative are the same rotation, hence the absolute value. The cap keeps
    // rounding from pushing acos outside its domain, which would give NaN.
    const float cosHalf = std::min(1.0f, std::abs(glm::dot(now, goal)));
    const float apart = glm::degrees(2.0f * std::acos(cosHalf));
    const float step = layOnDegPerSecond * time().deltaTime();
    // Turns by a share of the remaining angle: with a step of 2 degrees and 40 to go, slerp gets
    // 0.05. Within one step it lands exactly on the goal, which also avoids dividing by an angle
    // near zero.
    barrel.setRotation(apart <= step || apart < 1e-3f ? goal : glm::slerp(now, goal, step / apart));
}

}
