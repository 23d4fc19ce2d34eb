#include "combat/AddForceDead.h"
#include "combat/AddForceTraffic.h"
#include "combat/Block.h"
#include "combat/BulletHit.h"
#include "combat/EnemyDistance.h"
#include "combat/GetWeaponLauncher.h"
#include "gameplay/LevelFixture.h"
#include "gameplay/PlayerCheck.h"
#include "platform/packages/weapons/Projectile.h"
#include "platform/packages/weapons/WeaponLauncher.h"
#include "platform/physics/Collision.h"

namespace trelm::test {
namespace {

class EnemyParts : public Level {
protected:
    void SetUp() override { playLevel(11); }  // the bus is the player's body, at startPoint(0)

    // An enemy `metres` ahead of the bus along x, its launcher on a child.
    WeaponLauncher& enemyWithLauncher(float metres) {
        GameObject& enemy = engine.createObject("Enemy");
        enemy.transform().setPosition(bus->transform().position() + Vec3(metres, 0, 0));
        GameObject& gun = engine.createObject("Gun", &enemy);
        auto& wp = gun.addComponent<WeaponLauncher>();
        enemy.addComponent<EnemyDistance>();
        return wp;
    }
    GetWeaponLauncher& holderOn(GameObject& body) {
        auto& holder = body.addComponent<GetWeaponLauncher>();
        holder.wp = &body.addComponent<WeaponLauncher>();
        return holder;
    }
    // A trigger box round `at`, with a lock-on zone on it.
    void zone(Vec3 at) {
        GameObject& z = engine.createObject("Zone");
        z.transform().setPosition(at);
        auto& box = z.addComponent<BoxCollider>();
        box.setSize(Vec3(20));
        box.setIsTrigger(true);
        z.addComponent<PlayerCheck>();
    }
};

TEST_F(EnemyParts, TheLauncherIsArmedOnlyWithinFiftyMetresOfThePlayer) {
    struct Case {
        float metres;
        bool armed;
    } cases[] = {{10, true}, {49.99f, true}, {50, false}, {120, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.metres);
        WeaponLauncher& wp = enemyWithLauncher(c.metres);
        frames(2);
        EXPECT_EQ(wp.enabled(), c.armed);
    }
}

TEST_F(EnemyParts, WithNoPlayerTheLastDistanceHoldsAndBeforeAnyItIsArmed) {
    WeaponLauncher& far = enemyWithLauncher(80);
    frames(2);
    ASSERT_FALSE(far.enabled());
    play->mainPlayer = nullptr;
    frames(2);
    EXPECT_FALSE(far.enabled());  // kept from the last distance
    WeaponLauncher& fresh = enemyWithLauncher(80);
    frames(2);
    EXPECT_TRUE(fresh.enabled());  // never measured: distance 0
}

TEST_F(EnemyParts, LockOnZonesSwitchTheCurrentBodysSeeking) {
    GetWeaponLauncher& busGun = holderOn(*bus);
    GetWeaponLauncher& flyGun = holderOn(*flyBus);
    zone(bus->transform().position());
    frames(3);
    EXPECT_TRUE(busGun.wp->seeking);
    EXPECT_FALSE(flyGun.wp->seeking);

    // Switched off by a wreck inside the zone, it is back on at the next physics step.
    busGun.wp->seeking = false;
    frames(3);
    EXPECT_TRUE(busGun.wp->seeking);

    // Leaving switches it off, though it was on before entering.
    bus->transform().setPosition(bus->transform().position() + Vec3(0, 0, 300));
    frames(3);
    EXPECT_FALSE(busGun.wp->seeking);
}

TEST_F(EnemyParts, OnlyPlayerTaggedObjectsCountAndOnlyTheCurrentBodyIsSwitched) {
    GetWeaponLauncher& busGun = holderOn(*bus);
    // Something else tagged "Player" (here the robot, not the current body) in a zone far away.
    robot->setActive(true);
    robot->transform().setPosition(Vec3(500, 50, 500));
    zone(robot->transform().position());
    GameObject& stranger = engine.createObject("Stranger");
    stranger.transform().setPosition(Vec3(-500, 50, -500));
    stranger.addComponent<BoxCollider>();
    stranger.addComponent<Rigidbody>().setUseGravity(false);
    zone(stranger.transform().position());
    frames(3);
    EXPECT_TRUE(busGun.wp->seeking);  // the robot in its zone switched the bus's launcher
    robot->setTag("Untagged");
    busGun.wp->seeking = false;
    frames(3);
    EXPECT_FALSE(busGun.wp->seeking);
    // A body with no holder is left alone.
    play->mainPlayer = flyBus;
    robot->setTag("Player");
    frames(3);
    EXPECT_EQ(logged("error"), 0u);
}

TEST_F(EnemyParts, AWreckReportsTheKillThrowsItselfAndLetsTheLockGo) {
    GetWeaponLauncher& busGun = holderOn(*bus);
    busGun.wp->seeking = true;
    struct Case {
        bool enemyWreck;
        int kills;
    } cases[] = {{false, 0}, {true, 1}};
    for (const Case& c : cases) {
        GameObject& w = engine.createObject("Wreck");
        w.transform().setPosition(Vec3(0, 100, 0));
        auto& body = w.addComponent<Rigidbody>();
        body.setMass(1000);
        w.addComponent<BoxCollider>();
        if (c.enemyWreck) w.addComponent<AddForceDead>();
        else w.addComponent<AddForceTraffic>();
        frames(2);
        EXPECT_GT(body.velocity().y, 0.0f);
        EXPECT_EQ(state().enemyKilled, c.kills);
        EXPECT_EQ(busGun.wp->seeking, !c.enemyWreck);
    }
}

TEST_F(EnemyParts, ABlockShowsAndLogsEveryHitAndNeverGoes) {
    GameObject& o = engine.createObject("Crate");
    Block& block = o.addComponent<Block>();
    block.health = 10;
    frames(1);
    block.TakeDamage(0);
    EXPECT_EQ(logged("Crate was dealt 0 damage"), 1u);
    block.TakeDamage(10);
    EXPECT_EQ(logged("Crate has died."), 1u);
    block.TakeDamage(3);
    EXPECT_EQ(logged("Crate has died."), 2u);
    EXPECT_EQ(block.health, -3);
    EXPECT_FALSE(o.destroyed());
    // A click deals 0..99, and is logged the same way.
    block.OnMouseDown();
    EXPECT_EQ(logged("Crate was dealt "), 4u);
    EXPECT_GE(block.health, -3 - 99);
}

TEST_F(EnemyParts, BulletHitLogsOnlyContactsWithEnemies) {
    auto& probe = engine.createObject("Probe").addComponent<BulletHit>();
    GameObject& enemy = engine.createObject("E");
    enemy.setTag("Enemy");
    GameObject& other = engine.createObject("O");
    Collision c;
    c.gameObject = &other;
    probe.onCollisionEnter(c);
    c.gameObject = &enemy;
    probe.onCollisionEnter(c);
    EXPECT_EQ(logged("Yess Enemy"), 1u);
}

}
}
