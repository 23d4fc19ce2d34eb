#pragma once
// The wrecks the player's vehicles and the traffic leave; the enemies' own come with the combat
// prefabs.
#include "scenes/models/ModelKit.h"

namespace trelm {

class GameObject;
class ModelSpawner;
class Scene;

// A wreck of `kind` with its blast sound, switched off under `holder`: a damage component's
// `Effect`, copied where the vehicle died.
GameObject& wreckTemplate(Scene& scene, ModelSpawner& models, WreckKind kind, GameObject& holder);

}
