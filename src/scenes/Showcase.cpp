/*
 * Fills a scene in one pass with a drivable bus, posed models, a row of targets, a light and a
 * camera. One local ModelSpawner serves them all, so equal models draw on the same cached meshes.
 * The renderer and the stored bus number come from the engine's services, which must be in place
 * before the call. The user interface is added last and is handed nothing but the scene.
 */
#include "scenes/Showcase.h"

#include <cmath>
#include <string>

#include "combat/Block.h"
#include "platform/audio/SoundListener.h"
#include "platform/core/Engine.h"
#include "platform/packages/carphysics/CarPresets.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Renderer.h"
#include "platform/store/StoreService.h"
#include "scenes/CarRig.h"
#include "scenes/Fleet.h"
#include "scenes/ModelSpawner.h"
#include "scenes/ShowcasePanel.h"
#include "scenes/VehicleLooks.h"
#include "state/StoredKeys.h"
#include "scenes/models/ModelKit.h"
#include "scenes/SkyLook.h"

namespace trelm {

void buildShowcase(Scene& scene) {
    Engine& engine = scene.engine();
    Renderer& renderer = engine.service<Renderer>();
    applySky(renderer, kCityDay);

    ModelSpawner spawner;
    spawner.spawnCity(scene, ModelKit::cityLayout(7, 4, 4, engine.log()));

    // The streets are flat at y = 0; one box under the whole city carries the bus.
    GameObject& ground = scene.create("Ground");
    // The box is 2 high and centred at -1, so its top face lies at y = 0, level with the streets.
    ground.transform().setPosition({0, -1, 0});
    ground.addComponent<BoxCollider>().setSize({1000, 2, 1000});

    // The chosen bus, in its stored looks, drives on the player's axes (W/A/S/D, arrows, a gamepad).
    const FleetVehicle& chosen = fleetAt(engine.service<StoreService>().store().getInt(keys::VehicleNumber));
    // The body and the id come from the same fleet entry, and the model spawned here is also the
    // one the rig is given below, so shape, looks and wheels agree.
    const Model busModel = ModelKit::bus(chosen.body);
    GameObject& bus = VehicleLooks::spawnCarSpecs(scene, spawner, busModel, chosen.id);
    bus.setName("Bus");
    bus.transform().setPosition({3, 0, -22});
    CarRig::rig(bus, busModel, carPreset(CarPreset::CityBus), true);

    GameObject& jet = spawner.spawn(scene, ModelKit::enemyJet());
    jet.setName("Jet");
    jet.transform().setPosition({-4, 13, 6});
    jet.transform().setEulerAngles({-8, 120, -25});

    GameObject& robot = spawner.spawn(scene, ModelKit::robot());
    robot.setName("Robot");
    robot.transform().setPosition({10.5f, 0, -10});
    robot.transform().setEulerAngles({0, 215, 0});

    // A practice gallery: click or tap a target (a press that no button takes reaches the
    // collider under it) and it takes a hit.
    GameObject& gallery = scene.create("Gallery");
    const Model target = ModelKit::practiceTarget();
    // The targets are turned towards this point, which is the main camera's position further down;
    // move the two together.
    const Vec3 eye(6, 7.5f, -42);
    int n = 0;
    for (const Vec3 at : {Vec3(-5, 0, -24), Vec3(-5.5f, 0, -19), Vec3(-6, 0, -14)}) {
        GameObject& t = spawner.spawn(scene, target, &gallery);
        t.setName("Target" + std::to_string(++n));
        t.transform().setPosition(at);
        // Yaw only, so a target stays upright although the eye is higher. For the first one the
        // eye lies 11 along x and -18 along z away, and atan2(11, -18) gives about 149 degrees.
        t.transform().setEulerAngles({0, glm::degrees(std::atan2(eye.x - at.x, eye.z - at.z)), 0});
        auto& box = t.addComponent<BoxCollider>();
        // With a height of 1.7 around 1.8 the collider spans 0.95 to 2.65 above the ground, so a
        // press below that passes it by.
        box.setCenter({0, 1.8f, 0.05f});
        box.setSize({1.7f, 1.7f, 0.3f});
        t.addComponent<Block>().health = 300;
    }

    GameObject& sun = scene.create("Sun");
    sun.transform().setEulerAngles({50, -35, 0});
    sun.addComponent<Light>().intensity = 1.1f;

    GameObject& cam = scene.create("Main Camera");
    cam.transform().setPosition({6, 7.5f, -42});
    // Set after the position, since the direction is worked out from where the camera stands.
    cam.transform().lookAt({1, 4, -6});
    cam.addComponent<Camera>().fieldOfView = 55;
    cam.addComponent<SoundListener>();

    buildShowcasePanel(scene);
}

}
