/*
 * Turns hits into sound, fire and finally death. ApplyDamage lowers HP and, once it reaches zero,
 * latches `once`, runs the death hook, retags a player or enemy, reports a player's death and
 * hands over to Dead, which swaps the vehicle for its wreck. CallDead enters at that last step, so
 * it leaves HP and `once` as they were.
 */
#include "combat/DamageManager.h"

#include "combat/FlightOnDead.h"
#include "gameplay/FailReason.h"
#include "gameplay/GameplayNames.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "state/LevelEvents.h"

namespace trelm {
namespace {

// A rotation drawn evenly from every orientation.
Quat uniformRotation(Random& random) {
    // Three independent draws make a unit quaternion: a² + b² = (1 - u1) + u1 = 1. The square
    // roots keep the spread even, where plain random angles would bunch up.
    constexpr float kTwoPi = 6.28318530718f;
    const float u1 = random.value(), u2 = random.value(), u3 = random.value();
    const float a = std::sqrt(1 - u1), b = std::sqrt(u1);
    return glm::normalize(Quat(b * std::cos(kTwoPi * u3), a * std::sin(kTwoPi * u2), a * std::cos(kTwoPi * u2),
                               b * std::sin(kTwoPi * u3)));
}

}

void DamageManager::declare(Declare<DamageManager>& d) {
    d.value("HitSound", &DamageManager::HitSound);
    d.field("Effect", &DamageManager::Effect);
    d.field("HP", &DamageManager::HP);
    d.field("HPmax", &DamageManager::HPmax);
    d.field("OnFireParticle", &DamageManager::OnFireParticle);
    d.field("once", &DamageManager::once);
    d.op("CallDead", &DamageManager::CallDead);
}

// HPmax is taken from HP here, so the fire threshold follows the HP set before start; a later
// setHitPoints does not move it.
void DamageManager::start() {
    once = false;
    HPmax = HP;
    if (OnFireParticle) OnFireParticle->requireComponent<ParticleSystem>().stop();
}

void DamageManager::ApplyDamage(int damage, GameObject* killer) {
    if (once) return;
    GameObject& self = gameObject();
    if (!HitSound.empty()) {
        const auto& clip = HitSound[static_cast<std::size_t>(random().range(0, static_cast<int>(HitSound.size())))];
        engine().service<Audio>().playClipAtPoint(clip, self.transform().position());
    }
    HP -= damage;
    // The half is cut to a whole number and the test is strict: from 75 the threshold is 37, so 37
    // left does not burn and 36 does.
    const int fireBelow = static_cast<int>(static_cast<float>(HPmax) * 0.5f);
    if (OnFireParticle && HP < fireBelow) {
        ParticleSystem& fire = OnFireParticle->requireComponent<ParticleSystem>();
        if (!fire.isEmitting()) fire.play();
    }
    if (HP > 0) return;
    // Set before the hook and the reports run, so damage they cause in turn returns at the top
    // instead of starting a second death.
    once = true;
    // The hook sees the vehicle as it was, tag and all. What fails in a report is logged and
    // the death goes on: the wreck must replace the vehicle whatever the level makes of it.
    if (auto* hook = self.getComponent<FlightOnDead>()) engine().guarded(*hook, "OnDead", [&] { hook->OnDead(killer); });
    if (self.compareTag(tags::Player)) {
        // Retagged before the death is reported, so CombatRules already stops offering this body
        // as the one to hunt.
        self.setTag(std::string(tags::Untagged));
        engine().guarded(*this, "ApplyDamage", [&] {
            noteFailure(engine(), fail::Destroyed);
            engine().service<LevelEvents>().playerDied({DeathCause::Killed, &self, killer});
        });
    } else if (self.compareTag(tags::Enemy)) {
        self.setTag(std::string(tags::Untagged));
    }
    Dead();
}

void DamageManager::CallDead() { Dead(); }

void DamageManager::Dead() {
    GameObject& self = gameObject();
    if (GameObject* wreckTemplate = Effect.get()) {
        const Transform& at = self.transform();
        GameObject& wreck = engine().instantiate(*wreckTemplate, at.position(), at.rotation());
        wreck.setActive(true);
        Rigidbody* from = self.getComponent<Rigidbody>();
        Rigidbody* to = wreck.getComponent<Rigidbody>();
        if (from && to) {
            // The wreck keeps the vehicle's momentum and tumbles.
            to->setVelocity(from->velocity());
            // The random rotation's Euler angles serve merely as a torque direction and size,
            // which `spin` scales up.
            const float spin = static_cast<float>(random().range(100, 2000));
            to->addTorque(eulerFromQuat(uniformRotation(random())) * spin);
        }
    }
    // The retagging in ApplyDamage leaves traffic cars alone, so their tag can still be read here.
    if (self.compareTag(tags::TrafficCar)) self.setActive(false);
    else engine().destroy(self);
}

}
