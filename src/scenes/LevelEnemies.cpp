/*
 * Turns a level number into the cars and jets it puts in play, and makes the wrecks and the robot
 * that other code copies. The counts come from the level's kill target less its robots; the cars
 * then go to street spots and the jets into the air round a centre. Each car and jet gets a body,
 * then health that refers to a wreck shared by its kind, so the wrecks have to be made first. The
 * robot takes its health from a character component instead.
 */
#include "scenes/LevelEnemies.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "combat/DamageManager.h"
#include "combat/EnemyDead.h"
#include "combat/RobotHealthHooks.h"
#include "gameplay/GameplayNames.h"
#include "gameplay/LevelSounds.h"
#include "gameplay/LevelTables.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/packages/character/CharacterHealth.h"
#include "platform/packages/character/CharacterMotor.h"
#include "platform/packages/flight/Aircraft.h"
#include "platform/packages/flight/EnemyPilot.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "scenes/ModelSpawner.h"
#include "scenes/models/ModelKit.h"

namespace trelm {
namespace {

constexpr int kEnemyCarHp = 300;
constexpr int kEnemyJetHp = 200;

// Health and the kill report; the wreck carries no report of its own, so a kill counts once.
void destructible(GameObject& enemy, int hp, GameObject& wreckTemplate) {
    enemy.setTag(std::string(tags::Enemy));
    auto& damage = enemy.addComponent<DamageManager>();
    damage.HP = hp;
    damage.HitSound = LevelSounds::hits();
    damage.Effect = &wreckTemplate;
    enemy.addComponent<EnemyDead>();
}

}

// The wreck's own active flag stays on; only an inactive `holder` keeps it quiet. Switch the
// holder off before calling, or the blast, set to play on awake, can sound while the level is
// being built.
GameObject& wreckTemplate(Scene& scene, ModelSpawner& models, WreckKind kind, GameObject& holder) {
    const Model model = ModelKit::wreck(kind);
    GameObject& w = models.spawn(scene, model, &holder);
    const Aabb b = model.bounds();
    auto& box = w.addComponent<BoxCollider>();
    box.setSize(b.size());
    box.setCenter(b.center());
    w.addComponent<Rigidbody>().setMass(1500);
    auto& blast = w.addComponent<AudioSource>();
    blast.clip = LevelSounds::explosion();
    blast.playOnAwake = true;
    blast.spatial = true;
    blast.maxDistance = 250;
    return w;
}

EnemyCounts enemyCountsFor(int level) {
    // Levels count from 1 and the tables from 0. A level outside 1 to 20 reads the nearest end, so
    // 25 uses entry 19.
    const int i = std::clamp(level, 1, 20) - 1;
    // Robots count towards the target too. The floor at zero keeps a level with more robots than
    // kills from giving negative counts.
    const int others = std::max(0, levels::kKillsNeeded[i] - levels::kRobotEnemies[i]);
    // The first level is fought on the streets alone; from the second the air force joins.
    const int jets = level == 1 ? 0 : others / 3;
    // Cars take what the division leaves, so both add up to `others`: 7 gives 2 jets and 5 cars.
    return {others - jets, jets};
}

std::vector<GameObject*> addLevelEnemies(Scene& scene, ModelSpawner& models, GameObject& content, int level,
                                         const EnemySites& sites) {
    std::vector<GameObject*> out;
    const EnemyCounts counts = enemyCountsFor(level);
    GameObject& wrecks = scene.create("Wrecks", &content);
    wrecks.setActive(false);
    GameObject& carWreck = wreckTemplate(scene, models, WreckKind::EnemyCar, wrecks);
    GameObject& jetWreck = wreckTemplate(scene, models, WreckKind::Jet, wrecks);

    // Without street spots no cars are made, which also keeps the modulo below from dividing by
    // zero. With more cars than spots the list starts again: given 3 spots, the fourth car takes
    // the first spot.
    for (int k = 0; k < counts.cars && !sites.streets.empty(); ++k) {
        const EnemySites::Spot& spot = sites.streets[static_cast<std::size_t>(k) % sites.streets.size()];
        const Model model = ModelKit::enemyCar(k % 2 ? EnemyCarVariant::Rammer : EnemyCarVariant::Interceptor);
        GameObject& car = models.spawn(scene, model, &content);
        car.setName("EnemyCar" + std::to_string(k + 1));
        car.transform().setPosition(spot.position + Vec3(0, 0.05f, 0));
        car.transform().setEulerAngles({0, spot.yawDeg, 0});
        const Aabb b = model.bounds();
        auto& box = car.addComponent<BoxCollider>();
        box.setSize(b.size());
        box.setCenter(b.center());
        car.addComponent<Rigidbody>().setMass(1400);
        destructible(car, kEnemyCarHp, carWreck);
        out.push_back(&car);
    }

    for (int k = 0; k < counts.jets; ++k) {
        GameObject& jet = models.spawn(scene, ModelKit::enemyJet(k % 2 ? JetVariant::Interceptor : JetVariant::Fighter),
                                       &content);
        jet.setName("EnemyJet" + std::to_string(k + 1));
        // The angle is in radians, about 137.5 degrees per jet, so successive jets spread round
        // the circle. The second starts near x -44, z 41 from the centre and 34 up, 6 above the
        // first.
        const float side = static_cast<float>(k) * 2.4f;
        jet.transform().setPosition(sites.airCentre + Vec3(60.0f * std::cos(side), 28.0f + 6.0f * static_cast<float>(k),
                                                           60.0f * std::sin(side)));
        auto& box = jet.addComponent<BoxCollider>();
        box.setSize({10, 2, 9});
        box.setCenter({0, 1, 0});
        jet.addComponent<Rigidbody>().setMass(6000);
        auto& craft = jet.addComponent<Aircraft>();
        craft.minSpeed = 18;
        craft.maxSpeed = 30;
        auto& pilot = jet.addComponent<EnemyPilot>();
        pilot.level = level;
        pilot.orbitRadius = 70;
        pilot.orbitHeight = 30;
        destructible(jet, kEnemyJetHp, jetWreck);
        out.push_back(&jet);
    }
    return out;
}

GameObject& robotEnemyTemplate(Scene& scene, ModelSpawner& models) {
    GameObject& robot = models.spawn(scene, ModelKit::robotEnemy());
    robot.setName("RobotEnemy");
    robot.setTag(std::string(tags::Enemy));
    auto& capsule = robot.addComponent<CapsuleCollider>();
    // Half the height, so the capsule runs from 0 to 5 with its foot at the robot's origin.
    capsule.setCenter({0, 2.5f, 0});
    capsule.setHeight(5);
    capsule.setRadius(1.0f);
    robot.addComponent<Rigidbody>().setMass(2500);
    robot.addComponent<CharacterMotor>().readsInput = false;
    auto& health = robot.addComponent<CharacterHealth>();
    // Both are set so that the robot starts at full health.
    health.maxHealth = health.health = 300;
    robot.addComponent<RobotHealthHooks>();
    robot.setActive(false);
    return robot;
}

}
