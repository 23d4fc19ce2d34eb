/*
 * Spawns a wreck model under the holder and makes it a physical body with a blast sound. The
 * collider takes its size and centre from the model's own bounds, so a changed model needs no new
 * numbers.
 */
#include "scenes/Wrecks.h"

#include "gameplay/LevelSounds.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "scenes/ModelSpawner.h"

namespace trelm {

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
    // Lets a copy sound as it wakes, with no call from the code that places it.
    blast.playOnAwake = true;
    blast.spatial = true;
    blast.maxDistance = 250;
    return w;
}

}
