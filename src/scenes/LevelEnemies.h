#pragma once
// The enemies of one level's content: enemy cars on the streets and enemy jets over them, each
// with its damage component and kill report, plus the robot enemy template the controller clones
// at the content's "Enemies" spawn points. Every enemy of a level is made here, so a fuller
// combat set-up (brains, spawners, weapons) replaces this one file.
#include <vector>

#include "platform/core/Math.h"
#include "scenes/models/ModelKit.h"

namespace trelm {

class GameObject;
class ModelSpawner;
class Scene;

// Where a level's enemies may go: spots on the streets (ground level, facing `yawDeg`) and the
// centre of its air battle.
struct EnemySites {
    struct Spot {
        Vec3 position;
        float yawDeg;
    };
    std::vector<Spot> streets;
    Vec3 airCentre{0.0f};
};

// How many of each a level puts in play, besides its robots: enough, with them, to meet its kill
// target.
struct EnemyCounts {
    int cars = 0;
    int jets = 0;
};
EnemyCounts enemyCountsFor(int level);

// Adds the cars and jets of `level` under `content` (the level's entry of `levelHurdles`), at
// the first of `sites`. Returns the enemies made.
std::vector<GameObject*> addLevelEnemies(Scene& scene, ModelSpawner& models, GameObject& content, int level,
                                         const EnemySites& sites);

// A wreck of `kind` with its blast sound, switched off under `holder`: a damage component's
// `Effect`, copied where the vehicle died.
GameObject& wreckTemplate(Scene& scene, ModelSpawner& models, WreckKind kind, GameObject& holder);

// The robot enemy template, switched off: the controller clones it at the spawn points.
GameObject& robotEnemyTemplate(Scene& scene, ModelSpawner& models);

}
