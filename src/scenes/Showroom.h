#pragma once
// The 3D backdrop every menu screen shares: an evening sky, a far skyline, a floor with a lit
// podium turning slowly, and the camera (with the screen's sound source and listener) framing it.
#include "platform/core/Scene.h"
#include "scenes/models/BusModels.h"

namespace trelm {

class ModelSpawner;

struct ShowroomShot {
    Vec3 camera{0, 3.6f, -17};
    Vec3 lookAt{0, 1.4f, 0};
    float fieldOfView = 38;
};

class Showroom {
public:
    // Builds the room; returns the turning podium, on which buses go.
    static GameObject& build(Scene& scene, const ShowroomShot& shot = {});
    // A bus of `variant` standing on `parent`, facing the camera's right at first.
    static GameObject& bus(Scene& scene, ModelSpawner& spawner, BusVariant variant, GameObject& parent);
};

}
