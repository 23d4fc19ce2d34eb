/*
 * Counts the objects that share the template's tag each frame and, once the population is below
 * the cap and enough frames have passed, makes one copy and restarts the frame count.
 */
#include "combat/Spawner.h"

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/render/MeshRenderer.h"

namespace trelm {

void Spawner::declare(Declare<Spawner>& d) {
    d.field("Objectman", &Spawner::Objectman);
    d.field("timeSpawn", &Spawner::timeSpawn);
    d.field("timeSpawnMax", &Spawner::timeSpawnMax);
    d.field("enemyCount", &Spawner::enemyCount);
    d.field("radiun", &Spawner::radiun);
    d.field("scatterScale", &Spawner::scatterScale);
}

void Spawner::start() {
    if (auto* r = gameObject().getComponent<MeshRenderer>()) r->setEnabled(false);
}

void Spawner::update() {
    const GameObject* model = Objectman.get();
    if (!model) return;
    const auto population = static_cast<float>(engine().countWithTag(model->tag()));
    timeSpawn += 1;
    // The cap is a float: 2.5 still admits a copy at a population of 2 and stops at 3.
    if (!(enemyCount > population)) return;
    const float every = static_cast<float>(timeSpawnMax > 0 ? timeSpawnMax : kDefaultFrames);
    if (timeSpawn < every) return;
    spawnOne();
    timeSpawn = 0;
}

void Spawner::spawnOne() {
    const GameObject& model = *Objectman;
    // The draw leaves out its upper bound, so a radiun of 3 gives offsets from -3 to 2; at 0 or
    // less the copy drops straight above the marker.
    const int x = radiun > 0 ? random().range(-radiun, radiun) : 0;
    const int z = radiun > 0 ? random().range(-radiun, radiun) : 0;
    const Vec3 at = gameObject().transform().position() + Vec3(x, kDropHeight, z);
    GameObject& copy = engine().instantiate(model, at, Quat(1, 0, 0, 0));
    if (scatterScale) {
        const float s = static_cast<float>(random().range(5, 20));
        const float formerX = copy.transform().localScale().x;
        // The template's x scale is used for both y and z: a template scaled (2, 3, 4) with a draw
        // of 9 becomes (9, 2, 2).
        copy.transform().setLocalScale(Vec3(s, formerX, formerX));
    }
    copy.setActive(true);
}

}
