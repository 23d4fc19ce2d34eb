#pragma once
// The fighting of the level scene, as prefabs a scene builder drops in with one call:
//   - the projectiles: the player's cannon round and homing missile ("Bullet"), the enemies'
//     round ("EnemyBullet");
//   - the enemies: a jet flown round the battle centre by the kit's pilot, a car that patrols the
//     roads, chases and rams the bus (a contact hazard) and shoots from a turret, and a robot that
//     walks up, keeps its distance and shoots; each with its health, burning below half, and a
//     wreck that blows up, is thrown and reports the kill;
//   - per level, under the controller's `levelHurdles` entry: spawners topping up the level's
//     cars and jets (the table in CombatPrefabs.cpp) and a lock-on zone round the battle centre;
//   - the player's weapons: the flying bus fires its cannon on "Fire1" and its missiles on "Fire2"
//     (PlayerController); each driving bus and the robot fire one cannon on "Fire1" (this game
//     adds these two, so the bus levels are won without taking off);
//   - the rules binding the weapons kit to the game, the score keeper, and
//     the lock-on marker.
#include <vector>

#include "platform/core/Math.h"

namespace trelm {

class GameObject;
class ModelSpawner;
class Scene;
class TrelmPlay;

struct CombatWiring {
    TrelmPlay* play = nullptr;           // required; wired before the call (its levelHurdles too)
    std::vector<GameObject*> buses;      // the driving buses, the `_bus` entries
    GameObject* flyBus = nullptr;        // carries an Aircraft
    GameObject* robot = nullptr;         // carries a CharacterMotor and CharacterHealth
    GameObject* battleCenter = nullptr;  // where the jets circle; given a BattleCenter when it has none
    std::vector<Vec3> roadPoints;        // a loop along the roads: the cars' patrol and spawn points
    // Optional, per level (index level - 1): where that level's cars drop (the first point) and
    // where its jets appear and circle. Levels left out use roadPoints and battleCenter.
    std::vector<std::vector<Vec3>> levelStreets;
    std::vector<Vec3> levelAirCentres;
    ModelSpawner* models = nullptr;      // shares meshes with the rest of the scene; none: one of its own
};

// What the call made, for a test or a scene that places more.
struct LevelCombat {
    GameObject* enemyJet = nullptr;      // the templates, inactive
    GameObject* enemyCar = nullptr;
    GameObject* robotEnemy = nullptr;    // also wired into the controller's `robotEnemy`
    GameObject* playerRound = nullptr;
    GameObject* playerMissile = nullptr;
    GameObject* enemyRound = nullptr;
    GameObject* combat = nullptr;        // CombatRules, GameManager and the marker
};

// Enemies and spawns of one level: the one table to balance them in.
struct LevelCombatRow {
    int vehicles;       // cars and jets alive at once (the robots of the level come on top)
    bool jets;          // whether jets join the cars
    int framesBetween;  // between two copies of one spawner
};
const LevelCombatRow& levelCombatRow(int level);

// Builds everything above into `scene`.
LevelCombat addLevelCombat(Scene& scene, const CombatWiring& wiring);

// The pieces, for tests and other scenes. Templates come back inactive.
struct CombatProjectiles {
    GameObject* playerRound;
    GameObject* playerMissile;
    GameObject* enemyRound;
};
CombatProjectiles buildProjectiles(Scene& scene);
GameObject& buildEnemyJet(Scene& scene, ModelSpawner& models, GameObject& enemyRound, GameObject* battleCenter);
GameObject& buildEnemyCar(Scene& scene, ModelSpawner& models, GameObject& enemyRound, const std::vector<Vec3>& patrol);
GameObject& buildRobotEnemy(Scene& scene, ModelSpawner& models, GameObject& enemyRound);
// Arms a player body: a WeaponController, a GetWeaponLauncher holding its seeking launcher, and
// the controller that fires it (PlayerController on an aircraft, else PlayerInputController).
void armPlayerBody(Scene& scene, GameObject& body, const CombatProjectiles& shots);

}
