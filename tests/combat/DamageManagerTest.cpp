/*
 * Checks what a death does to the level and the scene: who gets the kill, whether the level fails,
 * and what is left behind. The fixture's helpers build a car or a wreck template in the loaded
 * scene, and a test then hits its target by calling ApplyDamage or TakeDamage itself, so no weapon
 * or contact is needed. Score and tags are mostly read straight after the hit, while wrecks and
 * removed objects are looked for after at least one more frame. Loops load the level again for
 * each case, so kills are counted from zero.
 */
#include "combat/AddForceDead.h"
#include "combat/EnemyDead.h"
#include "combat/GameManager.h"
#include "gameplay/LevelFixture.h"
#include "platform/packages/flight/Aircraft.h"
#include "platform/render/ParticleSystem.h"

namespace trelm::test {
namespace {

// Stands in for the weapons kit's display: what the score keeper switches it to.
class DisplayProbe : public Script<DisplayProbe> {
public:
    static constexpr const char* kTypeName = "DisplayProbe";
    // The score keeper holds its display as a plain GameObject and cannot know this class, which
    // is local to the test, so SetMode has to be reachable by the name declared here.
    static void declare(Declare<DisplayProbe>& d) { d.op("SetMode", &DisplayProbe::SetMode); }
    void SetMode(int m) { mode = m; }
    int mode = 0;
};

class Damage : public Level {
protected:
    // An enemy car in the running level: tag, health, death hook and wreck as asked.
    DamageManager& enemy(const std::string& tag = std::string(tags::Enemy), int hp = 100, bool hook = true) {
        // The name stays "EnemyCar" whatever the tag, and the tests look the car up by it after a
        // death.
        GameObject& o = engine.createObject("EnemyCar");
        o.setTag(tag);
        o.transform().setPosition(Vec3(40, 3, 40));
        o.addComponent<BoxCollider>();
        o.addComponent<Rigidbody>().setUseGravity(false);
        DamageManager& d = o.addComponent<DamageManager>();
        // Must be set before the first frame: the component takes its HPmax from the HP it starts
        // with, and the fire threshold follows from that.
        d.HP = hp;
        // This hook reports the kill at the moment of death. Without it a car's death adds nothing
        // to the count, unless its wreck carries AddForceDead.
        if (hook) o.addComponent<EnemyDead>();
        return d;
    }
    // A wreck template, kept switched off, with AddForceDead when asked.
    GameObject& wreck(bool reportsKill) {
        GameObject& w = engine.createObject("Wreck");
        w.addComponent<BoxCollider>();
        w.addComponent<Rigidbody>().setMass(1000);
        if (reportsKill) w.addComponent<AddForceDead>();
        // Switched off before any frame runs, so an AddForceDead on the template does not start
        // and report a kill of its own. It also keeps the template out of named(), which counts
        // active objects.
        w.setActive(false);
        return w;
    }
    int kills() { return state().enemyKilled; }
    // Counts every sound playing in the mixer, not just those of one vehicle, so tests compare it
    // with an earlier reading.
    std::size_t voices() { return engine.service<Audio>().mixer().playingCount(); }
    std::size_t named(const std::string& name) {
        std::size_t n = 0;
        // The comparison yields a bool, which adds 1 for an active object of that name and 0
        // otherwise.
        engine.forEachObject([&](GameObject& o) { n += o.name() == name && o.activeInHierarchy(); });
        return n;
    }
};

// Health is not clamped at either end: 150 off 100 leaves -50, and a hit of -50 leaves 150. Once
// dead, a car ignores further hits, so {100, 50} ends at 0 rather than -50 and still counts one
// kill.
TEST_F(Damage, HitsTakeHealthAndTheOneThatReachesZeroKillsOnce) {
    struct Case {
        const char* name;
        std::vector<int> hits;
        int hp;
        bool dead;
    };
    const Case cases[] = {
        {"a hit that leaves one", {99}, 1, false},
        {"a hit to exactly zero", {100}, 0, true},
        {"a hit past zero", {150}, -50, true},
        {"a second hit after death", {100, 50}, 0, true},
        {"negative damage heals without a cap", {-50}, 150, false},
        {"healed, then hit", {-50, 120}, 30, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        playLevel(11);
        DamageManager& car = enemy();
        GameObject& object = car.gameObject();
        frames(1);
        for (int hit : c.hits) car.ApplyDamage(hit, bus);
        EXPECT_EQ(car.HP, c.hp);
        EXPECT_EQ(car.dead(), c.dead);
        EXPECT_EQ(kills(), c.dead ? 1 : 0);
        // No frame has run since the hits, so the object is marked as destroyed but can still be
        // read, here and for its tag.
        EXPECT_EQ(object.destroyed(), c.dead);
        EXPECT_EQ(object.tag(), c.dead ? "Untagged" : "Enemy");
    }
}

TEST_F(Damage, FireStartsBelowHalfTheStartingHealthRoundedDown) {
    playLevel(1);
    // An odd value shows the rounding: 901 / 2 is 450 in whole numbers. After 451 damage 450 is
    // left, which is not below the limit, and one more point gives 449 and lights the fire. With
    // an exact half of 450.5 the first hit would have lit it.
    DamageManager& car = enemy(std::string(tags::Enemy), 901);
    GameObject& fireObject = engine.createObject("Fire", &car.gameObject());
    ParticleSystem& fire = fireObject.addComponent<ParticleSystem>();
    car.OnFireParticle = &fireObject;
    frames(1);
    EXPECT_FALSE(fire.isEmitting()) << "the fire waits for the damage";
    EXPECT_EQ(declared<int>(car, "HPmax"), 901);
    car.ApplyDamage(451, bus);
    EXPECT_FALSE(fire.isEmitting()) << "450 is not below 450";
    car.ApplyDamage(1, bus);
    EXPECT_TRUE(fire.isEmitting());
}

TEST_F(Damage, EachHitPlaysOneOfItsSoundsWhereTheVehicleIsAndADeadOneIsSilent) {
    playLevel(1);
    DamageManager& quiet = enemy();
    DamageManager& loud = enemy();
    loud.HitSound = LevelSounds::hits();
    frames(1);
    // A baseline, since the level may have sounds of its own playing.
    const std::size_t before = voices();
    quiet.ApplyDamage(10, bus);
    EXPECT_EQ(voices(), before);
    loud.ApplyDamage(10, bus);
    loud.ApplyDamage(10, bus);
    EXPECT_EQ(voices(), before + 2);
    // The two hits of 10 left 80, so this one kills.
    loud.ApplyDamage(100, bus);
    const std::size_t atDeath = voices();
    engine.destroy(loud.gameObject());  // the sound outlives its vehicle
    frames(1);
    EXPECT_EQ(voices(), atDeath);
}

// The attacker passed to ApplyDamage decides the score, and the victim's tag decides what becomes
// of the car. The 200 damage kills a car of 100 in one hit, so all four cases differ only in these
// two things.
TEST_F(Damage, OnlyThePlayersSideScoresAKillAndATrafficCarIsSwitchedOffNotRemoved) {
    struct Case {
        const char* tag;
        bool byPlayer;
        int kills;
        bool removed;
    };
    for (const Case c : {Case{"Enemy", true, 1, true}, Case{"Enemy", false, 0, true}, Case{"TrafficCar", true, 1, false},
                         Case{"TrafficCar", false, 0, false}}) {
        SCOPED_TRACE(std::string(c.tag) + (c.byPlayer ? " shot by the player" : " hit by something else"));
        playLevel(2);
        GameObject& shooter = engine.createObject("EnemyJet");
        shooter.setTag(std::string(tags::Enemy));
        DamageManager& car = enemy(c.tag);
        frames(1);
        car.ApplyDamage(200, c.byPlayer ? bus : &shooter);
        frames(1);
        EXPECT_EQ(kills(), c.kills);
        // The lookup has to find switched-off objects as well, or a traffic car would count as
        // gone here.
        const bool gone = !engine.find("EnemyCar");
        EXPECT_EQ(gone, c.removed);
        // The car is read only when it stays in the scene; a removed one is gone after the frame
        // above, and the reference with it.
        if (!c.removed) {
            EXPECT_FALSE(car.gameObject().activeSelf());
            EXPECT_EQ(car.gameObject().tag(), "TrafficCar");
        }
    }
}

TEST_F(Damage, AnEnemyWithBothAHookAndAReportingWreckCountsTwiceAndTheWreckFliesOn) {
    playLevel(6);
    DamageManager& car = enemy();
    car.Effect = &wreck(true);
    // Set before the death, because the wreck takes over the speed the vehicle has when it dies.
    car.gameObject().requireComponent<Rigidbody>().setVelocity(Vec3(12, 0, 0));
    frames(1);
    car.ApplyDamage(100, bus);
    EXPECT_EQ(kills(), 1) << "the hook reports at once";
    frames(2);
    EXPECT_EQ(kills(), 2) << "the wreck reports when it starts";
    // named() skips inactive objects, so this also shows that the copy was switched on although
    // its template is off.
    ASSERT_EQ(named("Wreck(Clone)"), 1u);
    GameObject& left = *engine.findByName("Wreck(Clone)");
    const Rigidbody& body = left.requireComponent<Rigidbody>();
    EXPECT_NEAR(body.velocity().x, 12.0f, 1.0f) << "the wreck keeps the vehicle's momentum";
    EXPECT_GT(body.velocity().y, 0.5f) << "and is thrown up";
    EXPECT_GT(glm::length(body.angularVelocity()), 0.0f) << "and tumbles";

    // A wreck without the report counts nothing.
    DamageManager& other = enemy(std::string(tags::Enemy), 100, false);
    // This car has no hook and its wreck has no AddForceDead, so neither of the two reports is
    // made and the count stays at 2.
    other.Effect = &wreck(false);
    frames(1);
    other.ApplyDamage(100, bus);
    frames(2);
    EXPECT_EQ(kills(), 2);
}

TEST_F(Damage, ThePlayersVehicleDyingFailsTheLevelAndLeavesAWreckEvenAfterAWin) {
    for (bool wonFirst : {false, true}) {
        SCOPED_TRACE(wonFirst ? "after a win" : "while running");
        playLevel(3);
        damage(*bus).Effect = &wreck(false);
        if (wonFirst) play->LevelComplete();
        damage(*bus).ApplyDamage(5000, nullptr);
        // Tag and level state are read before the next frame, because the bus is removed in it and
        // the pointer must not be used afterwards.
        EXPECT_EQ(bus->tag(), "Untagged");
        // A level already won stays won: the death neither sets gameOver nor opens the panel,
        // though the bus still leaves its wreck.
        EXPECT_EQ(state().gameOver, !wonFirst);
        EXPECT_EQ(gameOverPanel->activeSelf(), !wonFirst);
        frames(1);
        EXPECT_FALSE(engine.find("Bus"));
        EXPECT_EQ(named("Wreck(Clone)"), 1u);
    }
}

TEST_F(Damage, ThePlayersDeathSwitchesTheScoreKeepersDisplayToGameOver) {
    playLevel(3);
    GameObject& keeperObject = engine.createObject("GameManager");
    GameManager& keeper = keeperObject.addComponent<GameManager>();
    // Values other than zero, so that the zeros after the first frame prove the keeper resets them
    // when it starts.
    keeper.Score = 12;
    keeper.Killed = 3;
    GameObject& display = engine.createObject("Display");
    DisplayProbe& probe = display.addComponent<DisplayProbe>();
    keeper.display = &display;
    frames(1);
    EXPECT_EQ(keeper.Score, 0);
    EXPECT_EQ(keeper.Killed, 0);
    damage(*bus).ApplyDamage(5000, nullptr);
    EXPECT_EQ(probe.mode, GameManager::kGameOverMode);

    // Without a score keeper the death goes on as usual.
    playLevel(3);
    // Loading the level again has dropped the keeper and its display, and bus now points at the
    // new level's vehicle.
    damage(*bus).ApplyDamage(5000, nullptr);
    EXPECT_TRUE(state().gameOver);
}

TEST_F(Damage, ADeathWithNoLevelToTellStillLeavesItsWreck) {
    engine.loadSceneNow(0);
    GameObject& wreckTemplate = wreck(false);
    DamageManager& car = enemy(std::string(tags::Player));
    car.Effect = &wreckTemplate;
    frames(1);
    // With the "Player" tag the death would fail the level, but there is none in this scene. The
    // missing reference is logged once, and the death still goes on to leave the wreck and remove
    // the car.
    car.ApplyDamage(100, nullptr);
    frames(1);
    EXPECT_EQ(named("Wreck(Clone)"), 1u);
    EXPECT_FALSE(engine.find("EnemyCar"));
    EXPECT_EQ(logged("DamageManager on 'EnemyCar' in ApplyDamage: missing reference"), 1u);
}

TEST_F(Damage, RobotDeathsFailTheLevelOrCountAKillAndAFlyingOrArmouredRobotDoesMore) {
    struct Case {
        const char* name;
        bool player, armoured, flies;
        int kills;
        bool failed;
    };
    const Case cases[] = {
        {"the player's robot", true, false, false, 0, true},
        {"a robot enemy", false, false, false, 1, false},
        {"an armoured robot enemy", false, true, false, 1, false},
        {"a flying robot enemy", false, false, true, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        playLevel(6);
        GameObject* target = robot;
        if (c.player) {
            // The level must be in robot mode first, so that the robot is the player's current
            // body when it dies.
            play->ChangeMode("robot");
        } else {
            target = &engine.createObject("RobotFoe");
            target->setTag(std::string(tags::Enemy));
            target->addComponent<Rigidbody>().setUseGravity(false);
            target->addComponent<CharacterHealth>();
            target->addComponent<RobotHealthHooks>();
            // Gives the robot a wreck through a DamageManager beside its CharacterHealth. The hits
            // still go to the CharacterHealth, and the robot's death must carry over for the wreck
            // to appear.
            if (c.armoured) target->addComponent<DamageManager>().Effect = &wreck(false);
            if (c.flies) target->addComponent<Aircraft>();
        }
        frames(1);
        // Two hits of 60 straddle the starting health: the first must leave the robot alive with
        // no kill counted, the second must finish it.
        target->requireComponent<CharacterHealth>().TakeDamage(60);
        EXPECT_EQ(kills(), 0);
        target->requireComponent<CharacterHealth>().TakeDamage(60);
        EXPECT_EQ(kills(), c.kills);
        EXPECT_EQ(state().gameOver, c.failed);
        frames(1);
        EXPECT_EQ(named("Wreck(Clone)"), c.armoured ? 1u : 0u);
        if (c.armoured) {
            EXPECT_FALSE(engine.find("RobotFoe")) << "its wreck takes its place";
        }
    }
}

}
}
