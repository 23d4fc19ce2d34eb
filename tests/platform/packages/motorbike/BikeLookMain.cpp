// A motorbike riding a circle, drawn offscreen for a look by eye and as a check that it rides
// balanced: the bike leans into the turn, then stops and, with its centre of mass shifted to
// its right, leans onto that side. Writes bike_circle.png, bike_behind.png and bike_parked.png
// into the folder given (the current one without); exits 1 when drawing fails or the bike did
// not ride the circle on both wheels at its balanced lean.
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/packages/motorbike/Motorbike.h"
#include "platform/packages/motorbike/MotorbikeMath.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastVehicle.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Renderer.h"
#include "platform/render/gl/GlBackend.h"
#include "scenes/ModelSpawner.h"
#include "scenes/models/MaterialSlot.h"
#include "scenes/models/MeshBuilder.h"
#include "scenes/models/ModelKit.h"
#include "scenes/SkyLook.h"
#include "support/Look.h"

namespace trelm {
namespace {

using test::shoot;

constexpr float kWheelRadius = 0.32f;
constexpr float kAxle = 0.7f;           // each axle's distance from the middle
constexpr float kCentreHeight = 0.65f;  // the bike's origin, its balanced centre of mass

MeshData wheelMesh() {
    MeshBuilder b;
    b.setTransform(Vec3(0.0f), glm::angleAxis(glm::radians(90.0f), Vec3(0, 0, 1)));
    b.cylinder({0, 0, 0}, kWheelRadius, 0.13f, 18);
    return b.take();
}

// A road bike with its rider, facing +Z, origin on the ground; the wheels are parts of their own.
Model bikeModel() {
    Model m("motorbike");
    const Color paint{0.1f, 0.35f, 0.85f, 1}, dark{0.12f, 0.12f, 0.14f, 1}, metal{0.7f, 0.7f, 0.72f, 1};
    m.addPart("FrontWheel", MaterialSlot::Tyre, dark, wheelMesh(), {0, kWheelRadius, kAxle});
    m.addPart("RearWheel", MaterialSlot::Tyre, dark, wheelMesh(), {0, kWheelRadius, -kAxle});
    MeshBuilder b;
    b.bevelBox({0, 0.6f, 0.0f}, {0.26f, 0.32f, 0.95f}, 0.05f);
    b.bevelBox({0, 0.86f, 0.22f}, {0.34f, 0.22f, 0.45f}, 0.06f);  // tank
    b.wedge({0, 0.9f, 0.62f}, {0.3f, 0.25f, 0.2f});                // fairing
    m.addPart("Body", MaterialSlot::Body, paint, b.take());
    b.box({0, 0.83f, -0.32f}, {0.28f, 0.08f, 0.55f});  // seat
    b.box({0, 1.02f, 0.52f}, {0.7f, 0.04f, 0.04f});    // bars
    m.addPart("Seat", MaterialSlot::Metal, dark, b.take());
    b.setTransform(Vec3(0, 0.68f, 0.6f), glm::angleAxis(glm::radians(-22.0f), Vec3(1, 0, 0)));
    b.box({0.07f, 0, 0}, {0.04f, 0.72f, 0.04f});
    b.box({-0.07f, 0, 0}, {0.04f, 0.72f, 0.04f});
    b.resetTransform();
    b.cylinder({0.16f, 0.35f, -0.45f}, 0.05f, 0.5f, 8);  // exhaust, upright for a simple shape
    m.addPart("Fork", MaterialSlot::Metal, metal, b.take());
    b.box({0, 0.92f, 0.73f}, {0.12f, 0.08f, 0.04f});
    m.addPart("Lamp", MaterialSlot::Light, {1, 0.95f, 0.75f, 1}, b.take());
    // The rider, leant over the tank.
    b.setTransform(Vec3(0, 1.2f, -0.12f), glm::angleAxis(glm::radians(30.0f), Vec3(1, 0, 0)));
    b.bevelBox({0, 0, 0}, {0.42f, 0.62f, 0.26f}, 0.06f);
    b.resetTransform();
    for (float side : {-1.0f, 1.0f}) {
        b.box({side * 0.2f, 0.78f, -0.12f}, {0.14f, 0.14f, 0.5f});   // thighs
        b.box({side * 0.21f, 0.55f, 0.08f}, {0.12f, 0.42f, 0.12f});  // shins
        b.box({side * 0.24f, 1.2f, 0.28f}, {0.1f, 0.1f, 0.5f});      // arms to the bars
    }
    m.addPart("Rider", MaterialSlot::Metal, {0.2f, 0.2f, 0.22f, 1}, b.take());
    b.sphere({0, 1.58f, 0.08f}, 0.16f, 12, 8);
    m.addPart("Helmet", MaterialSlot::Body, {0.9f, 0.9f, 0.92f, 1}, b.take());
    return m;
}

Model ground() {
    Model m("plaza");
    MeshBuilder b;
    b.plane({0, 0, 0}, {300, 300}, 10, 10);
    m.addPart("Ground", MaterialSlot::Concrete, {0.45f, 0.47f, 0.45f, 1}, b.take());
    return m;
}

int run(const std::string& folder) {
    Engine engine;
    Renderer& renderer = engine.service<Renderer>();
    if (!test::drawOffscreen(engine)) return 1;
    applySky(renderer, kCityDay);
    renderer.fog.start = 80.0f;  // a closer haze keeps the small circle in view
    renderer.fog.end = 260.0f;
    Scene& scene = engine.activeScene();
    ModelSpawner spawner;

    GameObject& sun = engine.createObject("Sun");
    sun.transform().setEulerAngles({50, -35, 0});
    sun.addComponent<Light>().intensity = 1.1f;
    spawner.spawn(scene, ground());
    GameObject& floor = engine.createObject("Floor");
    floor.transform().setPosition({0, -1, 0});
    floor.addComponent<BoxCollider>().setSize({300, 2, 300});
    for (int i = 0; i < 8; ++i) {
        const float a = glm::radians(45.0f * static_cast<float>(i));
        spawner.spawn(scene, ModelKit::tree(i % 2 ? TreeVariant::Pine : TreeVariant::Round))
            .transform().setPosition({std::sin(a) * 60.0f + 25.0f, 0, std::cos(a) * 60.0f + 20.0f});
    }

    GameObject& bike = engine.createObject("Bike");
    bike.transform().setPosition({0, kCentreHeight, 0});
    bike.addComponent<BoxCollider>().setSize({0.35f, 0.6f, 1.5f});
    bike.addComponent<Rigidbody>();
    auto& wheels = bike.addComponent<RaycastVehicle>();
    for (float z : {kAxle, -kAxle})
        wheels.addWheel(motorbike::hungWheel({0, kWheelRadius - kCentreHeight, z}, kWheelRadius, z > 0));
    auto& rider = bike.addComponent<Motorbike>();
    rider.useAxes = false;
    GameObject& model = spawner.spawn(scene, bikeModel(), &bike);
    model.transform().setLocalPosition({0, -kCentreHeight, 0});
    rider.frontWheelObject = model.requireChild("FrontWheel");
    rider.rearWheelObject = model.requireChild("RearWheel");

    GameObject& cam = engine.createObject("Camera");
    cam.addComponent<Camera>().fieldOfView = 40;

    const auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            // Holds about 35 km/h.
            rider.setThrottle(glm::clamp((35.0f - rider.forwardSpeed()) / 10.0f, 0.0f, 1.0f));
            engine.runFrame(0.02);
        }
    };
    const auto lookFrom = [&](Vec3 offset, Vec3 at) {
        cam.transform().setPosition(bike.transform().position() + offset);
        cam.transform().lookAt(bike.transform().position() + at);
        engine.runFrame(0.0);
    };
    frames(150);
    rider.setSteer(0.5f);
    frames(300);

    // Where the circle runs: its centre lies to the bike's right at speed over turn rate.
    const float speed = rider.forwardSpeed() / 3.6f;
    const float turnRate = bike.requireComponent<Rigidbody>().angularVelocity().y;
    const float radius = speed / glm::max(turnRate, 1e-3f);
    const Vec3 flatRight = glm::normalize(Vec3(bike.transform().right().x, 0, bike.transform().right().z));
    const Vec3 centre = bike.transform().position() + flatRight * radius;
    MeshBuilder b;
    for (int i = 0; i < 24; ++i) {
        const float a = glm::radians(15.0f * static_cast<float>(i));
        for (float r : {radius - 2.0f, radius + 2.0f}) b.cone({centre.x + std::sin(a) * r, 0, centre.z + std::cos(a) * r}, 0.2f, 0.5f, 8);
    }
    Model cones("cones");
    cones.addPart("Cones", MaterialSlot::Light, {1, 0.45f, 0.1f, 1}, b.take());
    spawner.spawn(scene, cones);

    const float lean = rider.lean(), balanced = rider.balancedLean();
    const int onGround = wheels.wheelsOnGround();
    std::printf("circle: %.1f km/h, radius %.1f m, lean %.1f (balanced %.1f), wheels down %d\n", rider.forwardSpeed(),
                radius, lean, balanced, onGround);
    // From ahead and outside the circle, low, so the lean shows against the horizon.
    const Vec3 ahead = glm::normalize(Vec3(bike.transform().forward().x, 0, bike.transform().forward().z));
    lookFrom(ahead * 9.0f - flatRight * 3.0f + Vec3(0, 1.0f, 0), {0, 0.5f, 0});
    if (!shoot(engine, folder + "/bike_circle.png")) return 1;
    const Vec3 back = -glm::normalize(Vec3(bike.transform().forward().x, 0, bike.transform().forward().z));
    lookFrom(back * 7.0f + Vec3(0, 1.6f, 0), {0, 0.6f, 0});
    if (!shoot(engine, folder + "/bike_behind.png")) return 1;

    // Stopped, with the centre of mass a metre to the right: it leans over onto that side.
    rider.setSteer(0);
    for (int i = 0; i < 400 && rider.currentSpeed() > 0.3f; ++i) {
        rider.setThrottle(0);
        rider.setBrake(1);
        engine.runFrame(0.02);
    }
    rider.setBrake(0);
    rider.shiftCenter = Vec3(1, 0, 0);
    for (int i = 0; i < 200; ++i) engine.runFrame(0.02);
    const float parkedLean = rider.lean();
    std::printf("parked with the centre shifted right: lean %.1f, %.2f km/h\n", parkedLean, rider.currentSpeed());
    const Vec3 fwd = glm::normalize(Vec3(bike.transform().forward().x, 0, bike.transform().forward().z));
    lookFrom(fwd * 6.0f + Vec3(0, 0.8f, 0), {0, 0.2f, 0});
    if (!shoot(engine, folder + "/bike_parked.png")) return 1;

    const bool ok = onGround == 2 && lean > 10.0f && std::abs(lean - balanced) < 3.0f && parkedLean > 3.0f;
    if (!ok) std::fprintf(stderr, "the bike did not ride its circle balanced, or did not lean when parked\n");
    return ok ? 0 : 1;
}

}
}

int main(int argc, char** argv) {
    return trelm::run(argc > 1 ? argv[1] : ".");
}
