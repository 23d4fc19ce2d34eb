/*
 * Builds the fighting of a level scene out of game objects: projectile templates, one inactive
 * template per enemy kind, the player's weapons, and the spawners, lock-on zones and battle
 * centres of each level. addLevelCombat runs the whole sequence, and its order matters: the rounds
 * come first because launchers point at them, then the enemy templates, then the level spawners
 * that look those templates up by kind name. buildEnemy picks a model, hands it to a jet, car or
 * robot builder by the kind's brain, and switches the result off. Wrecks and rounds share one
 * switched-off holder, found again by its name.
 */
#include "scenes/CombatPrefabs.h"

#include <cctype>
#include <memory>
#include <string>

#include "combat/AddForceDead.h"
#include "combat/AddForceTraffic.h"
#include "combat/BattleCenter.h"
#include "combat/CannonAim.h"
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
#include "gameplay/PlayerCheck.h"
#include "gameplay/TrelmPlay.h"
#include "platform/core/Engine.h"
#include "platform/packages/carphysics/CarController.h"
#include "platform/packages/carphysics/CarPresets.h"
#include "platform/packages/carphysics/EnemyDriver.h"
#include "platform/packages/traffic/RoadNetwork.h"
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
#include "platform/core/ContentError.h"
#include "platform/store/StoreService.h"
#include "state/ContentService.h"
#include "state/StoredKeys.h"
#include "state/TrelmManager.h"
#include "state/Tags.h"

namespace trelm {
namespace {

// Full width of the lock-on zone along x and z, so the zone reaches 450 m from the battle centre
// each way.
constexpr float kLockZoneMetres = 900;
// How long a wreck goes on giving off smoke; it becomes the duration of a plume that does not
// loop.
constexpr float kWreckBurnSeconds = 12;  // the lock-on zone round the battle centre, each side

Engine& engineOf(Scene& s) { return s.engine(); }

// The switched-off holder of the wreck and projectile templates, made on first use.
GameObject& templates(Scene& s) {
    // The search covers root objects only, so the holder has to stay a root and keep this name, or
    // a second one would be made beside it.
    for (GameObject* root : s.roots())
        if (root->name() == "CombatTemplates") return *root;
    GameObject& o = s.create("CombatTemplates");
    o.setActive(false);
    return o;
}

// A fire and smoke plume that the DamageManager lights below half health; off until then.
GameObject& addFire(Scene& s, GameObject& on, Vec3 local, float size) {
    // Size scales both the rate and the puffs. At size 1 the plume gives 30 puffs a second that
    // live 1.3 s, about 39 at once, well under the cap of 200.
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
    // Gravity points up here, so the smoke rises as it grows and fades.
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
    // The player's launchers are given the Enemy tag as their target, and an untagged wreck does
    // not match it.
    w.setTag(std::string(tags::Untagged));
    const Aabb b = wreck.bounds();
    auto& box = w.addComponent<BoxCollider>();
    // Each side is at least 0.5 m, so a model crushed flat still gets a box with some thickness: a
    // height of 0.2 m becomes 0.5 m.
    box.setSize(glm::max(b.size(), Vec3(0.5f)));
    box.setCenter(b.center());
    w.addComponent<Rigidbody>().setMass(massKg);
    // This also marks the wreck as an enemy's: the pass over traffic wrecks in addLevelCombat
    // leaves out a wreck that carries it.
    w.addComponent<AddForceDead>();
    GameObject& blast = s.create("Blast", &w);
    blast.transform().setLocalPosition(b.center());
    auto& effect = blast.addComponent<CombatEffect>();
    effect.style = CombatEffect::Style::Explosion;
    effect.size = 1.3f;
    // The wreck smokes a while and burns out, so a long fight's wrecks cost nothing to draw.
    auto& smoke = *addFire(s, w, Vec3(0, b.max.y, 0), 0.8f).getComponent<ParticleSystem>();
    // Undoes the setting from addFire, since nothing lights a wreck's smoke the way the
    // DamageManager lights a vehicle's fire.
    smoke.playOnAwake = true;
    smoke.looping = false;
    smoke.duration = kWreckBurnSeconds;
    return w;
}

// Only points at the wreck and the fire. The fire is a child of the vehicle, while the wreck stays
// under the template holder, apart from the vehicle it replaces.
DamageManager& addHealth(GameObject& o, int hp, GameObject& wreck, GameObject& fire) {
    auto& d = o.addComponent<DamageManager>();
    d.HP = hp;
    d.HitSound = LevelSounds::hits();
    d.Effect = &wreck;
    d.OnFireParticle = &fire;
    return d;
}

// Puts a launcher on `on` that fires the shared round from the given muzzles at one target tag.
// Launchers of one side point at the same round template, so changing that template changes them
// all. Callers set anything further, such as a lock angle, on the returned launcher.
WeaponLauncher& addGun(GameObject& on, GameObject& round, std::vector<GameObject*> muzzles, float perSecond,
                       std::string targetTag) {
    auto& gun = on.addComponent<WeaponLauncher>();
    gun.projectile = &round;
    for (GameObject* m : muzzles) gun.muzzles.push_back(m);
    gun.shotsPerSecond = perSecond;
    gun.targetTags = {std::move(targetTag)};
    return gun;
}

// An empty child that marks a place. As the position is local, it moves and turns with its parent;
// the car's turret and the missile rail are made this way too.
GameObject& muzzle(Scene& s, GameObject& on, const std::string& name, Vec3 local) {
    GameObject& m = s.create(name, &on);
    m.transform().setLocalPosition(local);
    return m;
}

}

// Works in two passes. The first adds a node per junction, in index order so that node and
// junction numbers agree, and notes at which junction each lane ends. The second joins each
// junction to the ends of its leaving lanes. If lane 3 leaves junction 0 and arrives at junction
// 2, the result is join(0, 2); the opposite lane of a two-way street gives join(2, 0).
std::shared_ptr<const RoadGraph> roadGraphOf(const RoadNetwork& network) {
    auto graph = std::make_shared<RoadGraph>();
    std::vector<int> endsAt(static_cast<std::size_t>(network.laneCount()), -1);
    for (int j = 0; j < network.junctionCount(); ++j) {
        graph->addNode(network.junction(j).centre);
        for (const int lane : network.junction(j).arriving) endsAt[static_cast<std::size_t>(lane)] = j;
    }
    // Needs the first pass complete, because a lane may end at a junction with a higher number
    // than the one it leaves. A lane that arrives nowhere keeps its -1 and is left out.
    for (int j = 0; j < network.junctionCount(); ++j)
        for (const int lane : network.junction(j).leaving)
            if (const int to = endsAt[static_cast<std::size_t>(lane)]; to >= 0) graph->join(j, to);
    return graph;
}

// Reads the kept waves only; a level without one gives zeros and no jets. With several, the last
// sets the vehicle count and the interval, while a single pilot wave is enough to set `jets`.
LevelCombatRow levelCombatRow(const GameContent& content, int level) {
    const LevelRow& row = content.level(level);
    LevelCombatRow out{0, false, 0};
    for (const EnemyWave& w : row.waves) {
        if (!w.kept()) continue;
        // The wave's cap takes in the enemies placed at the start, so they are subtracted: a cap
        // of 8 with 3 placed leaves 5 vehicles.
        out.vehicles = static_cast<int>(w.cap) - row.placedEnemies();
        out.framesBetween = w.intervalFrames;
        if (const EnemyKind* k = content.kind(w.kind); k && k->brain == Brain::Pilot) out.jets = true;
    }
    return out;
}

// The tags tell the two sides' shots apart. At constant speed, speed times life gives the reach:
// 300 x 2.5 = 750 m for the cannon round, 90 x 6 = 540 m for the missile and 220 x 2.5 = 550 m for
// the enemy round.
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

namespace {

// These names are the ones the enemy table may use. An unknown name throws and stops the scene's
// building, so a misspelt model shows at once.
Model enemyModel(const std::string& name) {
    if (name == "fighter_jet") return ModelKit::enemyJet(JetVariant::Fighter);
    if (name == "interceptor_jet") return ModelKit::enemyJet(JetVariant::Interceptor);
    if (name == "rammer_car") return ModelKit::enemyCar(EnemyCarVariant::Rammer);
    if (name == "interceptor_car") return ModelKit::enemyCar(EnemyCarVariant::Interceptor);
    if (name == "robot") return ModelKit::robotEnemy();
    throw ContentError("no enemy model named '" + name + "'");
}

// Drops underscores and spaces and capitalises the letter after them, so "fighter_jet" becomes
// "EnemyFighterJet". Separators in a row count as one.
std::string templateName(const std::string& kind) {
    std::string out = "Enemy";
    bool up = true;
    for (char c : kind) {
        if (c == '_' || c == ' ') {
            up = true;
            continue;
        }
        // The cast to unsigned char is needed because toupper is undefined for negative values
        // other than EOF, which a plain char can hold.
        out += up ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        up = false;
    }
    return out;
}

// A jet flown by the kit's pilot round the battle centre (or where it appeared).
void flyIt(Scene& s, ModelSpawner& models, GameObject& jet, const Model& model, const EnemyKind& kind, int level,
           GameObject& enemyRound, GameObject* battleCenter) {
    // The hull has one fixed size for both jet variants, whatever the model's bounds, and spans
    // 0.25 m to 2.75 m above the jet's origin.
    auto& hull = jet.addComponent<BoxCollider>();
    hull.setSize({9, 2.5f, 12});
    hull.setCenter({0, 1.5f, 0});
    jet.addComponent<Rigidbody>().setMass(kind.massKilograms);
    auto& craft = jet.addComponent<Aircraft>();
    craft.directVelocity = true;
    craft.minSpeed = kind.minSpeedMetresPerSecond;
    craft.maxSpeed = kind.maxSpeedMetresPerSecond;
    auto& pilot = jet.addComponent<EnemyPilot>();
    pilot.battleCenter = battleCenter;
    // Without a battle centre, or with one that lacks the component, the pilot keeps its own
    // default floor setting. addLevelCombat therefore adds the component before it builds any
    // enemy.
    if (battleCenter)
        if (const auto* c = battleCenter->getComponent<BattleCenter>()) pilot.fixedFloor = c->FixedFloor;
    pilot.chaseRange = kind.chaseRangeMetres;
    pilot.fireRange = kind.fireRangeMetres;
    pilot.fireConeDegrees = kind.fireConeDegrees;
    pilot.setTuning(tuningFor(kind.pilotSteps, level));
    std::vector<GameObject*> guns;
    for (std::size_t i = 0; i < kind.muzzles.size(); ++i) guns.push_back(&muzzle(s, jet, "Gun" + std::to_string(i + 1), kind.muzzles[i]));
    addGun(jet, enemyRound, guns, kind.shotsPerSecond, std::string(tags::Player));
    jet.addComponent<AircraftCrash>().crashDamage = kind.crashDamage;
    // The wreck hangs under the template holder and not under the jet, so it is no part of the
    // jet's own hierarchy.
    GameObject& wreck = wreckTemplate(s, models, model, &templates(s), kind.wreckMassKilograms);
    addHealth(jet, kind.health, wreck, addFire(s, jet, {0, 1.5f, -4}, 1.0f));
}

// A car that patrols the roads, chases and rams the player and shoots from a turret on its roof.
void driveIt(Scene& s, ModelSpawner& models, GameObject& car, const Model& model, const EnemyKind& kind, int level,
             GameObject& enemyRound, const EnemyWiring& w) {
    // The rig brings the Rigidbody and the chassis box, which is why none is added here as for the
    // jet and the robot. The false keeps the car off the player's axes, leaving it to the
    // EnemyDriver.
    CarRig::rig(car, model, carPreset(CarPreset::EnemyCar), false);
    auto& driver = car.addComponent<EnemyDriver>();
    driver.patrol = w.patrol;
    driver.roads = w.roads;
    driver.setTuning(tuningFor(kind.driverSteps, level));
    const Aabb b = model.bounds();
    // The turret sits 0.3 m above the top of the model. The table's muzzle positions are measured
    // from the turret here, not from the car, so the muzzles turn with it.
    GameObject& turret = muzzle(s, car, "Turret", {0, b.max.y + 0.3f, 0});
    std::vector<GameObject*> guns;
    for (std::size_t i = 0; i < kind.muzzles.size(); ++i) guns.push_back(&muzzle(s, turret, "Muzzle" + std::to_string(i + 1), kind.muzzles[i]));
    addGun(turret, enemyRound, guns, kind.shotsPerSecond, std::string(tags::Player));
    auto& gunner = car.addComponent<Gunner>();
    gunner.turret = &turret;
    gunner.setTuning(tuningFor(kind.gunnerSteps, level));
    // The gun's reach is measured from the gun, on the roof: a flying bus 50 m up is then in
    // reach right above the car, as it is of a robot's arm gun.
    turret.addComponent<EnemyDistance>();
    // A kind with no ram damage gets no contact hazard at all.
    if (kind.ramDamage > 0) car.addComponent<OnHitPlayer>().Damage = kind.ramDamage;
    GameObject& wreck = wreckTemplate(s, models, model, &templates(s), kind.wreckMassKilograms);
    // Burns on the roof line, 60 percent of the way from the model's origin to its front end.
    addHealth(car, kind.health, wreck, addFire(s, car, {0, b.max.y, b.max.z * 0.6f}, 0.7f));
}

// A robot that walks up, keeps its distance and shoots from its arm.
void walkIt(Scene& s, GameObject& robot, const EnemyKind& kind, int level, GameObject& enemyRound, const EnemyWiring& w) {
    // Centre 3 and height 6 make the capsule run from 0 to 6 m, so the robot's origin lies at its
    // feet.
    auto& capsule = robot.addComponent<CapsuleCollider>();
    capsule.setCenter({0, 3, 0});
    capsule.setHeight(6);
    capsule.setRadius(1.1f);
    robot.addComponent<Rigidbody>().setMass(kind.massKilograms);
    // The robot has the same motor as the player's robot, so reading input must be off or the
    // player's controls would move it too.
    robot.addComponent<CharacterMotor>().readsInput = false;
    auto& health = robot.addComponent<CharacterHealth>();
    // Both values are set together so the robot starts at full health. A robot has no
    // DamageManager and no wreck template; its health lives here, with RobotHealthHooks beside it.
    health.health = health.maxHealth = static_cast<float>(kind.health);
    robot.addComponent<RobotHealthHooks>();
    auto& walker = robot.addComponent<EnemyWalker>();
    walker.setTuning(tuningFor(kind.walkerSteps, level));
    // Robots walk between the same crossings the cars steer by. Without a road graph the waypoints
    // stay empty.
    if (w.roads)
        for (int i = 0; i < w.roads->nodeCount(); ++i) walker.waypoints.push_back(w.roads->node(i));
    // A walker kind must list at least one muzzle, as front() on an empty list is undefined. Only
    // the first is used, whereas jets and cars use them all.
    GameObject& arm = muzzle(s, robot, "ArmGun", kind.muzzles.front());
    addGun(arm, enemyRound, {&arm}, kind.shotsPerSecond, std::string(tags::Player));
    robot.addComponent<Gunner>().setTuning(tuningFor(kind.gunnerSteps, level));
}

}

// `w.enemyRound` must be set, since each brain's case dereferences it; the battle centre and the
// roads may be null.
GameObject& buildEnemy(Scene& s, ModelSpawner& models, const EnemyKind& kind, int level, const EnemyWiring& w) {
    const Model model = enemyModel(kind.model);
    GameObject& enemy = models.spawn(s, model);
    enemy.setName(templateName(kind.name));
    enemy.setTag(std::string(tags::Enemy));
    switch (kind.brain) {
    case Brain::Pilot: flyIt(s, models, enemy, model, kind, level, *w.enemyRound, w.battleCenter); break;
    case Brain::Driver: driveIt(s, models, enemy, model, kind, level, *w.enemyRound, w); break;
    case Brain::Walker: walkIt(s, enemy, kind, level, *w.enemyRound, w); break;
    }
    enemy.addComponent<EnemyLevel>();
    // The template stands outside the switched-off holder, so its own flag is what keeps it idle.
    enemy.setActive(false);
    return enemy;
}

// Chooses the gun's place and the controller by the components already on the body, so its
// BoxCollider, CharacterMotor or Aircraft must be added before this call.
void armPlayerBody(Scene& s, GameObject& body, const CombatProjectiles& shots) {
    // The gun sits on the roof at the nose, clear of the body's own box when there is one.
    Vec3 nose(0, 2.5f, 2.5f);
    // A box centred at (0, 1.5, 0) and sized (2.5, 3, 10) puts the gun at (0, 3.3, 5.5): 0.3 m
    // above the roof and 0.5 m ahead of the front.
    if (const auto* box = body.getComponent<BoxCollider>())
        nose = box->center() + Vec3(0, box->size().y * 0.5f + 0.3f, box->size().z * 0.5f + 0.5f);
    // Comes after the box test so that a body with a motor gets this fixed place even if it has a
    // box as well.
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
        // The holder points at the launcher that seeks a target: the missile rack on an aircraft,
        // the cannon on other bodies.
        holder.wp = &rack;
        body.addComponent<PlayerController>();
    } else {
        weapons.weapons = {&cannon};
        holder.wp = &cannon;
        body.addComponent<PlayerInputController>();
        // The bus's and the robot's cannon find their own target; the flying bus aims by flying.
        body.addComponent<CannonAim>().cannon = &cannon;
    }
}

// `w.play` must be set, with its levelHurdles already filled, because the spawners are hung under
// those entries. Fills the controller's robotEnemy on the way.
LevelCombat addLevelCombat(Scene& s, const CombatWiring& w) {
    TrelmPlay& play = *w.play;
    // Stands in when the caller passes no spawner, and lasts only until this function returns.
    ModelSpawner own;
    ModelSpawner& models = w.models ? *w.models : own;
    LevelCombat out;

    GameObject& combat = s.create("Combat");
    combat.addComponent<CombatRules>();
    combat.addComponent<LockOnMarker>();
    // The score keeper has no display to switch: the level's own kills and failed panels say it all.
    combat.addComponent<GameManager>();
    out.combat = &combat;

    // A battle centre that already has the component keeps it, along with the floor setting it was
    // given.
    if (w.battleCenter && !w.battleCenter->getComponent<BattleCenter>()) w.battleCenter->addComponent<BattleCenter>();

    const CombatProjectiles shots = buildProjectiles(s);
    out.playerRound = shots.playerRound;
    out.playerMissile = shots.playerMissile;
    out.enemyRound = shots.enemyRound;
    // One template per kind of the enemy table, tuned for the level the scene is built for.
    const GameContent& content = s.engine().service<ContentService>().content();
    const int stored = s.engine().service<StoreService>().store().getInt(keys::CurrentLevel);
    // A stored level outside the table falls back to 1: with 10 levels, both 0 and 11 give 1. The
    // templates are tuned once, for this level, and the spawners of all levels share them.
    const int level = stored >= 1 && stored <= content.levelCount() ? stored : 1;
    EnemyWiring parts;
    parts.enemyRound = shots.enemyRound;
    parts.battleCenter = w.battleCenter;  // none: a jet circles where it appeared, over its own level's battle
    parts.patrol = w.roadPoints;
    parts.roads = w.roads;
    for (const EnemyKind& kind : content.kinds) {
        GameObject& made = buildEnemy(s, models, kind, level, parts);
        out.enemies[kind.name] = &made;
        // `first` refers to the slot itself, so the assignment below fills it, and only while it
        // is empty: the first kind of each brain in table order stays.
        GameObject*& first = kind.brain == Brain::Pilot ? out.enemyJet : kind.brain == Brain::Driver ? out.enemyCar : out.robotEnemy;
        if (!first) first = &made;
    }
    // The controller places every level's start wave, all of one kind.
    for (const LevelRow& row : content.levels)
        if (const EnemyWave* placed = row.placedWave()) {
            // Replaces the first walker kind with the kind placed by the first level that has a
            // placed wave. at() throws if the enemy table has no such kind; with no placed wave
            // the first walker stays.
            out.robotEnemy = out.enemies.at(placed->kind);
            break;
        }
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

    // Each level's kept waves as spawners in its content, and a lock-on zone round its battle
    // centre; the waves it places at its start are the controller's (robotEnemy).
    for (const LevelRow& row : content.levels) {
        // Level numbers start at 1 and levelHurdles at 0, so level 3 uses entry 2. Rows beyond the
        // list are skipped, and so is a row numbered 0, whose -1 turns into the largest size_t. An
        // entry in range must not be null.
        const std::size_t i = static_cast<std::size_t>(row.number - 1);
        if (i >= play.levelHurdles.size()) continue;
        GameObject& level = *play.levelHurdles[i];
        for (const EnemyWave& wave : row.waves) {
            if (!wave.kept()) continue;
            const EnemyKind& kind = *content.kind(wave.kind);
            GameObject* model = out.enemies.at(wave.kind);
            const char* name = kind.brain == Brain::Pilot ? "JetSpawner" : kind.brain == Brain::Driver ? "CarSpawner" : "RobotSpawner";
            GameObject& marker = s.create(name, &level);
            // Aircraft appear the spawner's drop height above the point; ground enemies land from 1 m.
            const Vec3 at = wave.spawnPoints.front();
            // A copy appears the drop height above its marker, so a ground marker is sunk by that
            // height less 1 m. For a point at y = 0 and a drop height H, the marker lies at 1 - H
            // and the copy appears at 1. Only the wave's first spawn point is used, and there must
            // be one.
            marker.transform().setPosition(kind.brain == Brain::Pilot ? at : at - Vec3(0, Spawner::kDropHeight - 1.0f, 0));
            auto& sp = marker.addComponent<Spawner>();
            sp.Objectman = model;
            // This is the full cap, without the subtraction levelCombatRow makes for the enemies
            // placed at the start.
            sp.enemyCount = wave.cap;
            sp.timeSpawnMax = wave.intervalFrames;
            sp.radiun = wave.scatterMetres;
            sp.scatterScale = false;
        }
        GameObject& zone = s.create("LockOnZone", &level);
        zone.transform().setPosition(row.battleCentre);
        auto& box = zone.addComponent<BoxCollider>();
        // Centred on the battle centre, the box reaches 200 m above and below it.
        box.setSize(Vec3(kLockZoneMetres, 400, kLockZoneMetres));
        // As a trigger, the zone notices bodies without blocking them.
        box.setIsTrigger(true);
        zone.addComponent<PlayerCheck>();
        // Each level gets a centre of its own with the floor setting from its row, separate from
        // the optional shared one in the wiring.
        GameObject& centre = s.create("BattleCenter", &level);
        centre.transform().setPosition(row.battleCentre);
        centre.addComponent<BattleCenter>().FixedFloor = row.fixedFloor;
    }
    return out;
}

}
