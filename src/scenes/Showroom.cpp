/*
 * Builds a showroom stage, a podium with a turntable before an arc of towers, and puts fleet buses
 * on it. Building the stage comes first: it returns the turntable, and a bus given that as its
 * parent turns with it. The shot decides the camera, either fixed or hung under a circling mount
 * and a pivot. The touch area later finds that pivot by its path in the scene, so the mount's and
 * pivot's names tie the two steps together.
 */
#include "scenes/Showroom.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundListener.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "effects/chechbuson.h"
#include "input/CameraRotateEffect.h"
#include "input/DragArea.h"
#include "input/MyTouchPad.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/Fleet.h"
#include "scenes/MenuWidgets.h"
#include "scenes/ModelSpawner.h"
#include "effects/Turntable.h"
#include "scenes/VehicleLooks.h"
#include "scenes/models/MeshBuilder.h"
#include "scenes/models/ModelKit.h"
#include "scenes/SkyLook.h"

namespace trelm {
namespace {

constexpr float kPodiumRadius = 7.0f;

// Each call makes a mesh and a material of its own, so recolouring one piece leaves the others
// alone. With `lit` off the colour is drawn without shading, which is how the podium's rim seems
// to glow.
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

constexpr const char* kMount = "CameraMount";
constexpr const char* kPivot = "Pivot";

// The two points must differ, as a zero vector cannot be normalised.
Quat aim(Vec3 from, Vec3 to) {
    const Vec3 f = glm::normalize(to - from);
    // Forward is +Z: the turn that carries +Z onto f with world up kept up.
    const float yaw = std::atan2(f.x, f.z);
    // A positive turn about X tips +Z downwards, hence the minus: f.y = 0.5 gives -30 degrees,
    // looking up. The clamp keeps a length rounded to just over 1 from making asin return NaN.
    const float pitch = -std::asin(std::clamp(f.y, -1.0f, 1.0f));
    // The right-hand factor acts first: pitch about X, then yaw about the world's up axis, so the
    // view never rolls.
    return glm::angleAxis(yaw, Vec3(0, 1, 0)) * glm::angleAxis(pitch, Vec3(1, 0, 0));
}

// The presentation camera's mount, circling the focus and backing away to the shot's place, and
// the pivot under it that a drag tilts. Returns the pivot, which the camera goes under.
GameObject& presentationCamera(Scene& scene, const ShowroomShot& shot) {
    GameObject& focus = scene.create("CameraFocus");
    focus.transform().setPosition(shot.focus);
    GameObject& mount = scene.create(kMount);
    const float backing = CameraRotateEffect::kBackingSpeed * static_cast<float>(CameraRotateEffect::kBackingSeconds);
    // Starts nearer the focus by the whole distance it will back away. If that came to 3 and the
    // shot's place were 12 from the focus, the mount would begin 9 away and end at 12.
    mount.transform().setPosition(shot.camera + glm::normalize(shot.focus - shot.camera) * backing);
    mount.transform().lookAt(shot.focus);
    auto& orbit = mount.addComponent<CameraRotateEffect>();
    orbit.speed = shot.orbitSpeed;
    orbit.target = focus;
    // Orbit and drag sit on two nested objects, so the camera beneath takes on both movements
    // together.
    GameObject& pivot = scene.create(kPivot, &mount);
    auto& pad = pivot.addComponent<MyTouchPad>();
    pad.target = focus;
    pad.orbitXSpeed = 1;
    pad.orbitYSpeed = 1;
    pad.minOrbitY = Showroom::kMinTilt;
    pad.maxOrbitY = Showroom::kMaxTilt;
    return pivot;
}

// A ring of towers far behind the podium, grey in the evening haze.
void skyline(Scene& scene, ModelSpawner& spawner) {
    GameObject& city = scene.create("Skyline");
    const BuildingStyle styles[] = {BuildingStyle::Tower, BuildingStyle::Office, BuildingStyle::Apartment};
    // Nine towers 16 degrees apart, from -64 to 64 around +Z. The remainders vary distance, height
    // and style without random numbers, so the skyline is the same each time. For i = 4 the angle
    // is 0, the distance 132 and the height 10 + 20 % 13 = 17 floors.
    for (int i = 0; i < 9; ++i) {
        const float a = glm::radians(-64.0f + 16.0f * static_cast<float>(i));
        const float distance = 118.0f + 14.0f * static_cast<float>(i % 3);
        const int floors = 10 + (i * 5) % 13;
        GameObject& b = spawner.spawn(scene, ModelKit::building(18, 18, floors, styles[i % 3]), &city);
        // Sine goes to x and cosine to z, so that angle 0 lies straight along +Z.
        b.transform().setPosition({distance * std::sin(a), 0, distance * std::cos(a)});
        b.transform().setEulerAngles({0, -glm::degrees(a), 0});
    }
}

}

GameObject& Showroom::build(Scene& scene, const ShowroomShot& shot) {
    Renderer& renderer = scene.engine().service<Renderer>();
    applySky(renderer, kShowroomEvening);

    ModelSpawner spawner;
    skyline(scene, spawner);

    MeshBuilder floor;
    floor.plane({0, 0, 0}, {400, 400});
    solid(scene, "Floor", nullptr, floor.take(), {0.16f, 0.17f, 0.22f, 1});

    // The podium and its glowing rim reach a little into the floor, so no face of theirs lies in
    // the floor's plane to flicker against it.
    constexpr float kSunk = 0.05f, kRimTop = 0.1f;
    MeshBuilder podium;
    // The centre at half of (top - sunk) and the height of top + sunk put the bottom at -kSunk and
    // the top exactly at kPodiumTop.
    podium.cylinder({0, (kPodiumTop - kSunk) * 0.5f, 0}, kPodiumRadius, kPodiumTop + kSunk, 48);
    solid(scene, "Podium", nullptr, podium.take(), {0.55f, 0.58f, 0.64f, 1});
    MeshBuilder ring;
    // Centred at 0.025 and 0.15 high, the rim runs from -0.05 to 0.1. Its radius is 0.25 larger
    // than the podium's, so a narrow band shows all round.
    ring.cylinder({0, (kRimTop - kSunk) * 0.5f, 0}, kPodiumRadius + 0.25f, kRimTop + kSunk, 48);
    solid(scene, "PodiumGlow", nullptr, ring.take(), {1.0f, 0.72f, 0.25f, 1}, false);

    GameObject& turntable = scene.create("Turntable");
    turntable.transform().setPosition({0, 0.3f, 0});
    turntable.addComponent<Turntable>();

    GameObject& sun = scene.create("Sun");
    sun.transform().setEulerAngles({38, -40, 0});
    Light& light = sun.addComponent<Light>();
    light.intensity = 1.15f;
    light.color = {1.0f, 0.9f, 0.8f, 1};

    GameObject* parent = nullptr;
    // Only a shot with an orbit speed above zero gets the mount and pivot; otherwise the camera
    // stands alone at the shot's place.
    if (shot.orbitSpeed > 0) parent = &presentationCamera(scene, shot);
    GameObject& cam = scene.create("Main Camera", parent);
    if (!parent) {
        cam.transform().setPosition(shot.camera);
        cam.transform().lookAt(shot.lookAt);
    } else {
        // Aimed at the focus like its mount, turned by as much as framing `lookAt` asks.
        const Quat atFocus = aim(shot.camera, shot.focus), atLook = aim(shot.camera, shot.lookAt);
        // The parent already holds the turn towards the focus, so undoing it first leaves the
        // camera facing `lookAt`. When `lookAt` equals the focus the product is no turn at all.
        // Aiming from the shot's place also holds during the backing, since the mount moves along
        // the line to the focus.
        cam.transform().setLocalRotation(glm::inverse(atFocus) * atLook);
    }
    Camera& camera = cam.addComponent<Camera>();
    camera.fieldOfView = shot.fieldOfView;
    camera.farClip = 400;
    cam.addComponent<AudioSource>();
    cam.addComponent<SoundListener>();
    return turntable;
}

GameObject& Showroom::bus(Scene& scene, ModelSpawner& spawner, int id, GameObject& parent) {
    GameObject& b = VehicleLooks::spawnFleetBus(scene, spawner, id, &parent);
    // Three-quarter view to start with: the front and one side.
    b.transform().setLocalEulerAngles({0, -35, 0});
    return b;
}

GameObject& Showroom::chosenBus(Scene& scene, ModelSpawner& spawner, GameObject& podium) {
    GameObject& models = scene.create("VehicleModels", &podium);
    auto& show = models.addComponent<chechbuson>();
    // Every fleet bus is spawned up front and switched off; none is switched on here. The list
    // follows the order of kFleet, so a position in one is the same position in the other.
    for (const FleetVehicle& v : kFleet) {
        GameObject& b = bus(scene, spawner, v.id, models);
        b.setName(v.object);
        b.setActive(false);
        show._bus.push_back(Ref<GameObject>(b));
    }
    return models;
}

GameObject& Showroom::touchArea(Scene& scene, GameObject& canvas) {
    // Needs the mount and pivot, so call this after `build` has run with an orbit speed above
    // zero.
    MyTouchPad& pad = scene.engine().find(std::string(kMount) + "/" + kPivot)->requireComponent<MyTouchPad>();
    GameObject& area = menu::layer(scene, canvas, "TouchPad");
    // A drag may start anywhere on the glass, the notch's side too.
    RectTransform::of(area).setCoversInsets(true);
    // Fully transparent, yet still an image for the pointer to hit, which gives the drag area its
    // presses without hiding the scene.
    area.addComponent<Image>().setColor({0, 0, 0, 0});
    // Links the screen to the scene: drags on this canvas element are passed to the pad on the
    // camera's pivot.
    area.addComponent<DragArea>().addBinding(OpBinding::toScript(pad, "OnDrag"));
    return area;
}

}
