#pragma once
// A shot or missile, cloned from a template per shot. Each fixed step it sweeps the path it is
// about to fly, against moving bodies along its path relative to them (ProjectileSweep.h), so it
// has no body of its own to tunnel through a target whatever its speed.
// A contact the game's hooks accept sets it off (when `detonateOnContact`): a direct hit is
// reported, or the blast runs when it is explosive; its effect appears and it is removed. A
// refused contact lets it fly on through. Its tag ("Bullet", "EnemyBullet") is its object's.
#include <string>

#include "platform/core/Script.h"

namespace trelm {

struct ProjectileContact;

// Where shots and locks aim on an object: its body's centre of mass, else its position.
Vec3 aimPoint(const GameObject& target);

class Projectile : public Script<Projectile> {
public:
    static constexpr const char* kTypeName = "Projectile";
    static void declare(Declare<Projectile>& d);

    // Template settings.
    int damage = 10;
    bool explosive = false;
    float explosionRadius = 8.0f;       // metres
    float explosionForce = 200000.0f;   // newtons at the centre, falling to none at the radius
    bool detonateOnContact = true;      // else it goes off only when its life ends
    float speed = 300.0f;               // m/s along the muzzle
    bool inheritVelocity = true;        // adds the shooter's own velocity
    float lifeSeconds = 3.0f;
    float homingTurnRate = 90.0f;       // degrees per second toward a locked target
    Ref<GameObject> effect;             // spawned where it goes off; none: the kit's own sparks or blast
    float tracerLength = 0.0f;          // metres of glowing streak behind it; 0: none
    float tracerWidth = 0.08f;
    Color tracerColor{1.0f, 0.85f, 0.35f, 1.0f};
    bool smokeTrail = false;            // a missile's trail of smoke and flame
    // Set per shot by the launcher.
    Ref<GameObject> owner;

    // Sends it off with `velocity`, homing on `target` when one is given.
    void launch(Vec3 velocity, Ref<GameObject> target);
    Vec3 velocity() const { return velocity_; }
    Ref<GameObject> target() const { return target_; }
    float age() const { return age_; }
    // Whether it has gone off or run out of life (it is removed at the end of the frame).
    bool spent() const { return spent_; }

    void start() override;
    void fixedUpdate() override;

private:
    // Sets it off at `at`: a direct hit on `hit` (non-explosive), or the blast; then its effect.
    void goOff(Vec3 at, Vec3 normal, const ProjectileContact* hit);
    void finish();
    void buildLook();

    Vec3 velocity_{0.0f};
    Ref<GameObject> target_;
    Ref<GameObject> trail_;
    float age_ = 0.0f;
    bool spent_ = false;
};

}
