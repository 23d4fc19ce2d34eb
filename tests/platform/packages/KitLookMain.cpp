// Pictures of the kits at work, for a look by eye (not a test): the robot walking a street and
// up onto the pavement, and the flying bus banked into a turn over it. Writes robot_walk.png,
// robot_kerb.png and bus_bank.png into the folder given (the current one without).
#include <cstdio>
#include <string>

#include "platform/audio/SoundListener.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/packages/character/CharacterMotor.h"
#include "platform/packages/flight/Aircraft.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/gl/GlBackend.h"
#include "platform/render/Light.h"
#include "platform/render/Renderer.h"
#include "scenes/ModelSpawner.h"
#include "scenes/models/CityModels.h"
#include "scenes/models/ModelKit.h"
#include "scenes/SkyLook.h"
#include "support/Look.h"

namespace trelm {
namespace {

using test::shoot;

void solid(Engine& e, Vec3 centre, Vec3 size) {
    GameObject& o = e.createObject("Solid");
    o.transform().setPosition(centre);
    o.addComponent<BoxCollider>().setSize(size);
}

int run(const std::string& folder) {
    Engine engine;
    Renderer& renderer = engine.service<Renderer>();
    if (!test::drawOffscreen(engine)) return 1;
    applySky(renderer, kCityDay);
    engine.service<PhysicsWorld>();
    Scene& scene = engine.activeScene();
    ModelSpawner spawner;

    // A road along Z with a pavement on its right (+X), kerb 15 cm, and houses on it.
    const float tile = CityModels::TileSize;
    for (int i = -6; i <= 6; ++i) spawner.spawn(scene, ModelKit::roadStraight()).transform().setPosition({0, 0, i * tile});
    spawner.spawn(scene, ModelKit::pavementBlock(tile, 13 * tile)).transform().setPosition({tile, 0, 0});
    spawner.spawn(scene, ModelKit::pavementBlock(tile, 13 * tile)).transform().setPosition({-tile, 0, 0});
    for (int i = -3; i <= 3; ++i) {
        spawner.spawn(scene, ModelKit::building(9, 10, 3 + (i & 3), BuildingStyle::Apartment))
            .transform().setPosition({tile + 1.5f, CityModels::KerbHeight, i * 14.0f});
        solid(engine, {tile + 1.5f, 10, i * 14.0f}, {9, 20, 10});
        spawner.spawn(scene, ModelKit::building(9, 10, 2 + ((i + 2) & 3), BuildingStyle::Office))
            .transform().setPosition({-tile - 1.5f, CityModels::KerbHeight, i * 14.0f + 5});
    }
    solid(engine, {0, -1, 0}, {400, 2, 400});
    for (float side : {-1.0f, 1.0f}) solid(engine, {side * tile, CityModels::KerbHeight * 0.5f, 0}, {tile, CityModels::KerbHeight, 13 * tile});

    GameObject& sun = engine.createObject("Sun");
    sun.transform().setEulerAngles({50, -35, 0});
    sun.addComponent<Light>().intensity = 1.1f;
    GameObject& cam = engine.createObject("Camera");
    cam.addComponent<Camera>().fieldOfView = 55;
    cam.addComponent<SoundListener>();

    // The robot: 6 m tall on a capsule, walking diagonally toward the pavement.
    GameObject& robot = spawner.spawn(scene, ModelKit::robot());
    robot.transform().setPosition({-2, 0, -14});
    auto& capsule = robot.addComponent<CapsuleCollider>();
    capsule.setCenter({0, 3, 0});
    capsule.setHeight(6);
    capsule.setRadius(1.1f);
    robot.addComponent<Rigidbody>().setMass(3000);
    auto& motor = robot.addComponent<CharacterMotor>();
    motor.readsInput = false;
    motor.setMoveDirection(glm::normalize(Vec3(1, 0, 0.6f)));

    // The flying bus cruising high along the road, stick to the right.
    GameObject& bus = spawner.spawn(scene, ModelKit::flyingBus());
    bus.transform().setPosition({-20, 28, -60});
    bus.addComponent<BoxCollider>().setSize({2.5f, 3, 10});
    bus.getComponent<BoxCollider>()->setCenter({0, 1.5f, 0});
    bus.addComponent<Rigidbody>().setMass(8000);
    auto& craft = bus.addComponent<Aircraft>();
    craft.forwardSpeed = 15;
    craft.setStick({1, 0});

    const auto chase = [&](GameObject& target, Vec3 offset, Vec3 look) {
        const Vec3 p = target.transform().position();
        cam.transform().setPosition(p + offset);
        cam.transform().lookAt(p + look);
    };
    for (int i = 0; i < 40; ++i) engine.runFrame(0.02);
    chase(robot, {-9, 6, -12}, {0, 3, 0});
    engine.runFrame(0.02);
    if (!shoot(engine, folder + "/robot_walk.png")) return 1;
    // Up the kerb, then along the pavement.
    for (int i = 0; i < 200 && robot.transform().position().x < 7.6f; ++i) engine.runFrame(0.02);
    motor.setMoveDirection({0, 0, 1});
    for (int i = 0; i < 25; ++i) engine.runFrame(0.02);
    chase(robot, {-13, 3.5f, -7}, {0, 2, 0});
    engine.runFrame(0.02);
    std::printf("robot: feet %.3f m (pavement top %.2f), heading %.1f, on the ground %d\n", robot.transform().position().y,
                CityModels::KerbHeight, motor.heading(), motor.grounded());
    if (!shoot(engine, folder + "/robot_kerb.png")) return 1;

    // Behind the bus, level with it, so the bank shows against the horizon.
    const Vec3 back = -glm::normalize(Vec3(bus.transform().forward().x, 0, bus.transform().forward().z));
    cam.transform().setPosition(bus.transform().position() + back * 22.0f + Vec3(0, 4, 0));
    cam.transform().lookAt(bus.transform().position() + Vec3(0, 1.5f, 0));
    engine.runFrame(0.0);
    std::printf("bus: height %.1f m, bank %.1f, heading %.1f\n", bus.transform().position().y, craft.bank(), craft.heading());
    return shoot(engine, folder + "/bus_bank.png") ? 0 : 1;
}

}
}

int main(int argc, char** argv) {
    return trelm::run(argc > 1 ? argv[1] : ".");
}
