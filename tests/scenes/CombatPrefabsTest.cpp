/*
 * Runs whole levels with the combat prefabs in them and checks what comes of it: who is armed, who
 * shoots, what is hit and which kills the level counts. The fixture hands the level an extra build
 * step that adds ground, a battle centre and a traffic template and then calls addLevelCombat,
 * whose templates the tests copy with place. A test must start or play a level before it uses
 * those templates or the body pointers. Most then switch the spawners off and run frames until
 * something happens or a time limit is reached.
 */
#include "scenes/CombatPrefabs.h"

#include "combat/AddForceDead.h"
#include "combat/AddForceTraffic.h"
#include "combat/BattleCenter.h"
#include "combat/GetWeaponLauncher.h"
#include "combat/OnHitPlayer.h"
#include "combat/PlayerInputController.h"
#include "combat/Spawner.h"
#include "gameplay/LevelFixture.h"
#include "platform/input/Input.h"
#include "platform/core/Random.h"
#include "platform/packages/carphysics/CarController.h"
#include "platform/packages/carphysics/EnemyDriver.h"
#include "platform/packages/character/EnemyWalker.h"
#include "platform/packages/weapons/Gunner.h"
#include "platform/packages/weapons/Projectile.h"
#include "platform/packages/weapons/WeaponController.h"
#include "platform/packages/weapons/WeaponLauncher.h"
#include "platform/input/Actions.h"

namespace trelm::test {
namespace {

// The level fixture's stand-in bodies with the combat prefabs added, over a ground box.
class Prefabs : public Level {
protected:
    Prefabs() {
        // The constructor only stores this step. Bodies such as bus and play are read through this
        // when the level is built, by which time the fixture has set them.
        extraBuild = [this](Scene& s) {
            GameObject& ground = s.create("Ground");
            ground.transform().setPosition({0, -1, 0});
            ground.addComponent<BoxCollider>().setSize({400, 2, 400});
            centre = &s.create("BattleCenter");
            centre->transform().setPosition({0, 30, 100});
            centre->addComponent<BattleCenter>().FixedFloor = false;
            // A traffic car template with its wreck, as the scene's traffic brings them.
            GameObject& wrecks = s.create("TrafficWrecks");
            wrecks.setActive(false);
            // The wreck hangs under an inactive parent, which keeps it out of play while its own
            // active flag stays on.
            trafficWreck = &s.create("TrafficWreck", &wrecks);
            trafficWreck->addComponent<Rigidbody>();
            GameObject& traffic = s.create("TrafficCarTemplate");
            traffic.setTag("TrafficCar");
            // The wiring below has no field set for traffic, so the template and its wreck are in
            // the scene before addLevelCombat is called.
            traffic.addComponent<DamageManager>().Effect = trafficWreck;
            traffic.setActive(false);
            CombatWiring w;
            w.play = play;
            w.buses = {bus, otherBus};
            w.flyBus = flyBus;
            w.robot = robot;
            w.battleCenter = centre;
            combat = addLevelCombat(s, w);
        };
    }
    // Copies a template, puts it in place and only then switches it on. The yaw is in degrees: 0
    // faces +Z and 180 faces back along it.
    GameObject& place(GameObject& model, Vec3 at, float yaw) {
        GameObject& o = engine.instantiate(model, at, quatFromEuler(Vec3(0, yaw, 0)));
        o.setActive(true);
        return o;
    }
    // One frame pressed and one released, so taps in a row count as separate presses. Each tap
    // takes two frames of play.
    void tap(std::string_view button) {
        engine.service<Input>().setButton(button, "test", true);
        frames(1);
        engine.service<Input>().setButton(button, "test", false);
        frames(1);
    }
    // Switches every level's spawners off, so only the enemies a test places fight.
    void quietSpawners() {
        // Works on the spawners that exist now, so it has to come after the level is started.
        // Enemies already out are left alone, which is why the robot tests still find their two.
        for (Spawner* s : engine.findObjectsOfType<Spawner>()) s->setEnabled(false);
    }

    GameObject* centre = nullptr;
    GameObject* trafficWreck = nullptr;
    LevelCombat combat;
};

TEST_F(Prefabs, EveryBodyIsArmedAndTheControllerSpawnsTheArmedRobot) {
    startLevel(1);
    for (GameObject* body : {bus, otherBus, flyBus, robot}) {
        SCOPED_TRACE(body->name());
        const auto* holder = body->getComponent<GetWeaponLauncher>();
        ASSERT_NE(holder, nullptr);
        EXPECT_NE(holder->wp.get(), nullptr);
        EXPECT_NE(body->getComponent<WeaponController>(), nullptr);
    }
    // The controller must hold the combat's own robot template, or the robots it puts out would
    // come without guns.
    EXPECT_EQ(play->robotEnemy.get(), combat.robotEnemy);
    // Level 1's content holds a car spawner and a lock-on zone, and no jets.
    EXPECT_TRUE(hurdles[0]->findChild("CarSpawner"));
    // The hurdles are indexed from 0, so [0] is level 1 and [5] is level 6.
    EXPECT_FALSE(hurdles[0]->findChild("JetSpawner"));
    EXPECT_TRUE(hurdles[5]->findChild("JetSpawner"));
    // The traffic's wreck is thrown without a kill; the enemies' wrecks report theirs.
    EXPECT_NE(trafficWreck->getComponent<AddForceTraffic>(), nullptr);
    EXPECT_NE(combat.enemyCar->requireComponent<DamageManager>().Effect->getComponent<AddForceDead>(), nullptr);
}

TEST_F(Prefabs, AnEnemyJetShootsTheBusDown) {
    playLevel(1);  // no robots, and the spawners are off: only the jet shoots
    quietSpawners();
    const int before = damage(*bus).HP;
    // Head on, 150 m out, at the bus's height.
    GameObject& jet = place(*combat.enemyJet, bus->transform().position() + Vec3(0, 0, 150), 180);
    // Stops at the first damage and gives up after 20 seconds of play.
    for (int i = 0; i < 20 * 60 && damage(*bus).HP == before; ++i) frames(1);
    EXPECT_LT(damage(*bus).HP, before);
    // The lost health alone could come from a collision, so the jet must also have fired.
    EXPECT_GT(jet.requireComponent<WeaponLauncher>().shotsFired(), 0);
}

TEST_F(Prefabs, TheBusShootsACarDeadAndTheKillReachesTheLevel) {
    playLevel(1);
    quietSpawners();
    frames(5);  // the lock-on zone switches the bus's gun to seeking
    ASSERT_TRUE(bus->requireComponent<GetWeaponLauncher>().wp->seeking);
    GameObject& car = place(*combat.enemyCar, bus->transform().position() + Vec3(0, -2, 30), 180);
    // The Ref turns empty when the car is destroyed; that ends the loop below and serves as the
    // check for the kill.
    Ref<GameObject> target = &car;
    frames(30);  // it settles on the ground
    // Each round takes ten frames, two for the tap and eight of flight, so twelve rounds are two
    // seconds at most.
    for (int shot = 0; shot < 12 && target; ++shot) {
        tap(Actions::Fire1);
        frames(8);
    }
    EXPECT_FALSE(target) << "the car survived twelve shots";
    // Gives the kill time to reach the level's count and its text.
    frames(2);
    EXPECT_EQ(state().enemyKilled, 1);
    EXPECT_EQ(killedText->text().find('1') != std::string::npos, true);
}

TEST_F(Prefabs, SpawnersKeepLevelOnesCarsComingUntilItsTargetIsMet) {
    playLevel(1);
    const LevelCombatRow row = levelCombatRow(*sourceContent(), 1);
    // One interval more than the cars need. With 2 vehicles that is three intervals, so a count of
    // exactly 2 also shows that the spawner stops at its limit.
    frames(row.framesBetween * (row.vehicles + 1));
    ASSERT_EQ(engine.countWithTag("Enemy"), static_cast<std::size_t>(row.vehicles));
    // Shot down one at a time, each is replaced, until the level's two kills are in.
    for (int kill = 1; kill <= 2; ++kill) {
        GameObject* car = engine.findWithTag("Enemy").get();
        ASSERT_NE(car, nullptr);
        EXPECT_EQ(car->name(), "EnemyCar(Clone)");
        // Far more than is needed to destroy the car in one blow, with the bus named as the one
        // who dealt it.
        damage(*car).ApplyDamage(1000, bus);
        frames(2);
        EXPECT_EQ(state().enemyKilled, kill);
        // The second kill completes the level, so no replacement is waited for after it.
        if (kill < 2) {
            frames(row.framesBetween + 1);
            EXPECT_EQ(engine.countWithTag("Enemy"), static_cast<std::size_t>(row.vehicles));
        }
    }
    EXPECT_TRUE(state().levelComplete);
}

TEST_F(Prefabs, ThePlayersRoundMeetsACarCrossingAt50KmhInEveryTrial) {
    playLevel(1);
    quietSpawners();
    // A fixed seed, so every run goes through the same hundred distances and offsets.
    Random random(7);
    int met = 0;
    for (int trial = 0; trial < 100; ++trial) {
        // 50 km/h in metres per second, about 13.9.
        const float speed = 50.0f / 3.6f;
        // Odd trials cross towards +X and even ones towards -X, with the car turned to face the
        // way it moves.
        const float side = trial % 2 ? 1.0f : -1.0f;
        GameObject& car = place(*combat.enemyCar, Vec3(0, 0.3f, 100), side > 0 ? 90.0f : -90.0f);
        frames(30);  // settled on its wheels
        // Coasting across the line: no driver, no gun.
        car.requireComponent<EnemyDriver>().setEnabled(false);
        car.requireComponent<Gunner>().setEnabled(false);
        car.requireComponent<CarController>().setBrake(0);
        // Set last, once the driver is off and the brake released, because either could slow the
        // car and make the lead below wrong.
        car.requireComponent<Rigidbody>().setVelocity(Vec3(side * speed, 0, 0));
        DamageManager& health = damage(car);
        const int before = health.HP;
        // From 40 to 250 m off, at the point of the car where it will be when the round arrives.
        const float distance = random.range(40.0f, 250.0f);
        const Vec3 centre = car.transform().transformPoint(car.requireComponent<BoxCollider>().center());
        // Leads the car by the flight time, taking the round to cover 300 m a second. At 150 m
        // that is 0.5 s, or about 6.9 m. The round flies at p.speed, so the lead fits only while
        // the two agree.
        const Vec3 aimAt = centre + Vec3(side * speed, 0, 0) * (distance / 300.0f);
        // The round starts short of the car in Z, 0.5 to 3 m above the aim point and at most 0.3 m
        // to the side, so it comes in slightly from above.
        const Vec3 from = aimAt + Vec3(random.range(-0.3f, 0.3f), random.range(0.5f, 3.0f), -distance);
        GameObject& round = engine.instantiate(*combat.playerRound, from, Quat(1, 0, 0, 0));
        auto& p = round.requireComponent<Projectile>();
        p.owner = bus;
        // No homing: the round must hit by flying straight, not by correcting its way.
        p.homingTurnRate = 0;
        p.launch(glm::normalize(aimAt - from) * p.speed, {});
        // Switched on only after the owner, the turn rate and the launch direction are set, so it
        // never runs with the template's values.
        round.setActive(true);
        // The longest flight, 250 m at 300 m/s, takes about 50 frames, so 60 cover every trial.
        frames(60);
        // Guards the trial itself: a car that had nearly stopped would be an easier target than
        // one crossing at speed.
        EXPECT_GT(glm::abs(car.requireComponent<Rigidbody>().velocity().x), speed * 0.8f) << "trial " << trial;
        met += health.HP < before;
        engine.destroy(car);
        // Lets the destroyed car leave before the next one is placed on the same spot.
        frames(1);
    }
    EXPECT_EQ(met, 100);
}

TEST_F(Prefabs, AnEnemyCarChasesAndRamsTheBus) {
    playLevel(1);
    quietSpawners();
    bus->transform().setPosition(Vec3(0, 1, 0));  // standing on the ground
    // A yaw of 200 points the car almost straight at the bus; the exact bearing from {20, 60} to
    // the origin is about 198 degrees.
    GameObject& car = place(*combat.enemyCar, Vec3(20, 0.3f, 60), 200);
    frames(1);
    car.requireComponent<Gunner>().setEnabled(false);  // only its ram hurts
    const int before = damage(*bus).HP;
    for (int i = 0; i < 30 * 60 && damage(*bus).HP == before; ++i) frames(1);
    EXPECT_TRUE(car.requireComponent<EnemyDriver>().chasing());
    EXPECT_LT(damage(*bus).HP, before);
    // The loss must be a whole multiple of the ram's damage, which allows for more than one
    // contact but not for harm from another source of a different size.
    EXPECT_EQ((before - damage(*bus).HP) % car.requireComponent<OnHitPlayer>().Damage, 0);
}

TEST_F(Prefabs, AFallenRobotCountsOnceStopsShootingAndGoes) {
    playLevel(11);
    quietSpawners();
    std::vector<GameObject*> robots = engine.findAllWithTag("Enemy");
    ASSERT_EQ(robots.size(), 2u);
    // The robot is removed near the end of the test, so it is held by a Ref that can be asked
    // whether it still exists.
    Ref<GameObject> fallen = robots[0];
    frames(2);
    fallen->requireComponent<CharacterHealth>().TakeDamage(1000);
    frames(2);
    EXPECT_EQ(state().enemyKilled, 1);
    // Losing the tag takes the robot out of the enemy count at once, while its body stays for a
    // few seconds.
    EXPECT_EQ(fallen->tag(), "Untagged");
    EXPECT_EQ(engine.countWithTag("Enemy"), 1u);
    const int shots = fallen->getComponentInChildren<WeaponLauncher>()->shotsFired();
    frames(60);
    EXPECT_EQ(fallen->getComponentInChildren<WeaponLauncher>()->shotsFired(), shots);
    frames(60 * 5);
    EXPECT_FALSE(fallen);
    // Checked again after the body is gone: the fall was counted, and the removal must not count a
    // second time.
    EXPECT_EQ(state().enemyKilled, 1);
}

TEST_F(Prefabs, EnemiesHoldFireThroughTheBriefingAndAPause) {
    // Unlike the tests that use playLevel, this one stays in the briefing until StartLevel is
    // called below.
    startLevel(11);  // the briefing is up
    quietSpawners();
    // Placed 25 m ahead and facing the bus, so lack of a target is not what keeps it from firing.
    GameObject& car = place(*combat.enemyCar, bus->transform().position() + Vec3(0, -1.5f, 25), 180);
    const int hp = damage(*bus).HP;
    frames(3 * 60);
    EXPECT_FALSE(car.requireComponent<EnemyDriver>().enabled());
    EXPECT_EQ(car.getComponentInChildren<WeaponLauncher>()->shotsFired(), 0);
    EXPECT_EQ(damage(*bus).HP, hp);
    play->StartLevel();
    // Runs until the first shot, for ten seconds at most. Without this step the silence before and
    // after would prove nothing.
    for (int i = 0; i < 10 * 60 && car.getComponentInChildren<WeaponLauncher>()->shotsFired() == 0; ++i) frames(1);
    EXPECT_GT(car.getComponentInChildren<WeaponLauncher>()->shotsFired(), 0);
    play->Pause();
    // The count is read only after two frames, so a shot from the moment of pausing is not taken
    // for one fired during the pause.
    frames(2);
    const int shots = car.getComponentInChildren<WeaponLauncher>()->shotsFired();
    frames(5 * 60);
    EXPECT_EQ(car.getComponentInChildren<WeaponLauncher>()->shotsFired(), shots);
    EXPECT_FALSE(car.requireComponent<EnemyDriver>().enabled());
}

TEST_F(Prefabs, RobotEnemiesWalkUpToTheirDistanceAndShoot) {
    playLevel(11);  // two robots from the controller's spawn points
    quietSpawners();
    std::vector<GameObject*> robots = engine.findAllWithTag("Enemy");
    ASSERT_EQ(robots.size(), 2u);
    GameObject& walker = *robots[0];
    // The second robot is removed so that it cannot cause the damage checked at the end.
    engine.destroy(*robots[1]);
    const Vec3 busAt = bus->transform().position();
    walker.transform().setPosition(busAt + Vec3(80, 0, 0));
    const auto apart = [&] {
        Vec3 d = walker.transform().position() - bus->transform().position();
        // Height is dropped, so the distance is measured along the ground.
        d.y = 0;
        return glm::length(d);
    };
    frames(60 * 12);
    const WalkerTuning& k = walker.requireComponent<EnemyWalker>().tuning();
    // After twelve seconds the robot must stand between its two tuned distances, with 2 m of slack
    // on either side.
    EXPECT_LE(apart(), k.keepMetres + 2.0f);
    EXPECT_GE(apart(), k.backOffMetres - 2.0f);
    EXPECT_GT(walker.getComponentInChildren<WeaponLauncher>()->shotsFired(), 0);
    EXPECT_LT(damage(*bus).HP, 900);
}

TEST_F(Prefabs, AJetThatFliesIntoABuildingCrashes) {
    playLevel(1);
    quietSpawners();
    // A tower across the jet's way, tagged as the city's walls are.
    const Vec3 at = bus->transform().position() + Vec3(0, 30, 120);
    GameObject& tower = engine.createObject("Tower");
    tower.setTag(std::string(tags::Scene));
    // Centred 40 m ahead at the jet's own height and 4 m thick, so the near face is 38 m away and
    // the wall reaches 100 m to each side, up and down.
    tower.transform().setPosition(at + Vec3(0, 0, 40));
    tower.addComponent<BoxCollider>().setSize({200, 200, 4});
    Ref<GameObject> jet = &place(*combat.enemyJet, at, 0);  // heading +Z, into the tower
    // Ends when the jet is gone or has lost its enemy tag, as either counts as a crash, and gives
    // up after ten seconds.
    for (int i = 0; i < 10 * 60 && jet && jet->compareTag(tags::Enemy); ++i) frames(1);
    EXPECT_TRUE(!jet || !jet->compareTag(tags::Enemy)) << "the jet flew on";
}

}
}
