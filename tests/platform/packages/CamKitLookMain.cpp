// Pictures of the camera, minimap and floating-text kits at work, for a look by eye (not a test):
// the bus driving a city street under its chase camera with the minimap in the corner and a
// "+100" floating up, the bus backed against a building, the flying bus banked, the robot over
// its shoulder, and the finishing shot. Writes drive.png, wall.png, fly.png, robot.png and
// finish.png into the folder given (the current one without).
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/audio/SoundListener.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/packages/carphysics/CarController.h"
#include "platform/packages/carphysics/CarPresets.h"
#include "platform/packages/chasecam/ChaseCamKit.h"
#include "platform/packages/floatingtext/FloatingTextKit.h"
#include "platform/packages/minimap/MinimapKit.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Renderer.h"
#include "platform/render/gl/GlBackend.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "scenes/CarRig.h"
#include "scenes/ModelSpawner.h"
#include "scenes/models/ModelKit.h"
#include "scenes/SkyLook.h"
#include "support/Look.h"

namespace trelm {
namespace {

using test::shoot;

void run(Engine& e, float seconds) {
    for (int i = 0, n = static_cast<int>(std::lround(seconds * 60)); i < n; ++i) e.runFrame(1.0 / 60.0);
}

// The map picture from the city's layout: pavement, roads, buildings, trees and water.
MapArea paintMap(const std::vector<CityPlacement>& city, TexturePtr& out) {
    MapArea area{{-170, -200}, {170, 170}};
    MapPainter p(area, 512, 512, {0.28f, 0.33f, 0.28f, 1});
    const float tile = CityModels::TileSize * 0.5f;
    for (const CityPlacement& c : city) {
        const Vec2 at(c.position.x, c.position.z);
        // Quarter turns swap a footprint's sides.
        const bool turned = std::abs((c.rotation * Vec3(0, 0, 1)).x) > 0.5f;
        const Vec2 half = (turned ? Vec2(c.footprint.y, c.footprint.x) : c.footprint) * 0.5f;
        switch (c.piece) {
        case CityPiece::Pavement: p.fillRect(at - half, at + half, {0.62f, 0.62f, 0.58f, 1}); break;
        case CityPiece::Water: p.fillRect(at - Vec2(tile), at + Vec2(tile), {0.16f, 0.4f, 0.72f, 1}); break;
        default: break;
        }
    }
    for (const CityPlacement& c : city) {
        const Vec2 at(c.position.x, c.position.z);
        const bool turned = std::abs((c.rotation * Vec3(0, 0, 1)).x) > 0.5f;
        const Vec2 half = (turned ? Vec2(c.footprint.y, c.footprint.x) : c.footprint) * 0.5f;
        switch (c.piece) {
        case CityPiece::RoadStraight:
        case CityPiece::RoadCrossing: p.fillRect(at - Vec2(tile), at + Vec2(tile), {0.16f, 0.16f, 0.18f, 1}); break;
        case CityPiece::Building: p.fillRect(at - half, at + half, {0.42f, 0.44f, 0.5f, 1}); break;
        case CityPiece::Tree: p.fillDisc(at, 2.2f, {0.25f, 0.55f, 0.25f, 1}); break;
        default: break;
        }
    }
    out = p.texture("CityMap");
    return area;
}

// Solid boxes for the buildings, so the cameras have walls to keep out of.
void buildingWalls(Engine& e, const std::vector<CityPlacement>& city) {
    for (const CityPlacement& c : city) {
        if (c.piece != CityPiece::Building) continue;
        GameObject& o = e.createObject("Wall");
        o.transform().setPosition(c.position);
        o.transform().setRotation(c.rotation);
        const float h = static_cast<float>(c.floors) * BuildingModels::FloorHeight;
        auto& box = o.addComponent<BoxCollider>();
        box.setSize({c.footprint.x, h, c.footprint.y});
        box.setCenter({0, h * 0.5f, 0});
    }
}

int look(const std::string& folder) {
    Engine engine;
    Renderer& renderer = engine.service<Renderer>();
    if (!test::drawOffscreen(engine)) return 1;
    test::drawUiOver(engine);
    applySky(renderer, kCityDay);
    engine.service<PhysicsWorld>();
    Scene& scene = engine.activeScene();
    ModelSpawner spawner;

    const std::vector<CityPlacement> city = ModelKit::cityLayout(7, 4, 4);
    spawner.spawnCity(scene, city);
    GameObject& ground = engine.createObject("Ground");
    ground.transform().setPosition({0, -1, 0});
    ground.addComponent<BoxCollider>().setSize({1000, 2, 1000});
    buildingWalls(engine, city);
    GameObject& sun = engine.createObject("Sun");
    sun.transform().setEulerAngles({50, -35, 0});
    sun.addComponent<Light>().intensity = 1.1f;

    // The bus, driven by code along the street at x = 0, northwards.
    const Model busModel = ModelKit::bus();
    GameObject& bus = spawner.spawn(scene, busModel);
    bus.setName("Bus");
    bus.setTag("Player");
    bus.transform().setPosition({3, 0, -100});
    CarController& car = CarRig::rig(bus, busModel, carPreset(CarPreset::CityBus), false);

    // Enemy cars about the streets: two near, one far off the minimap's radius.
    GameObject* near = nullptr;
    for (Vec3 at : {Vec3(-3, 0, -55), Vec3(-40, 0, -62), Vec3(90, 0, 110)}) {
        GameObject& enemy = spawner.spawn(scene, ModelKit::enemyCar());
        enemy.setTag("Enemy");
        enemy.transform().setPosition(at);
        enemy.transform().setEulerAngles({0, 180, 0});
        if (!near) near = &enemy;
    }

    GameObject& cam = engine.createObject("BusCam");
    cam.addComponent<Camera>().fieldOfView = 60;
    cam.addComponent<SoundListener>();
    auto& chase = cam.addComponent<ChaseCamera>();
    chase.usePreset(ChasePreset::DrivingBus);
    chase.target = &bus;

    // The finishing shot, switched off until the end.
    GameObject& rotateCam = engine.createObject("RotateCam", &bus);
    rotateCam.setActive(false);
    rotateCam.addComponent<Camera>().priority = 10;
    rotateCam.addComponent<FinishingCamera>();

    // The driving controls' canvas with the minimap in its top-right corner and a floating
    // score template, as the gameplay scene has them.
    GameObject& controls = engine.createObject("DrivingControls");
    auto& canvas = controls.addComponent<Canvas>();
    canvas.setMatchWidthOrHeight(0.5f);
    GameObject& mapObject = engine.createObject("Map", &controls);
    RectTransform::of(mapObject).place({1, 1}, {-24, -24}, {250, 250});
    Minimap& map = mapObject.addComponent<Minimap>();
    map.radiusMetres = 90;
    TexturePtr picture;
    const MapArea area = paintMap(city, picture);
    map.setMap(picture, area.min, area.max);
    map.setTarget(&bus);

    GameObject& scoreText = engine.createObject("ScoreText", &controls);
    scoreText.setActive(false);
    RectTransform::of(scoreText).place({0.5f, 0.5f}, {0, 40}, {400, 100});
    auto& score = scoreText.addComponent<FloatingLabel>();
    score.text = "+100";
    score.fontSize = 56;
    score.color = {0.35f, 1.0f, 0.35f, 1};
    score.outlineWidth = 3;
    scoreText.addComponent<RiseAndFade>();

    FloatingTexts& texts = engine.service<FloatingTexts>();
    texts.Initialize();

    car.setThrottle(1);
    run(engine, 3.2f);
    // A kill: the score floats up on the controls, and the hit shows over the enemy.
    GameObject& shown = engine.instantiate(scoreText);
    shown.setParent(&controls, false);
    shown.setActive(true);
    texts.Show("100", *near);
    run(engine, 0.35f);
    std::printf("bus at %.1f %.1f km/h %.0f; camera %.1f m behind, %.1f up; %d dots\n", bus.transform().position().x,
                bus.transform().position().z, car.currentSpeedKmh(),
                glm::length(Vec2(cam.transform().position().x, cam.transform().position().z) -
                            Vec2(bus.transform().position().x, bus.transform().position().z)),
                cam.transform().position().y, map.dotsShown());
    if (!shoot(engine, folder + "/drive.png")) return 1;

    // The level is won: the controls go and the finishing shot circles the bus as it stops.
    car.setThrottle(0);
    car.setBrake(1);
    mapObject.transform().setLocalScale(Vec3(0.0f));
    rotateCam.setActive(true);
    run(engine, 2.0f);
    if (!shoot(engine, folder + "/finish.png")) return 1;
    rotateCam.setActive(false);
    mapObject.transform().setLocalScale(Vec3(1.0f));

    // Backed up to a building: the camera comes in in front of the wall.
    // Nose out from the front of a tall building, its back a couple of metres from the wall.
    for (const CityPlacement& c : city) {
        if (c.piece != CityPiece::Building || c.floors < 6) continue;
        const Vec3 out = c.rotation * Vec3(0, 0, 1);
        bus.requireComponent<Rigidbody>().setVelocity(Vec3(0.0f));
        bus.transform().setPosition(c.position + out * (c.footprint.y * 0.5f + 7.0f) + Vec3(0, 0.2f, 0));
        bus.transform().setRotation(c.rotation);
        break;
    }
    chase.snap();
    run(engine, 0.5f);
    std::printf("against the wall: camera %.1f m from the bus\n",
                glm::length(cam.transform().position() - bus.transform().position()));
    if (!shoot(engine, folder + "/wall.png")) return 1;

    // The flying bus over the street, banked into a climbing turn; its rig follows the path.
    GameObject& fly = spawner.spawn(scene, ModelKit::flyingBus());
    fly.transform().setPosition({0, 30, -80});
    chase.usePreset(ChasePreset::FlyingBus);
    chase.target = &fly;
    chase.snap();
    map.setTarget(&fly);
    float heading = 0;
    for (int i = 0; i < 150; ++i) {
        heading += 0.25f;
        fly.transform().setEulerAngles({-4, heading, -25});
        fly.transform().translate({0, 0, 30.0f / 60.0f}, Space::Self);
        engine.runFrame(1.0 / 60.0);
    }
    if (!shoot(engine, folder + "/fly.png")) return 1;

    // The robot on the pavement, its camera over the right shoulder looking up the street.
    GameObject& robot = spawner.spawn(scene, ModelKit::robot());
    robot.transform().setPosition({-9, 0.15f, -20});
    chase.usePreset(ChasePreset::Robot);
    chase.target = &robot;
    chase.snap();
    map.setTarget(&robot);
    engine.runFrame(1.0 / 60.0);
    chase.setOrbit(12, 6);
    run(engine, 0.5f);
    return shoot(engine, folder + "/robot.png") ? 0 : 1;
}

}
}

int main(int argc, char** argv) {
    return trelm::look(argc > 1 ? argv[1] : ".");
}
