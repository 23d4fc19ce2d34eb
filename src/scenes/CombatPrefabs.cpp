#include "scenes/CombatPrefabs.h"

#include <memory>
#include <string>

#include "combat/AddForceDead.h"
#include "combat/AddForceTraffic.h"
#include "combat/BattleCenter.h"
#include "combat/CombatRules.h"
#include "combat/DamageManager.h"
#include "combat/EnemyDistance.h"
#include "combat/EnemyLevel.h"
#include "combat/EnemyPilot.h"
#include "combat/GameManager.h"
#include "combat/GetWeaponLauncher.h"
#include "combat/OnHitPlayer.h"
#include "combat/PlayerController.h"
#include "combat/PlayerInputController.h"
#include "combat/RobotHealthHooks.h"
#include "combat/Spawner.h"
#include "gameplay/GameplayNames.h"
#include "gameplay/LevelSounds.h"
#include "gameplay/LevelTables.h"
#include "gameplay/PlayerCheck.h"
#include "gameplay/TrelmPlay.h"
#include "platform/core/Engine.h"
#include "platform/packages/carphysics/CarController.h"
#include "platform/packages/carphysics/CarPresets.h"
#include "platform/packages/carphysics/EnemyDriver.h"
#include "platform/packages/character/CharacterHealth.h"
#include "platform/packages/character/CharacterMotor.h"
#include "platform/packages/character/EnemyWalker.h"
#include "platform/packages/weapons/EffectAssets.h"
#include "platform/packages/flight/FlightKit.h"
#include "platform/packages/weapons/WeaponsKit.h"
#include "platform/packages/weapons/Gunner.h"
#include "platform/packages/weapons/LockOnMarker.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "scenes/CarRig.h"
#include "scenes/ModelSpawner.h"
#include "scenes/models/ModelKit.h"
#include "state/Tags.h"

namespace trelm {
namespace {

// Indexed by level - 1. The bus levels (1-5) send cars only; jets join from level 6 and the
// second set presses harder, so level 20 keeps eight vehicles coming every two seconds.
constexpr LevelCombatRow kRows[levels::kCount] = {
    {2, false, 360}, {3, false, 330}, {3, false, 300}, {4, false, 300}, {4, false, 270},
    {4, true, 270},  {5, true, 240},  {5, true, 240},  {6, true, 210},  {6, true, 210},
    {3, true, 240},  {4, true, 220},  {5, true, 200},  {5, true, 200},  {6, true, 180},
    {6, true, 160},  {7, true, 150},  {7, true, 140},  {8, true, 130},  {8, true, 120},
};

constexpr int kRamDamage = 60;  // fifteen rams finish a level-1 bus
constexpr int kCarHP = 160;   // four cannon rounds, two missiles
constexpr int kJetHP = 120;   // three rounds, or one missile and a round
constexpr float kLockZoneMetres = 900;
constexpr float kWreckBurnSeconds = 12;  // the lock-on zone round the battle centre, each side

Engine& engineOf(Scene& s) { return s.engine(); }

// The switched-off holder of the wreck and projectile templates, made on first use.
GameObject& templates(Scene& s) {
    for (GameObject* root : s.roots())
        if (root->name() == "CombatTemplates") return *root;
    GameObject& o = s.create("CombatTemplates");
    o.setActive(false);
    return o;
}

// A fire and smoke plume that the DamageManager lights below half health; off until then.
GameObject& addFire(Scene& s, GameObject& on, Vec3 local, float size) {
    GameObject& fire = s.create("Fire", &on);
    fire.transform().setLocalPosition(local);
    auto& p = fire.addComponent<ParticleSystem>();
    p.playOnAwake = false;
    p.emissionRate = 30.0f * size;
    p.lifetime = 1.3f;
    p.speed = 3.0f;
    p.coneAngle = 18.0f;
    p.startSize = 1.2f * size;
    p.endSize = 3.5f * size;
    p.startColor = {1.0f, 0.55f, 0.15f, 0.9f};
    p.endColor = {0.15f, 0.13f, 0.12f, 0.0f};
    p.gravity = Vec3(0, 2.0f, 0);
    p.texture = engineOf(s).service<EffectAssets>().softDot;
    p.maxParticles = 200;
    return fire;
}

// The wreck a dying enemy leaves: the model burnt and crushed, blown up as it appears, thrown up
// and tumbling (DamageManager gives it the vehicle's momentum), still smoking, and counted.
GameObject& wreckTemplate(Scene& s, ModelSpawner& models, const Model& of, GameObject* holder, float massKg) {
    const Model wreck = ModelKit::wreckOf(of, 7);
    GameObject& w = models.spawn(s, wreck, holder);
    w.setName(of.name() + ".wreck");
    w.setTag(std::string(tags::Untagged));
    const Aabb b = wreck.bounds();
    auto& box = w.addComponent<BoxCollider>();
    box.setSize(glm::max(b.size(), Vec3(0.5f)));
    box.setCenter(b.center());
    w.addComponent<Rigidbody>().setMass(massKg);
    w.addComponent<AddForceDead>();
    GameObject& blast = s.create("Blast", &w);
    blast.transform().setLocalPosition(b.center());
    auto& effect = blast.addComponent<CombatEffect>();
    effect.style = CombatEffect::Style::Explosion;
    effect.size = 1.3f;
    // The wreck smokes a while and burns out, so a long fight's wrecks cost nothing to draw.
    auto& smoke = *addFire(s, w, Vec3(0, b.max.y, 0), 0.8f).getComponent<ParticleSystem>();
    smoke.playOnAwake = true;
    smoke.looping = false;
    smoke.duration = kWreckBurnSeconds;
    return w;
}

DamageManager& addHealth(GameObject& o, int hp, GameObject& wreck, GameObject& fire) {
    auto& d = o.addComponent<DamageManager>();
    d.HP = hp;
    d.HitSound = LevelSounds::hits();
    d.Effect = &wreck;
    d.OnFireParticle = &fire;
    return d;
}

WeaponLauncher& addGun(GameObject& on, GameObject& round, std::vector<GameObject*> muzzles, float perSecond,
                       std::string targetTag) {
    auto& gun = on.addComponent<WeaponLauncher>();
    gun.projectile = &round;
    for (GameObject* m : muzzles) gun.muzzles.push_back(m);
    gun.shotsPerSecond = perSecond;
    gun.targetTags = {std::move(targetTag)};
    return gun;
}

GameObject& muzzle(Scene& s, GameObject& on, const std::string& name, Vec3 local) {
    GameObject& m = s.create(name, &on);
    m.transform().setLocalPosition(local);
    return m;
}

GameObject* levelContent(TrelmPlay& play, int level) {
    const std::size_t i = levels::tableIndex(level);
    return i < play.levelHurdles.size() ? play.levelHurdles[i].get() : nullptr;
}

}

const LevelCombatRow& levelCombatRow(int level) { return kRows[levels::tableIndex(level)]; }

CombatProjectiles buildProjectiles(Scene& s) {
    GameObject& holder = templates(s);
    GameObject& round = s.create("PlayerRound", &holder);
    round.setTag(std::string(tags::Bullet));
    auto& r = round.addComponent<Projectile>();
    r.damage = 40;
    r.speed = 300;
    r.lifeSeconds = 2.5f;
    r.homingTurnRate = 120;
    r.tracerLength = 8;
    r.tracerWidth = 0.22f;

    GameObject& missile = s.create("PlayerMissile", &holder);
    missile.setTag(std::string(tags::Bullet));
    auto& m = missile.addComponent<Projectile>();
    m.damage = 80;
    m.explosive = true;
    m.explosionRadius = 9;
    m.explosionForce = 600000;
    m.speed = 90;
    m.lifeSeconds = 6;
    m.homingTurnRate = 80;
    m.smokeTrail = true;

    GameObject& enemy = s.create("EnemyRound", &holder);
    enemy.setTag(std::string(tags::EnemyBullet));
    auto& e = enemy.addComponent<Projectile>();
    e.damage = 20;
    e.speed = 220;
    e.lifeSeconds = 2.5f;
    e.tracerLength = 6;
    e.tracerWidth = 0.2f;
    e.tracerColor = {1.0f, 0.3f, 0.2f, 1.0f};
    return {&round, &missile, &enemy};
}

GameObject& buildEnemyJet(Scene& s, ModelSpawner& models, GameObject& enemyRound, GameObject* battleCenter) {
    GameObject& holder = templates(s);
    const Model model = ModelKit::enemyJet();
    GameObject& jet = models.spawn(s, model);
    jet.setName("EnemyJet");
    jet.setTag(std::string(tags::Enemy));
    auto& hull = jet.addComponent<BoxCollider>();
    hull.setSize({9, 2.5f, 12});
    hull.setCenter({0, 1.5f, 0});
    jet.addComponent<Rigidbody>().setMass(6000);
    auto& craft = jet.addComponent<Aircraft>();
    craft.directVelocity = true;
    craft.minSpeed = 18;
    craft.maxSpeed = 40;
    auto& pilot = jet.addComponent<EnemyPilot>();
    pilot.battleCenter = battleCenter;
    if (battleCenter)
        if (const auto* c = battleCenter->getComponent<BattleCenter>()) pilot.fixedFloor = c->FixedFloor;
    addGun(jet, enemyRound, {&muzzle(s, jet, "GunL", {-1.2f, 1.3f, 6.5f}), &muzzle(s, jet, "GunR", {1.2f, 1.3f, 6.5f})}, 8,
           std::string(tags::Player));
    jet.addComponent<AircraftCrash>();
    GameObject& wreck = wreckTemplate(s, models, model, &holder, 2500);
    addHealth(jet, kJetHP, wreck, addFire(s, jet, {0, 1.5f, -4}, 1.0f));
    jet.addComponent<EnemyLevel>();
    jet.setActive(false);
    return jet;
}

GameObject& buildEnemyCar(Scene& s, ModelSpawner& models, GameObject& enemyRound, const std::vector<Vec3>& patrol) {
    GameObject& holder = templates(s);
    const Model model = ModelKit::enemyCar(EnemyCarVariant::Rammer);
    GameObject& car = models.spawn(s, model);
    car.setName("EnemyCar");
    car.setTag(std::string(tags::Enemy));
    CarRig::rig(car, model, carPreset(CarPreset::EnemyCar), false);
    auto& driver = car.addComponent<EnemyDriver>();
    driver.patrol = patrol;
    const Aabb b = model.bounds();
    GameObject& turret = muzzle(s, car, "Turret", {0, b.max.y + 0.3f, 0});
    GameObject& gunMuzzle = muzzle(s, turret, "Muzzle", {0, 0, 1.6f});
    addGun(turret, enemyRound, {&gunMuzzle}, 6, std::string(tags::Player));
    auto& gunner = car.addComponent<Gunner>();
    gunner.kind = static_cast<int>(GunnerKind::Car);
    gunner.turret = &turret;
    car.addComponent<EnemyDistance>();
    car.addComponent<OnHitPlayer>().Damage = kRamDamage;
    GameObject& wreck = wreckTemplate(s, models, model, &holder, 900);
    addHealth(car, kCarHP, wreck, addFire(s, car, {0, b.max.y, b.max.z * 0.6f}, 0.7f));
    car.addComponent<EnemyLevel>();
    car.setActive(false);
    return car;
}

GameObject& buildRobotEnemy(Scene& s, ModelSpawner& models, GameObject& enemyRound) {
    GameObject& robot = models.spawn(s, ModelKit::robotEnemy());
    robot.setName("RobotEnemy");
    robot.setTag(std::string(tags::Enemy));
    auto& capsule = robot.addComponent<CapsuleCollider>();
    capsule.setCenter({0, 3, 0});
    capsule.setHeight(6);
    capsule.setRadius(1.1f);
    robot.addComponent<Rigidbody>().setMass(3000);
    robot.addComponent<CharacterMotor>().readsInput = false;
    robot.addComponent<CharacterHealth>();
    robot.addComponent<RobotHealthHooks>();
    robot.addComponent<EnemyWalker>();
    GameObject& arm = muzzle(s, robot, "ArmGun", {1.5f, 4.2f, 1.3f});
    addGun(arm, enemyRound, {&arm}, 4, std::string(tags::Player));
    robot.addComponent<Gunner>().kind = static_cast<int>(GunnerKind::Robot);
    robot.addComponent<EnemyLevel>();
    robot.setActive(false);
    return robot;
}

void armPlayerBody(Scene& s, GameObject& body, const CombatProjectiles& shots) {
    // The gun sits on the roof at the nose, clear of the body's own box when there is one.
    Vec3 nose(0, 2.5f, 2.5f);
    if (const auto* box = body.getComponent<BoxCollider>())
        nose = box->center() + Vec3(0, box->size().y * 0.5f + 0.3f, box->size().z * 0.5f + 0.5f);
    if (body.getComponent<CharacterMotor>()) nose = Vec3(1.5f, 4.2f, 1.4f);
    auto& weapons = body.addComponent<WeaponController>();
    auto& holder = body.addComponent<GetWeaponLauncher>();
    GameObject& gunAt = muzzle(s, body, "Cannon", nose);
    WeaponLauncher& cannon = addGun(gunAt, *shots.playerRound, {&gunAt}, 8, std::string(tags::Enemy));
    if (body.getComponent<Aircraft>()) {
        // Weapon 0 the missiles ("Fire2"), weapon 1 the cannon ("Fire1"); the missiles lock on.
        GameObject& rail = muzzle(s, body, "MissileRail", nose - Vec3(0, 0.8f, 1.0f));
        WeaponLauncher& rack = addGun(rail, *shots.playerMissile, {&rail}, 1.5f, std::string(tags::Enemy));
        rack.lockAngle = 30;
        weapons.weapons = {&rack, &cannon};
        holder.wp = &rack;
        body.addComponent<PlayerController>();
    } else {
        weapons.weapons = {&cannon};
        holder.wp = &cannon;
        body.addComponent<PlayerInputController>();
    }
}

LevelCombat addLevelCombat(Scene& s, const CombatWiring& w) {
    TrelmPlay& play = *w.play;
    ModelSpawner own;
    ModelSpawner& models = w.models ? *w.models : own;
    LevelCombat out;

    GameObject& combat = s.create("Combat");
    combat.addComponent<CombatRules>();
    combat.addComponent<LockOnMarker>();
    // The score keeper has no display to switch: the level's own kills and failed panels say it all.
    combat.addComponent<GameManager>();
    out.combat = &combat;

    GameObject* centre = w.battleCenter;
    if (!centre) {
        centre = &s.create("BattleCenter");
        centre->transform().setPosition({0, 60, 0});
    }
    if (!centre->getComponent<BattleCenter>()) centre->addComponent<BattleCenter>();

    const CombatProjectiles shots = buildProjectiles(s);
    out.playerRound = shots.playerRound;
    out.playerMissile = shots.playerMissile;
    out.enemyRound = shots.enemyRound;
    // With a centre per level a jet circles where it appeared, over its own level's battle.
    out.enemyJet = &buildEnemyJet(s, models, *shots.enemyRound, w.levelAirCentres.empty() ? centre : nullptr);
    out.enemyCar = &buildEnemyCar(s, models, *shots.enemyRound, w.roadPoints);
    out.robotEnemy = &buildRobotEnemy(s, models, *shots.enemyRound);
    play.robotEnemy = out.robotEnemy;

    for (GameObject* bus : w.buses)
        if (bus) armPlayerBody(s, *bus, shots);
    if (w.flyBus) armPlayerBody(s, *w.flyBus, shots);
    if (w.robot) armPlayerBody(s, *w.robot, shots);

    // Traffic wrecks the scene made are thrown up too, with no kill (their cars only switch off).
    for (DamageManager* d : s.engine().findObjectsOfType<DamageManager>(true))
        if (GameObject* wreck = d->Effect.get(); wreck && d->gameObject().compareTag(tags::TrafficCar))
            if (!wreck->getComponent<AddForceTraffic>() && !wreck->getComponent<AddForceDead>())
                wreck->addComponent<AddForceTraffic>();

    const Vec3 middle = centre->transform().position();
    for (int level = 1; level <= levels::kCount; ++level) {
        GameObject* content = levelContent(play, level);
        if (!content) continue;
        const LevelCombatRow& row = levelCombatRow(level);
        const float cap = static_cast<float>(row.vehicles + levels::kRobotEnemies[levels::tableIndex(level)]);
        const auto spawner = [&](const std::string& name, GameObject& model, Vec3 at, int scatter) {
            GameObject& marker = s.create(name, content);
            marker.transform().setPosition(at);
            auto& sp = marker.addComponent<Spawner>();
            sp.Objectman = &model;
            sp.enemyCount = cap;
            sp.timeSpawnMax = row.framesBetween;
            sp.radiun = scatter;
            sp.scatterScale = false;
        };
        // Cars drop onto the road, each level on a different stretch of the route unless the
        // level names its own streets.
        const std::size_t i = levels::tableIndex(level);
        Vec3 road(middle.x, 0, middle.z + 60);
        if (i < w.levelStreets.size() && !w.levelStreets[i].empty()) road = w.levelStreets[i].front();
        else if (!w.roadPoints.empty()) road = w.roadPoints[(i * 3 + 3) % w.roadPoints.size()];
        spawner("CarSpawner", *out.enemyCar, road - Vec3(0, Spawner::kDropHeight - 1.0f, 0), 0);
        const Vec3 air = i < w.levelAirCentres.size() ? w.levelAirCentres[i] : middle;
        if (row.jets) spawner("JetSpawner", *out.enemyJet, air, 80);
        GameObject& zone = s.create("LockOnZone", content);
        zone.transform().setPosition(air);
        auto& box = zone.addComponent<BoxCollider>();
        box.setSize(Vec3(kLockZoneMetres, 400, kLockZoneMetres));
        box.setIsTrigger(true);
        zone.addComponent<PlayerCheck>();
    }
    return out;
}

}
