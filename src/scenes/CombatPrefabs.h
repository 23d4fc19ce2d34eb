#pragma once
// The fighting of the level scene, as prefabs a scene builder drops in with one call:
//   - the projectiles: the player's cannon round and homing missile ("Bullet"), the enemies'
//     round ("EnemyBullet");
//   - the enemies, one per kind of the enemy table (data/enemies.toml): a jet flown round the
//     battle centre by the kit's pilot, a car that patrols the roads, chases and rams the bus (a
//     contact hazard) and shoots from a turret, or a robot that walks up, keeps its distance and
//     shoots; each with its health, burning below half, and a wreck that blows up, is thrown
//     and reports the kill;
//   - per level, under the controller's `levelHurdles` entry: spawners topping up the level's
//     cars and jets (its kept waves in the level data), its battle centre and a lock-on zone
//     round it;
//   - the player's weapons: the flying bus fires its cannon on "Fire1" and its missiles on "Fire2"
//     (PlayerController); each driving bus and the robot fire one cannon on "Fire1" (this game
//     adds these two, so the bus levels are won without taking off);
//   - the rules binding the weapons kit to the game, the score keeper, and
//     the lock-on marker.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/packages/carphysics/RoadRoute.h"

namespace trelm {

class GameObject;
class ModelSpawner;
class RoadNetwork;
class Scene;
class TrelmPlay;
struct EnemyKind;
struct GameContent;

struct CombatWiring {
    TrelmPlay* play = nullptr;           // required; wired before the call (its levelHurdles too)
    std::vector<GameObject*> buses;      // the driving buses, the `_bus` entries
    GameObject* flyBus = nullptr;        // carries an Aircraft
    GameObject* robot = nullptr;         // carries a CharacterMotor and CharacterHealth
    GameObject* battleCenter = nullptr;  // where every jet circles; none: each circles where it appeared
    std::vector<Vec3> roadPoints;        // a loop along the roads: the cars' patrol
    std::shared_ptr<const RoadGraph> roads;  // the crossings and streets the cars find their way by
    ModelSpawner* models = nullptr;      // shares meshes with the rest of the scene; none: one of its own
};

// What the call made, for a test or a scene that places more.
struct LevelCombat {
    std::map<std::string, GameObject*> enemies;  // a template per enemy kind, inactive
    GameObject* enemyJet = nullptr;      // the first kind flown by a pilot, driven, and walked
    GameObject* enemyCar = nullptr;
    GameObject* robotEnemy = nullptr;    // the kind the levels place at their start, the controller's `robotEnemy`
    GameObject* playerRound = nullptr;
    GameObject* playerMissile = nullptr;
    GameObject* enemyRound = nullptr;
    GameObject* combat = nullptr;        // CombatRules, GameManager and the marker
};

// Enemies and spawns of one level, as its waves in the level data say.
struct LevelCombatRow {
    int vehicles;       // cars and jets alive at once (the robots of the level come on top)
    bool jets;          // whether jets join the cars
    int framesBetween;  // between two copies of one spawner
};
LevelCombatRow levelCombatRow(const GameContent& content, int level);

// Builds everything above into `scene`, with the levels of the engine's ContentService.
LevelCombat addLevelCombat(Scene& scene, const CombatWiring& wiring);

// The pieces, for tests and other scenes. Templates come back inactive.
struct CombatProjectiles {
    GameObject* playerRound;
    GameObject* playerMissile;
    GameObject* enemyRound;
};
CombatProjectiles buildProjectiles(Scene& scene);
// What an enemy is wired to: the shot it fires, the battle centre its pilot circles (none: where
// it appeared), the road loop its driver patrols.
struct EnemyWiring {
    GameObject* enemyRound = nullptr;
    GameObject* battleCenter = nullptr;
    std::vector<Vec3> patrol;
    std::shared_ptr<const RoadGraph> roads;
};
// The crossings and road ends of a finished road network, joined by its streets.
std::shared_ptr<const RoadGraph> roadGraphOf(const RoadNetwork& network);
// An enemy of `kind` as the enemy table makes it (model, health, gun, brain), tuned for `level`.
GameObject& buildEnemy(Scene& scene, ModelSpawner& models, const EnemyKind& kind, int level, const EnemyWiring& wiring);
// Arms a player body: a WeaponController, a GetWeaponLauncher holding its seeking launcher, and
// the controller that fires it (PlayerController on an aircraft, else PlayerInputController).
void armPlayerBody(Scene& scene, GameObject& body, const CombatProjectiles& shots);

}
