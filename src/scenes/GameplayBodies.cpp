#include "scenes/GameplayBodies.h"

#include <string>

#include "combat/DamageManager.h"
#include "combat/ImpactDamage.h"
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
#include "platform/packages/flight/CameraSwitcher.h"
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
    // The three buses and the flying bus all point at one wreck template, so a change to it
    // affects each of them.
    damage.Effect = &wreck;
    body.addComponent<PlayerDead>();
    body.addComponent<CollisionScript>();
    GameObject& finish = scene.create(std::string(names::RotateCam), &body);
    // A child of the body, so the finishing shot moves with it. It stays off until something
    // activates it.
    finish.addComponent<Camera>().priority = 10;
    finish.addComponent<FinishingCamera>();
    finish.setActive(false);
}

GameObject& rig(Scene& scene, const char* name, ChasePreset preset, GameObject* target) {
    GameObject& cam = scene.create(name);
    cam.addComponent<Camera>().fieldOfView = 60;
    // Each rig has its own listener, so rigs start inactive and the builder turns on just one.
    cam.addComponent<SoundListener>();
    auto& chase = cam.addComponent<ChaseCamera>();
    chase.usePreset(preset);
    chase.target = target;
    cam.setActive(false);
    return cam;
}

// A view camera under `parent` at `at`, looking along the parent's forward; it outranks the chase
// rig (priority 0) and yields to the finishing shot (10).
GameObject& view(Scene& scene, const char* name, GameObject& parent, Vec3 at, float pitchDeg = 0) {
    GameObject& v = scene.create(name, &parent);
    v.transform().setLocalPosition(at);
    v.transform().setLocalEulerAngles({pitchDeg, 0, 0});
    auto& cam = v.addComponent<Camera>();
    cam.fieldOfView = 65;
    cam.nearClip = 0.1f;
    cam.priority = 1;
    v.setActive(false);
    return v;
}

// "C" cycles the body's views: its chase rig (an empty marker: with both others off, the rig
// draws), the rig pulled far back, and the seat. The switcher sits on the body, so the flying
// controls and the fire reader find the body's own.
void addViews(Scene& scene, GameObject& body, GameObject& far, Vec3 seat) {
    auto& switcher = body.addComponent<CameraSwitcher>();
    GameObject& chase = scene.create("ChaseView", &body);
    switcher.cameras.push_back(&chase);
    switcher.cameras.push_back(&far);
    switcher.cameras.push_back(&view(scene, "SeatView", body, seat));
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
    // Scenery met at speed hurts: a wall at full speed can end the flight.
    fly.addComponent<ImpactDamage>();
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
    // The far views ride on the rigs (so they keep the rig's glide and clearance), the seats on
    // the bodies: at the nose, just clear of the windscreen, and at the robot's eyes.
    GameObject& busFar = view(scene, "FarView", *out.mCam, {0, 4, -12}, 8);
    for (std::size_t i = 0; i < out.buses.size(); ++i) {
        const Aabb box = ModelKit::bus(kFleet[i].body).bounds();
        addViews(scene, *out.buses[i], busFar, {0.0f, box.max.y * 0.62f, box.max.z + 0.3f});
    }
    const Aabb flyBounds = ModelKit::flyingBus().bounds();
    addViews(scene, fly, view(scene, "FarView", *out.flyCam, {0, 6, -18}, 8),
             {0.0f, flyBounds.max.y * 0.6f, flyBounds.max.z + 0.3f});
    addViews(scene, robot, view(scene, "FarView", *out.roboCam, {0, 4, -10}, 6), {0, 5.6f, 0.8f});
    motor.view = out.roboCam;
    // The driving rig starts on: the briefing shows the city behind the bus.
    out.mCam->setActive(true);
    return out;
}

void followBus(GameplayBodies& bodies, GameObject& bus) {
    bodies.mCam->requireComponent<ChaseCamera>().target = &bus;
}

}
