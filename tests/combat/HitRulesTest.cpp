/*
 * Checks who can hurt whom, and by how much, in a running level with the combat rules installed.
 * For projectiles, target() sets up a box down the range and fire() launches a shot at it; a few
 * frames later the test reads the health left and whether the shot went off. The ramming test
 * skips the physics and hands collision events straight to the hazard, then watches the bus's
 * health and the level's outcome.
 */
#include "combat/CombatRules.h"
#include "combat/OnHitPlayer.h"
#include "gameplay/LevelFixture.h"
#include "platform/packages/weapons/Projectile.h"
#include "platform/physics/Collision.h"

namespace trelm::test {
namespace {

class HitRules : public Level {
protected:
    void SetUp() override {
        playLevel(11);
        // The rules object is created before any shot is fired, and the frame below lets it start
        // first.
        engine.createObject("Rules").addComponent<CombatRules>();
        shooter = &engine.createObject("Shooter");
        frames(1);
    }
    // A target box 30 m down the range, tagged and with health as asked.
    GameObject& target(const std::string& tag, int hp, bool robotHealth = false) {
        GameObject& o = engine.createObject("Target");
        o.setTag(tag);
        o.transform().setPosition(kTargetAt);
        o.addComponent<BoxCollider>().setSize(Vec3(3, 2, 3));
        o.addComponent<Rigidbody>().setUseGravity(false);
        // A robot carries CharacterHealth instead of a DamageManager, and hp is then ignored: it
        // starts from 300 whatever the caller passes.
        if (robotHealth) {
            auto& h = o.addComponent<CharacterHealth>();
            h.maxHealth = 300;
            h.health = 300;
        } else {
            o.addComponent<DamageManager>().HP = hp;
        }
        return o;
    }
    // Fires one projectile from the range's start at the target, owned by `owner`.
    Projectile& fire(const std::string& tag, int dmg, bool explosive, GameObject* owner) {
        GameObject& model = engine.createObject("Shot");
        model.setTag(tag);
        auto& p = model.addComponent<Projectile>();
        p.damage = dmg;
        p.explosive = explosive;
        p.explosionRadius = 5;
        p.explosionForce = 0;
        p.speed = 300;
        // The model is switched off before it is copied, so the copy can be given its owner and
        // velocity before it goes live. Activating it earlier would let it run without an owner.
        model.setActive(false);
        GameObject& shot = engine.instantiate(model, kFrom, Quat(1, 0, 0, 0));
        Projectile& fired = shot.requireComponent<Projectile>();
        fired.owner = owner;
        fired.launch(Vec3(0, 0, 300), {});
        shot.setActive(true);
        return fired;
    }

    static constexpr Vec3 kFrom{0, 50, 0};
    static constexpr Vec3 kTargetAt{0, 50, 30};
    GameObject* shooter = nullptr;
};

TEST_F(HitRules, ProjectilesDealDamageByTheirTagAndTheTargetsTag) {
    struct Case {
        const char* name;
        std::string shotTag, targetTag;
        bool robot, explosive;
        int damageDealt;  // off the DamageManager, or off the character health
        bool goesOff;
    };
    const Case cases[] = {
        {"a player's round on the player's own vehicle", "Bullet", "Player", false, false, 0, false},
        {"an enemy round on an enemy", "EnemyBullet", "Enemy", false, false, 0, false},
        {"an enemy round on a traffic car", "EnemyBullet", "TrafficCar", false, false, 40, true},
        {"a player's round on an enemy", "Bullet", "Enemy", false, false, 40, true},
        {"an enemy round on the player", "EnemyBullet", "Player", false, false, 40, true},
        {"a round of another tag goes off on nothing", "Untagged", "Enemy", false, false, 0, false},
        {"a round of 40 on a robot deals 25", "Bullet", "Enemy", true, false, 25, true},
        {"a blast of 40 on a robot deals 100", "Bullet", "Enemy", true, true, 100, true},
        {"a blast of 40 on a vehicle deals 40", "Bullet", "Enemy", false, true, 40, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& t = target(c.targetTag, 500, c.robot);
        // The player's own shots belong to the player's vehicle, the enemies' to an enemy.
        Projectile& shot = fire(c.shotTag, 40, c.explosive, c.targetTag == "Player" ? &t : shooter);
        // A shot that goes off may be destroyed during the frames below, so it is watched through
        // a Ref that can be tested, not through the plain reference.
        Ref<Projectile> alive = &shot;
        frames(12);  // 0.2 s: 60 m, past the target
        const float left = c.robot ? t.requireComponent<CharacterHealth>().health
                                   : static_cast<float>(t.requireComponent<DamageManager>().HP);
        // A robot hit by a round ends at 300 - 25 = 275, and a vehicle at 500 - 40 = 460.
        EXPECT_EQ(left, (c.robot ? 300.0f : 500.0f) - static_cast<float>(c.damageDealt));
        EXPECT_EQ(!alive || alive->spent(), c.goesOff);
        // Target and leftover shot both go before the next case, because every case uses the same
        // range and a shot that did not go off may still be flying.
        engine.destroy(t);
        if (alive) engine.destroy(alive->gameObject());
        frames(1);
    }
}

TEST_F(HitRules, AVehicleWithTwoCollidersInABlastTakesItTwice) {
    GameObject& car = engine.createObject("TwoBoxCar");
    car.setTag("Enemy");
    car.transform().setPosition(kTargetAt);
    car.addComponent<Rigidbody>().setUseGravity(false);
    // The boxes cover -1.9 to -0.1 and 0.1 to 1.9 along the car, so they stay separate colliders
    // under one rigidbody, and both lie within the 5 m blast. Each passes on 30: 100 - 2 x 30 =
    // 40.
    for (float z : {-1.0f, 1.0f}) {
        GameObject& part = engine.createObject("Box", &car);
        part.transform().setLocalPosition(Vec3(0, 0, z));
        part.addComponent<BoxCollider>().setSize(Vec3(2, 1, 1.8f));
    }
    DamageManager& health = car.addComponent<DamageManager>();
    health.HP = 100;
    frames(1);
    fire("Bullet", 30, true, shooter);
    frames(12);
    EXPECT_EQ(health.HP, 40);
}

TEST_F(HitRules, AHazardOf100DestroysA900BusOnTheNinthContact) {
    GameObject& hazard = engine.createObject("Rammer");
    OnHitPlayer& ram = hazard.addComponent<OnHitPlayer>();
    frames(1);
    DamageManager& health = damage(*bus);
    // The contact count below rests on this figure, so the test stops here if the level gives the
    // bus another health.
    ASSERT_EQ(health.HP, 900);  // level 11
    Collision touch;
    touch.gameObject = bus;
    touch.rigidbody = bus->getComponent<Rigidbody>();
    for (int contact = 1; contact <= 8; ++contact) ram.onCollisionEnter(touch);
    EXPECT_EQ(health.HP, 100);
    EXPECT_FALSE(state().gameOver);
    // Eight contacts of 100 left 100, and the ninth takes the rest. No frame runs before the
    // checks, so both the death and the game over have to happen inside this call.
    ram.onCollisionEnter(touch);
    EXPECT_TRUE(health.dead());
    EXPECT_TRUE(state().gameOver);
    // Anything not tagged "Player" is left alone.
    GameObject& other = engine.createObject("Traffic");
    other.setTag("TrafficCar");
    DamageManager& otherHealth = other.addComponent<DamageManager>();
    frames(1);
    touch.gameObject = &other;
    touch.rigidbody = nullptr;
    ram.onCollisionEnter(touch);
    EXPECT_EQ(otherHealth.HP, 100);
}

}
}
