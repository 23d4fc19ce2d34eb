// Pictures of the city's traffic at work, for a look by eye (not a test): the showcase's city with
// twenty cars, seen from high above its middle every two seconds, then from behind one car every
// second and a half. Writes traffic_N.png and traffic_chase_N.png into the folder given (the
// current one without), and prints what the followed car was doing and how close any two came.
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "platform/audio/SoundListener.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/packages/traffic/TrafficCar.h"
#include "platform/packages/traffic/TrafficRoads.h"
#include "platform/packages/traffic/TrafficSpawner.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Renderer.h"
#include "platform/render/gl/GlBackend.h"
#include "scenes/CityTraffic.h"
#include "scenes/ModelSpawner.h"
#include "scenes/models/ModelKit.h"
#include "scenes/SkyLook.h"
#include "support/Look.h"

namespace trelm {
namespace {

using test::shoot;

// Builds the city and its traffic directly on an engine, without the game around it. Failing to
// draw, to save a picture or to find a car to follow ends the run at once with 1.
int run(const std::string& folder) {
    Engine engine;
    Renderer& renderer = engine.service<Renderer>();
    if (!test::drawOffscreen(engine)) return 1;
    applySky(renderer, kCityDay);
    Scene& scene = engine.activeScene();

    // One layout feeds both the models and the traffic below, so the cars' roads lie where the
    // streets are drawn.
    const std::vector<CityPlacement> city = ModelKit::cityLayout(7, 4, 4);
    ModelSpawner models;
    models.spawnCity(scene, city);
    GameObject& ground = scene.create("Ground");
    // The box is 2 high and centred at -1, so its top lies at height 0, and it reaches 500 each
    // way from the middle.
    ground.transform().setPosition({0, -1, 0});
    ground.addComponent<BoxCollider>().setSize({1000, 2, 1000});
    GameObject& sun = scene.create("Sun");
    sun.transform().setEulerAngles({50, -35, 0});
    sun.addComponent<Light>().intensity = 1.1f;

    // High over the crossing at the middle of the city, looking north.
    GameObject& cam = scene.create("Camera");
    cam.transform().setPosition({-6, 55, -62});
    cam.transform().lookAt({0, 0, 4});
    cam.addComponent<Camera>().fieldOfView = 55;
    cam.addComponent<SoundListener>();
    GameObject& spawnerObject = CityTraffic::build(scene, models, city, 20);
    spawnerObject.setParent(&cam, false);  // as the gameplay controller hangs it
    auto& spawner = spawnerObject.requireComponent<TrafficSpawner>();

    // Starts far above any real distance, so the first pair of active cars replaces it. It covers
    // the whole run, the overhead part and the chase alike.
    float closest = 1e9f;
    // Steps the engine at a fixed sixtieth of a second and keeps the smallest distance between two
    // cars. `each` runs after the step, so the chase camera is placed from where the car has just
    // moved to.
    auto run = [&](int frames, const std::function<void()>& each = {}) {
        for (int i = 0; i < frames; ++i) {
            engine.runFrame(1.0 / 60.0);
            if (each) each();
            const std::vector<GameObject*> cars = spawner.cars();
            for (std::size_t a = 0; a < cars.size(); ++a)
                for (std::size_t b = a + 1; b < cars.size(); ++b) {
                    // Cars that are switched off are left out, as their positions would spoil the
                    // measure.
                    if (!cars[a]->activeSelf() || !cars[b]->activeSelf()) continue;
                    const Vec3 d = cars[a]->transform().position() - cars[b]->transform().position();
                    // Height is ignored: a difference of (3, 1, 4) counts as 5. Distances are
                    // between middles, so touching cars still give more than zero.
                    closest = std::min(closest, std::hypot(d.x, d.z));
                }
        }
    };
    for (int shot = 0; shot < 4; ++shot) {
        // 120 steps of a sixtieth make the two seconds between pictures.
        run(120);
        if (!shoot(engine, folder + "/traffic_" + std::to_string(shot) + ".png")) return 1;
    }

    // Behind and above the car nearest the middle that means to turn at its next junction.
    const RoadNetwork& roads = spawner.roads()->network();
    // Entry 1 of the route is the lane after the present one, negative when there is none. That
    // check must come first, as it guards the lookup in the network.
    auto turnsNext = [&](const GameObject& o) {
        const LaneRoute& r = o.requireComponent<TrafficCar>().route();
        return r.lane(1) >= 0 && roads.lane(r.lane(1)).turn != traffic::Turn::Straight;
    };
    GameObject* followed = nullptr;
    // A car about to turn beats one that isn't, however far off, and distance from the middle
    // settles ties. A straight-going car at 5 gives way to a turning one at 80, which gives way to
    // a turning one at 60. If no car turns, the nearest active one is taken.
    for (GameObject* o : spawner.cars())
        if (o->activeSelf() && (!followed || turnsNext(*o) > turnsNext(*followed) ||
                                (turnsNext(*o) == turnsNext(*followed) &&
                                 glm::length(o->transform().position()) < glm::length(followed->transform().position()))))
            followed = o;
    if (!followed) return 1;
    // A reference to the live component, so each line printed below tells the car's state at that
    // moment.
    const auto& car = followed->requireComponent<TrafficCar>();
    // Height is dropped from the backward direction before it is normalised, so the camera keeps
    // its distance whatever the car's pitch. For a car at the origin facing +z, the camera goes to
    // (0, 7, -14) and looks at (0, 1, 6), a little ahead of the car.
    auto chase = [&] {
        const Vec3 p = followed->transform().position();
        Vec3 back = -followed->transform().forward();
        back.y = 0;
        cam.transform().setPosition(p + glm::normalize(back) * 14.0f + Vec3(0, 7, 0));
        cam.transform().lookAt(p + Vec3(0, 1, 0) - glm::normalize(back) * 6.0f);
    };
    for (int shot = 0; shot < 5; ++shot) {
        run(90, chase);
        const Lane& lane = roads.lane(car.lane());
        // A lane with a negative junction is a street; the turn is used for the wording only on
        // lanes inside a junction.
        std::printf("chase %d: lane %d (%s), %.1f m/s, %.2f m right of its lane, gap ahead %.1f m%s\n", shot, car.lane(),
                    lane.junction < 0 ? "street" : lane.turn == traffic::Turn::Straight ? "across a junction"
                                                   : lane.turn == traffic::Turn::Right  ? "turning right"
                                                                                        : "turning left",
                    car.speedMs(), car.laneLateralM(), car.gapAheadM(), car.waitingAtJunction() ? ", waiting" : "");
        if (!shoot(engine, folder + "/traffic_chase_" + std::to_string(shot) + ".png")) return 1;
    }
    int waiting = 0, turning = 0;
    for (GameObject* o : spawner.cars()) {
        const auto& c = o->requireComponent<TrafficCar>();
        waiting += c.waitingAtJunction();
        // onRoads is asked first, so the lane number of a car that is off the roads is never used
        // for the lookup.
        turning += c.onRoads() && spawner.roads()->network().lane(c.lane()).turn != traffic::Turn::Straight;
    }
    std::printf("cars: %d driving, %d waiting at a junction, %d turning; closest middles %.1f m apart\n",
                spawner.drivingCars(), waiting, turning, closest);
    return 0;
}

}
}

int main(int argc, char** argv) {
    return trelm::run(argc > 1 ? argv[1] : ".");
}
