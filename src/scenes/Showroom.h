#pragma once
// The 3D backdrop every menu screen shares: an evening sky, a far skyline, a floor with a lit
// podium turning slowly, and the camera (with the screen's sound source and listener) framing it.
// The buses on the podium are the fleet's, each dressed in its stored looks.
#include "platform/core/Scene.h"
#include "scenes/models/BusModels.h"

namespace trelm {

class ModelSpawner;

struct ShowroomShot {
    Vec3 camera{0, 3.6f, -17};
    Vec3 lookAt{0, 1.4f, 0};
    float fieldOfView = 38;
    // Above 0: a presentation camera. It circles `focus` sideways at this many metres a second,
    // first backing away to `camera` (where it frames `lookAt`), and a drag on the screen tilts it.
    float orbitSpeed = 0;
    Vec3 focus{0, 1.4f, 0};
};

class Showroom {
public:
    // The camera's tilt range under a drag, degrees.
    static constexpr float kMinTilt = -6.0f;
    // Height of the podium's top face above the floor, metres.
    static constexpr float kPodiumTop = 0.3f;
    static constexpr float kMaxTilt = 14.0f;

    // Builds the room; returns the turning podium, on which buses go.
    static GameObject& build(Scene& scene, const ShowroomShot& shot = {});
    // Fleet vehicle `id`'s bus in its stored looks on `parent`, facing the camera's right at first.
    static GameObject& bus(Scene& scene, ModelSpawner& spawner, int id, GameObject& parent);
    // Every fleet bus on the podium, under "VehicleModels", with only the chosen one shown.
    static GameObject& chosenBus(Scene& scene, ModelSpawner& spawner, GameObject& podium);
    // A clear area over all of `canvas` whose drags tilt the presentation camera (of a room built
    // with an orbit speed). Made before the screen's other elements, so they all lie over it.
    static GameObject& touchArea(Scene& scene, GameObject& canvas);
};

}
