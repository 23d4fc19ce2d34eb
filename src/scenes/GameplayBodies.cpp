#include "scenes/GameplayBodies.h"

#include <string>

#include "combat/DamageManager.h"
#include "combat/PlayerDead.h"
#include "combat/RobotHealthHooks.h"
#include "gameplay/CollisionScript.h"
#include "gameplay/GameplayNames.h"
#include "gameplay/LevelSounds.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundListener.h"
#include "platform/core/Scene.h"
#include "platform/packages/carphysics/CarPresets.h"
#include "platform/packages/character/CharacterHealth.h"
#include "platform/packages/character/CharacterMotor.h"
#include "platform/packages/chasecam/ChaseCamKit.h"
#include "platform/packages/flight/Aircraft.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "scenes/CarRig.h"
#include "effects/EngineHum.h"
#include "scenes/Fleet.h"
#include "input/FlightKeys.h"
#include "scenes/VehicleLooks.h"
#include "scenes/Wrecks.h"
#include "scenes/ModelSpawner.h"
#include "scenes/models/ModelKit.h"

namespace trelm {
namespace {

// Health, death hook, hits, the finishing shot and the water/finish watcher of a player vehicle.
void playerVehicle(Scene& scene, GameObject& body, GameObject& wreck) {
    body.setTag(std::string(tags::Player));
    auto& damage = body.addComponent<DamageManager>();
    damage.HitSound = LevelSounds::hits();
    damage.Effect = &wreck;
    body.addComponent<PlayerDead>();
    body.addComponent<CollisionScript>();
    GameObject& finish = scene.create(std::string(names::RotateCam), &body);
    finish.addComponent<Camera>().priority = 10;
    finish.addComponent<FinishingCamera>();
    finish.setActive(false);
}

GameObject& rig(Scene& scene, const char* name, ChasePreset preset, GameObject* target) {
    GameObject& cam = scene.create(name);
    cam.addComponent<Camera>().fieldOfView = 60;
    cam.addComponent<SoundListener>();
    auto& chase = cam.addComponent<ChaseCamera>();
    chase.usePreset(preset);
    chase.target = target;
    cam.setActive(false);
    return cam;
}

}

GameplayBodies buildGameplayBodies(Scene& scene, ModelSpawner& models) {
    GameplayBodies out;
    GameObject& wrecks = scene.create("Wrecks");
    wrecks.setActive(false);
    GameObject& busWreck = wreckTemplate(scene, models, WreckKind::Bus, wrecks);

    // The shop's vehicles in its order, each wearing the paint, tyres and stickers stored for it.
    for (const FleetVehicle& v : kFleet) {
        const Model model = ModelKit::bus(v.body);
        GameObject& bus = VehicleLooks::spawnFleetBus(scene, models, v.id);
        bus.setName("Bus" + std::to_string(out.buses.size() + 1));
        CarRig::rig(bus, model, carPreset(CarPreset::CityBus), true);
        playerVehicle(scene, bus, busWreck);
        auto& hum = bus.addComponent<AudioSource>();
        hum.clip = EngineHum::clip();
        hum.loop = true;
        hum.playOnAwake = true;
        hum.setVolume(0);
        bus.addComponent<EngineHum>();
        bus.setActive(false);
        out.buses.push_back(&bus);
    }

    GameObject& fly = models.spawn(scene, ModelKit::flyingBus());
    fly.setName("FlyBus");
    auto& flyBox = fly.addComponent<BoxCollider>();
    flyBox.setSize({2.5f, 3, 10});
    flyBox.setCenter({0, 1.5f, 0});
    fly.addComponent<Rigidbody>().setMass(8000);
    auto& craft = fly.addComponent<Aircraft>();
    craft.minSpeed = 6;
    craft.maxSpeed = 35;
    craft.liftSpeed = 0.1f;  // a jet-lifted bus hovers instead of stalling
    fly.addComponent<FlightKeys>();
    playerVehicle(scene, fly, busWreck);
    fly.setActive(false);
    out.flyBike = &fly;

    GameObject& robot = models.spawn(scene, ModelKit::robot());
    robot.setName("Robot");
    robot.setTag(std::string(tags::Player));
    auto& capsule = robot.addComponent<CapsuleCollider>();
    capsule.setCenter({0, 3, 0});
    capsule.setHeight(6);
    capsule.setRadius(1.1f);
    robot.addComponent<Rigidbody>().setMass(3000);
    auto& motor = robot.addComponent<CharacterMotor>();
    auto& health = robot.addComponent<CharacterHealth>();
    health.maxHealth = health.health = 1500;
    robot.addComponent<RobotHealthHooks>();
    robot.addComponent<CollisionScript>();
    GameObject& robotFinish = scene.create(std::string(names::RotateCam), &robot);
    robotFinish.addComponent<Camera>().priority = 10;
    robotFinish.addComponent<FinishingCamera>();
    robotFinish.setActive(false);
    robot.setActive(false);
    out.robot = &robot;

    out.mCam = &rig(scene, "BusCam", ChasePreset::DrivingBus, out.buses.front());
    out.flyCam = &rig(scene, "FlyCam", ChasePreset::FlyingBus, &fly);
    out.roboCam = &rig(scene, "RoboCam", ChasePreset::Robot, &robot);
    motor.view = out.roboCam;
    // The driving rig starts on: the briefing shows the city behind the bus.
    out.mCam->setActive(true);
    return out;
}

void followBus(GameplayBodies& bodies, GameObject& bus) {
    bodies.mCam->requireComponent<ChaseCamera>().target = &bus;
}

}
