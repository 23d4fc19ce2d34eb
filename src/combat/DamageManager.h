#pragma once
// A destructible vehicle's health: every hit arrives at ApplyDamage. Below half health it burns;
// at zero it runs its death hook, ends the level if it was the player's, leaves a wreck in its
// place and goes (a traffic car is only switched off). Later hits are ignored.
//
// The scene puts one on the bus, the flying bus, every enemy car and jet and every traffic car,
// with `HitSound` (LevelSounds::hits()), `Effect` (a wreck template, often carrying AddForceDead
// and an explosion sound; it may sit inactive, the copy is switched on), `OnFireParticle` (an
// object with a ParticleSystem, on the vehicle) and a death hook beside it (EnemyDead, PlayerDead) as needed.
// Tags: "Player" for the player's vehicles, "Enemy" for enemies, "TrafficCar" for traffic.
#include <memory>
#include <vector>

#include "gameplay/VehicleHealth.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Script.h"

namespace trelm {

class DamageManager : public Script<DamageManager>, public VehicleHealth {
public:
    static constexpr const char* kTypeName = "DamageManager";
    static void declare(Declare<DamageManager>& d);

    std::vector<std::shared_ptr<const AudioClip>> HitSound;  // one is played at random per hit
    Ref<GameObject> Effect;
    int HP = 100;  // not clamped: it may go below zero
    Ref<GameObject> OnFireParticle;  // the object of the fire's ParticleSystem

    // Takes `damage` off HP (a negative amount heals, without limit). `killer`, whoever dealt
    // the hit or nullptr, goes to the death hook.
    void ApplyDamage(int damage, GameObject* killer);
    // Leaves the wreck and goes at once, with no sound, hook or retagging (a robot's death).
    void CallDead();

    // Whether the death has been dealt with.
    bool dead() const { return once; }

    int hitPoints() const override { return HP; }
    void setHitPoints(int hp) override { HP = hp; }

    void start() override;

private:
    void Dead();

    int HPmax = 0;  // HP at start; the fire starts below half of it
    bool once = false;
};

}
