#include "scenes/Showroom.h"

#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundListener.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "scenes/ModelSpawner.h"
#include "scenes/Turntable.h"
#include "scenes/models/MeshBuilder.h"
#include "scenes/models/ModelKit.h"

namespace trelm {
namespace {

constexpr float kPodiumRadius = 7.0f;

GameObject& solid(Scene& scene, const char* name, GameObject* parent, MeshData mesh, Color colour, bool lit = true) {
    GameObject& o = scene.create(name, parent);
    auto& r = o.addComponent<MeshRenderer>();
    r.mesh = std::make_shared<Mesh>(std::string("Showroom/") + name, std::move(mesh));
    auto m = std::make_shared<Material>(name);
    m->setColor(colour);
    m->lit = lit;
    r.setSharedMaterial(std::move(m));
    return o;
}

// A ring of towers far behind the podium, grey in the evening haze.
void skyline(Scene& scene, ModelSpawner& spawner) {
    GameObject& city = scene.create("Skyline");
    const BuildingStyle styles[] = {BuildingStyle::Tower, BuildingStyle::Office, BuildingStyle::Apartment};
    for (int i = 0; i < 9; ++i) {
        const float a = glm::radians(-64.0f + 16.0f * static_cast<float>(i));
        const float distance = 118.0f + 14.0f * static_cast<float>(i % 3);
        const int floors = 10 + (i * 5) % 13;
        GameObject& b = spawner.spawn(scene, ModelKit::building(18, 18, floors, styles[i % 3]), &city);
        b.transform().setPosition({distance * std::sin(a), 0, distance * std::cos(a)});
        b.transform().setEulerAngles({0, -glm::degrees(a), 0});
    }
}

}

GameObject& Showroom::build(Scene& scene, const ShowroomShot& shot) {
    Renderer& renderer = scene.engine().service<Renderer>();
    auto sky = std::make_shared<Material>("MenuSky");
    sky->setColorProperty("_SkyTint", {0.10f, 0.18f, 0.42f, 1});
    sky->setColorProperty("_HorizonColor", {0.96f, 0.62f, 0.42f, 1});
    sky->setColorProperty("_GroundColor", {0.10f, 0.10f, 0.14f, 1});
    sky->setFloat("_Exposure", 1.0f);
    renderer.skybox = sky;
    renderer.ambient = {0.42f, 0.42f, 0.52f, 1};
    renderer.fog = {FogMode::Linear, {0.62f, 0.52f, 0.56f, 1}, 50.0f, 190.0f, 0.0f};

    ModelSpawner spawner;
    skyline(scene, spawner);

    MeshBuilder floor;
    floor.plane({0, 0, 0}, {400, 400});
    solid(scene, "Floor", nullptr, floor.take(), {0.16f, 0.17f, 0.22f, 1});

    MeshBuilder podium;
    podium.cylinder({0, 0.15f, 0}, kPodiumRadius, 0.3f, 48);
    solid(scene, "Podium", nullptr, podium.take(), {0.55f, 0.58f, 0.64f, 1});
    MeshBuilder ring;
    ring.cylinder({0, 0.05f, 0}, kPodiumRadius + 0.25f, 0.1f, 48);
    solid(scene, "PodiumGlow", nullptr, ring.take(), {1.0f, 0.72f, 0.25f, 1}, false);

    GameObject& turntable = scene.create("Turntable");
    turntable.transform().setPosition({0, 0.3f, 0});
    turntable.addComponent<Turntable>();

    GameObject& sun = scene.create("Sun");
    sun.transform().setEulerAngles({38, -40, 0});
    Light& light = sun.addComponent<Light>();
    light.intensity = 1.15f;
    light.color = {1.0f, 0.9f, 0.8f, 1};

    GameObject& cam = scene.create("Main Camera");
    cam.transform().setPosition(shot.camera);
    cam.transform().lookAt(shot.lookAt);
    Camera& camera = cam.addComponent<Camera>();
    camera.fieldOfView = shot.fieldOfView;
    camera.farClip = 400;
    cam.addComponent<AudioSource>();
    cam.addComponent<SoundListener>();
    return turntable;
}

GameObject& Showroom::bus(Scene& scene, ModelSpawner& spawner, BusVariant variant, GameObject& parent) {
    GameObject& b = spawner.spawn(scene, ModelKit::bus(variant), &parent);
    // Three-quarter view to start with: the front and one side.
    b.transform().setLocalEulerAngles({0, -35, 0});
    return b;
}

}
