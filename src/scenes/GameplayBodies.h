#pragma once
// The player's three bodies in the level, each with its chase camera and finishing shot: one
// driving bus per vehicle of the shop's list (in its order), the flying bus and the robot.
#include <vector>

namespace trelm {

class GameObject;
class ModelSpawner;
class Scene;

struct GameplayBodies {
    std::vector<GameObject*> buses;  // `_bus`, switched off; the controller picks one at set-up
    GameObject* flyBike = nullptr;
    GameObject* robot = nullptr;
    GameObject* mCam = nullptr;
    GameObject* flyCam = nullptr;
    GameObject* roboCam = nullptr;
};

// Builds the bodies (switched off, tagged "Player", each with a damage component or the robot's
// character health, a CollisionScript and a "RotateCam" child) and their camera rigs. The driving
// rig follows whichever bus is on: `followBus` re-targets it (the controller's chosen bus).
GameplayBodies buildGameplayBodies(Scene& scene, ModelSpawner& models);

// Points the driving rig at `bus`; called once the controller has picked the bus.
void followBus(GameplayBodies& bodies, GameObject& bus);

}
