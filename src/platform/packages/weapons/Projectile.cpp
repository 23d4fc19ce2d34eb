/*
 * Carries one shot from launch to removal. Each fixed step bends the velocity toward a homing
 * target, sweeps the stretch ahead and moves only if no contact is accepted. A shot ends either
 * through goOff, which plays its effect and deals its hit or blast, or through finish alone, which
 * just removes it. launch has to come before start and the first step, because both the trail's
 * length and the flight read the velocity it sets.
 */
#include "platform/packages/weapons/Projectile.h"

#include "platform/core/Engine.h"
#include "platform/packages/weapons/CombatEffect.h"
#include "platform/packages/weapons/CombatHooks.h"
#include "platform/packages/weapons/EffectAssets.h"
#include "platform/packages/weapons/Explosion.h"
#include "platform/packages/weapons/ProjectileSweep.h"
#include "platform/packages/weapons/WeaponMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace trelm {
namespace {

// Longer than the 1.4 s a puff lives, so the last smoke has faded before the trail is removed.
constexpr float kTrailLingerSeconds = 1.6f;  // the smoke left in the air after a missile is gone

// Contacts name the object that carries the body, so a hit on a child collider counts against the
// whole vehicle; scenery without a body stands for itself.
GameObject& hitObject(Collider& c) {
    Rigidbody* body = c.attachedRigidbody();
    return body ? body->gameObject() : c.gameObject();
}

}

Vec3 aimPoint(const GameObject& target) {
    // A body that is switched off is passed over, and the object is aimed at as if it had none.
    if (const Rigidbody* body = target.getComponent<Rigidbody>(); body && body->isActiveAndEnabled())
        return body->worldCenterOfMass();
    return target.transform().position();
}

void Projectile::declare(Declare<Projectile>& d) {
    d.field("damage", &Projectile::damage);
    d.field("explosive", &Projectile::explosive);
    d.field("explosionRadius", &Projectile::explosionRadius);
    d.field("explosionForce", &Projectile::explosionForce);
    d.field("detonateOnContact", &Projectile::detonateOnContact);
    d.field("speed", &Projectile::speed);
    d.field("inheritVelocity", &Projectile::inheritVelocity);
    d.field("lifeSeconds", &Projectile::lifeSeconds);
    d.field("homingTurnRate", &Projectile::homingTurnRate);
    d.field("effect", &Projectile::effect);
    d.field("tracerLength", &Projectile::tracerLength);
    d.field("tracerWidth", &Projectile::tracerWidth);
    d.field("tracerColor", &Projectile::tracerColor);
    d.field("smokeTrail", &Projectile::smokeTrail);
    d.field("owner", &Projectile::owner);
    d.runtime(&Projectile::target_);
    d.runtime(&Projectile::trail_);
}

void Projectile::launch(Vec3 velocity, Ref<GameObject> target) {
    velocity_ = velocity;
    target_ = target;
    // An age of zero also makes the next step check what the shot starts inside.
    age_ = 0.0f;
    spent_ = false;
    gameObject().transform().setRotation(weapons::facing(velocity));
}

void Projectile::start() { buildLook(); }

void Projectile::buildLook() {
    GameObject& self = gameObject();
    // An active template already built its look; its clones copied it.
    if (self.findChild("Tracer") || self.findChild("Trail")) {
        // finish detaches and destroys whatever trail_ refers to, so it has to be this clone's own
        // child.
        if (Ref<GameObject> trail = self.findChild("Trail")) trail_ = trail;
        return;
    }
    EffectAssets& assets = engine().service<EffectAssets>();
    if (tracerLength > 0.0f) {
        GameObject& tracer = engine().createObject("Tracer", &self);
        // The box is centred on its origin, so moving it back half its length puts its front at
        // the projectile: a 4 m tracer runs from 0 to -4.
        tracer.transform().setLocalPosition(Vec3(0, 0, -tracerLength * 0.5f));
        tracer.transform().setLocalScale(Vec3(tracerWidth, tracerWidth, tracerLength));
        auto& r = tracer.addComponent<MeshRenderer>();
        r.mesh = assets.unitBox;
        r.setSharedMaterial(std::make_shared<Material>("Tracer"));
        r.material().setColor(tracerColor);
        r.material().lit = false;
    }
    if (smokeTrail) {
        // Puffs spread over the stretch flown since the last frame, so a fast missile leaves a
        // trail rather than a row of dots; they drift out behind it.
        const float stretch = glm::length(velocity_) * 0.01f;  // half of a 50 Hz step
        GameObject& trail = engine().createObject("Trail", &self);
        trail.transform().setLocalPosition(Vec3(0, 0, -stretch));
        // The half turn points the emitter backwards, so the puffs leave away from the flight.
        trail.transform().setLocalRotation(quatFromEuler(Vec3(0, 180, 0)));
        auto& smoke = trail.addComponent<ParticleSystem>();
        smoke.boxExtent = Vec3(0.1f, 0.1f, stretch);
        smoke.emissionRate = 200.0f;
        smoke.lifetime = 1.4f;
        smoke.speed = 1.5f;
        smoke.coneAngle = 10.0f;
        smoke.startSize = 1.4f;
        smoke.endSize = 3.2f;
        smoke.startColor = {0.9f, 0.88f, 0.85f, 0.75f};
        smoke.endColor = {0.6f, 0.6f, 0.6f, 0.0f};
        smoke.gravity = Vec3(0, 0.6f, 0);
        smoke.texture = assets.softDot;
        // 200 puffs a second living 1.4 s make about 280 at once, so this cap is not reached in
        // steady flight.
        smoke.maxParticles = 400;
        smoke.play();
        GameObject& flame = engine().createObject("Flame", &trail);
        // The trail's half turn flips this offset. At 300 m/s stretch is 3, so the trail sits at
        // -3 and the flame's local -2.4 becomes +2.4, which leaves it 0.6 m behind the projectile.
        flame.transform().setLocalPosition(Vec3(0, 0, 0.6f - stretch));  // just behind its tail
        auto& glow = flame.addComponent<SpriteRenderer>();
        glow.texture = assets.softDot;
        glow.color = {1.0f, 0.62f, 0.2f, 1.0f};
        glow.size = Vec2(1.3f);
        glow.additive = true;
        trail_ = trail;
    }
}

void Projectile::fixedUpdate() {
    // The object lasts until the end of the frame, and another fixed step before then must not set
    // it off twice.
    if (spent_) return;
    const float dt = time().deltaTime();
    if (dt <= 0.0f) return;
    Transform& t = gameObject().transform();
    const Vec3 from = t.position();
    if (GameObject* goal = target_.get(); goal && homingTurnRate > 0.0f) {
        const float s = glm::length(velocity_);
        // turnToward gives a direction, so the speed is multiplied back in. Turning before the
        // sweep means the path tested is the path flown.
        velocity_ = weapons::turnToward(velocity_, aimPoint(*goal) - from, homingTurnRate * dt) * s;
    }
    const Vec3 step = velocity_ * dt;
    const float length = glm::length(step);

    if (detonateOnContact) {
        CombatHooks& hooks = engine().service<CombatHooks>();
        // A shot fired from inside something (its own hull, a wreck it spawned in) is met there first.
        for (const SweepHit& h : sweepPath(engine().service<PhysicsWorld>(), from, step, dt, age_ <= 0.0f)) {
            const ProjectileContact contact{*this, *h.collider, hitObject(*h.collider), h.point, h.normal};
            // Hits come in the order they are met, so the first one accepted is the earliest;
            // refused ones do not stop the search.
            if (!hooks.accepts(contact)) continue;
            goOff(h.point, h.normal, &contact);
            return;
        }
    }

    t.setPosition(from + step);
    // A zero step has no direction to face, so the last rotation stays.
    if (length > 0.0f) t.setRotation(weapons::facing(step));
    age_ += dt;
    // The slack absorbs rounding in the summed steps: 150 steps of 0.02 s may add up to just under
    // 3 s, which would otherwise cost one more step.
    if (age_ + kTimeEps < lifeSeconds) return;
    // Out of life: a timed fuse goes off where it is, a contact fuse just falls away.
    if (detonateOnContact) finish();
    else goOff(t.position(), length > 0.0f ? -step / length : Vec3(0, 1, 0), nullptr);
}

// The normal only turns the effect: it is the surface's on a contact, and for a timed fuse it
// points back along the flight, or up when at rest. A timed fuse passes no hit, so no direct hit
// is reported.
void Projectile::goOff(Vec3 at, Vec3 normal, const ProjectileContact* hit) {
    // Done while the trail is still attached, so the smoke is carried to the same point before
    // finish lets it go.
    gameObject().transform().setPosition(at);
    // Removal comes first: it takes effect at the end of the frame whatever the game's hooks do.
    finish();
    CombatHooks& hooks = engine().service<CombatHooks>();
    // Explosive shots skip this, since explode reports what they reach, the struck collider
    // included if it lies in the blast.
    if (!explosive && hit && hooks.directHit) hooks.directHit(*hit);
    if (GameObject* look = effect.get()) {
        engine().instantiate(*look, at, weapons::facing(normal)).setActive(true);
    } else {
        // A radius of 8 m gives the blast effect scale 1 and 4 m gives 0.5; below 2 m it stays at
        // 0.25 so that it can still be seen.
        CombatEffect::spawn(engine(), explosive ? CombatEffect::Style::Explosion : CombatEffect::Style::Sparks, at,
                            normal, explosive ? glm::max(explosionRadius / 8.0f, 0.25f) : 1.0f);
    }
    if (explosive) explode(*this, at);
}

void Projectile::finish() {
    spent_ = true;
    // The smoke stays in the air a while after the missile is gone.
    if (GameObject* trail = trail_.get()) {
        // Detached before the projectile is destroyed, or it would be removed along with its
        // parent.
        trail->setParent(nullptr);
        if (auto* smoke = trail->getComponent<ParticleSystem>()) smoke->stop();
        // The flame is a sprite, not a particle, so stopping the smoke would leave it glowing in
        // the air.
        if (Ref<GameObject> flame = trail->findChild("Flame")) flame->setActive(false);
        engine().destroy(*trail, kTrailLingerSeconds);
    }
    engine().destroy(gameObject());
}

}
