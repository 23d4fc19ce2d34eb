#pragma once
// Where the game decides what the kit's weapons and crashes do: which contacts a projectile
// accepts, what a direct hit, a blast or a crash deals, and which object the enemy pilots hunt.
// One per engine (engine.service<CombatHooks>()); the game binds what it needs, and every hook
// left unbound does nothing, except the contact rule, which then refuses only the shooter itself.
#include <functional>

#include "platform/core/Math.h"

namespace trelm {

class Collider;
class Engine;
class GameObject;
class Projectile;
class WeaponLauncher;

// A projectile touching a collider. `object` is the collider's body's object (the vehicle that
// carries the health), or the collider's own object when it is static.
struct ProjectileContact {
    Projectile& projectile;
    Collider& collider;
    GameObject& object;
    Vec3 point;
    Vec3 normal;  // of the surface hit, facing the projectile
};

// An aircraft that flew into something it may not touch.
struct CrashReport {
    GameObject& aircraft;
    GameObject& killer;  // the object it hit
    int damage;
};

class CombatHooks {
public:
    explicit CombatHooks(Engine&) {}

    // Whether the projectile goes off at this contact; refused, it flies on through.
    std::function<bool(const ProjectileContact&)> acceptContact;
    // A non-explosive projectile went off on `contact.object`.
    std::function<void(const ProjectileContact&)> directHit;
    // One collider inside a blast, in the order the physics world listed them (an object with
    // two colliders inside is reported twice). Called before the blast pushes its body.
    std::function<void(Projectile&, Collider&)> explosionHit;
    // An aircraft crashed into a hazard.
    std::function<void(const CrashReport&)> crash;
    // The object enemy pilots chase and shoot at, or nullptr when there is none.
    std::function<GameObject*()> player;
    // A launcher locked a new target, or lost it (nullptr), for a marker over it.
    std::function<void(WeaponLauncher&, GameObject*)> lockChanged;

    // The contact rule: the bound one, else "everything but the shooter's own colliders".
    bool accepts(const ProjectileContact& contact) const;
    // The default rule: whether the collider belongs to `owner` (on it, under it, or part of its body).
    static bool ownedBy(const Collider& collider, const GameObject* owner);
    // The current player, or nullptr.
    GameObject* currentPlayer() const { return player ? player() : nullptr; }
};

}
