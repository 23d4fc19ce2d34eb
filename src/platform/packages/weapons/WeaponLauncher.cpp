/*
 * Turns a request to fire into a launched clone of the projectile template. The three public ways
 * to fire end in shoot, which checks readiness, settles the aim, launches the clone and then books
 * the shot. Locking runs beside it, on each update and again before a seeking shot, and reports
 * changes to the game's hook. The two meet in shoot, where the lock gives the aim if the caller
 * gave none and goes along with the projectile for homing.
 */
#include "platform/packages/weapons/WeaponLauncher.h"

#include "platform/core/Engine.h"
#include "platform/packages/weapons/CombatEffect.h"
#include "platform/packages/weapons/CombatHooks.h"
#include "platform/packages/weapons/Projectile.h"
#include "platform/packages/weapons/WeaponMath.h"
#include "platform/physics/Rigidbody.h"

namespace trelm {

void WeaponLauncher::declare(Declare<WeaponLauncher>& d) {
    d.field("projectile", &WeaponLauncher::projectile);
    d.field("muzzles", &WeaponLauncher::muzzles);
    d.field("owner", &WeaponLauncher::owner);
    d.field("shotsPerSecond", &WeaponLauncher::shotsPerSecond);
    d.field("ammo", &WeaponLauncher::ammo);
    d.field("infiniteAmmo", &WeaponLauncher::infiniteAmmo);
    d.field("muzzleFlash", &WeaponLauncher::muzzleFlash);
    d.field("seeking", &WeaponLauncher::seeking);
    d.field("targetTags", &WeaponLauncher::targetTags);
    d.field("lockAngle", &WeaponLauncher::lockAngle);
    d.field("lockRange", &WeaponLauncher::lockRange);
    d.runtime(&WeaponLauncher::locked_);
    d.op("Fire", &WeaponLauncher::Fire);
}

// The result serves as the shot's owner, as the source of inherited velocity and as the one object
// the lock must skip, so the three agree.
GameObject& WeaponLauncher::shooter() const {
    if (GameObject* o = owner.get()) return *o;
    // The body it rides on is the vehicle, whose health and tag the game reads.
    if (Rigidbody* body = gameObject().getComponentInParent<Rigidbody>()) return body->gameObject();
    return gameObject();
}

GameObject& WeaponLauncher::muzzle(std::size_t i) const {
    // The remainder keeps a stored index valid if the list has become shorter since the last shot.
    return muzzles.empty() ? gameObject() : muzzles[i % muzzles.size()].require();
}

bool WeaponLauncher::ready() const {
    if (!isActiveAndEnabled()) return false;
    if (!infiniteAmmo && ammo <= 0) return false;
    // A rate of zero or less means no limit, and is tested first so that it is never divided by.
    // At 4 shots a second the gap is 0.25 s.
    return shotsPerSecond <= 0.0f || time().time() - lastShot_ + kTimeEps >= 1.0 / shotsPerSecond;
}

bool WeaponLauncher::Fire() { return shoot(std::nullopt, std::nullopt); }

bool WeaponLauncher::fireToward(Vec3 direction) { return shoot(direction, std::nullopt); }

bool WeaponLauncher::fireAt(Vec3 point) { return shoot(std::nullopt, point); }

bool WeaponLauncher::shoot(std::optional<Vec3> direction, std::optional<Vec3> point) {
    if (!ready()) return false;
    const GameObject& model = projectile.require();
    const Projectile& settings = model.requireComponent<Projectile>();  // checked before anything is made
    GameObject& from = muzzle(nextMuzzle_);
    const Vec3 at = from.transform().position();
    // The target may have moved, died or left the cone since the last update.
    if (seeking) refreshLock();
    // A locked gun fires at its lock rather than along its nose: a bus's roof gun then reaches a
    // low car ahead, where a straight shot would pass over it.
    if (!direction && !point && seeking)
        if (const GameObject* lock = locked_.get()) point = aimPoint(*lock);
    // Measured from the muzzle that fires, so shots from different muzzles meet at the same point.
    if (point) direction = *point - at;
    // A point at the muzzle itself gives no direction to normalise, so the muzzle's forward is
    // used.
    const Vec3 aim = direction && glm::length(*direction) > 1e-6f ? glm::normalize(*direction) : from.transform().forward();

    GameObject& shot = engine().instantiate(model, at, weapons::facing(aim));
    Projectile& p = shot.requireComponent<Projectile>();
    GameObject& by = shooter();
    p.owner = &by;
    Vec3 velocity = aim * settings.speed;
    // A 300 m/s shot from a vehicle doing 20 m/s the same way leaves at 320 m/s; sideways motion
    // likewise carries it off the aim line.
    if (settings.inheritVelocity)
        if (const Rigidbody* body = by.getComponent<Rigidbody>()) velocity += body->velocity();
    p.launch(velocity, seeking ? locked_ : Ref<GameObject>());
    // Comes after launch, so the clone of an inactive template starts with its owner, velocity and
    // target already set.
    shot.setActive(true);

    lastShot_ = time().time();
    if (!infiniteAmmo) --ammo;
    ++shotsFired_;
    nextMuzzle_ = muzzles.empty() ? 0 : (nextMuzzle_ + 1) % muzzles.size();
    if (muzzleFlash)
        CombatEffect::spawn(engine(), settings.smokeTrail ? CombatEffect::Style::Launch : CombatEffect::Style::MuzzleFlash,
                            at, aim, 1.0f, &from);
    return true;
}

void WeaponLauncher::refreshLock() {
    // Muzzle 0 is used whichever fires next, so the lock does not jump as the muzzles take turns.
    const Transform& t = muzzle(0).transform();
    const GameObject& self = shooter();
    std::vector<GameObject*> candidates;
    std::vector<Vec3> points;
    for (const std::string& tag : targetTags)
        for (GameObject* o : engine().findAllWithTag(tag)) {
            // An unset canLock accepts every tagged object. The two lists are filled together, so
            // an index into points also finds its candidate.
            if (o == &self || (canLock && !canLock(*o))) continue;
            candidates.push_back(o);
            points.push_back(aimPoint(*o));
        }
    const int best = weapons::nearestInCone(t.position(), t.forward(), lockAngle, lockRange, points);
    setLocked(best >= 0 ? candidates[static_cast<std::size_t>(best)] : nullptr);
}

void WeaponLauncher::setLocked(GameObject* target) {
    // A locked target that died reads as none but is still news.
    if (locked_.get() == target && lockedSeen_ == target) return;
    // Both are stored before the hook runs, so a hook that reads the lock sees the new one. After
    // a death locked_ already reads null, but lockedSeen_ still differs, so the hook hears of the
    // loss once.
    locked_ = target;
    lockedSeen_ = target;
    CombatHooks& hooks = engine().service<CombatHooks>();
    if (hooks.lockChanged) hooks.lockChanged(*this, target);
}

void WeaponLauncher::update() {
    if (seeking) refreshLock();
    else setLocked(nullptr);
}

// A disabled launcher gets no updates, so without this the lock would stay held and its end go
// unreported.
void WeaponLauncher::onDisable() { setLocked(nullptr); }

}
