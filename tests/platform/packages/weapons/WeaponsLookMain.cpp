// Pictures of the weapons at work, for a look by eye (not a test): a jet flying at a target box
// fires its cannon (tracers, muzzle flashes, sparks on the box), then a homing missile (smoke
// trail) that blows the box up (flash, fire, smoke, the box thrown). Writes weapons_guns.png,
// weapons_sparks.png, weapons_missile.png, weapons_blast.png and weapons_smoke.png into the
// folder given (the current one without).
#include <cstdio>
#include <string>

#include "platform/audio/SoundListener.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/packages/flight/FlightKit.h"
#include "platform/packages/weapons/WeaponsKit.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/BasicShapes.h"
#include "platform/render/Camera.h"
#include "platform/render/gl/GlBackend.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "scenes/ModelSpawner.h"
#include "scenes/models/CityModels.h"
#include "scenes/models/ModelKit.h"
#include "scenes/SkyLook.h"
#include "support/Look.h"

namespace trelm {
namespace {

using test::shoot;

// Seconds per frame, so the frame counts below turn into time at 50 to the second.
constexpr double kFrame = 0.02;

// Draws a box but gives it no collider; whatever must be hit or stood on gets one from the caller.
// Each box has its own mesh and material, so colouring one leaves the others as they are.
GameObject& boxShape(Engine& e, const std::string& name, Vec3 size, Color color, GameObject* parent = nullptr) {
    GameObject& o = e.createObject(name, parent);
    auto& r = o.addComponent<MeshRenderer>();
    r.mesh = std::make_shared<Mesh>(name, BasicShapes::box(size));
    r.setSharedMaterial(std::make_shared<Material>(name));
    r.material().setColor(color);
    return o;
}

int run(const std::string& folder) {
    Engine engine;
    Renderer& renderer = engine.service<Renderer>();
    if (!test::drawOffscreen(engine)) return 1;
    applySky(renderer, kCityDay);
    renderer.fog.start = 150.0f;  // the missiles fly far: the haze starts further out
    renderer.fog.end = 600.0f;
    engine.service<PhysicsWorld>();
    Scene& scene = engine.activeScene();
    ModelSpawner spawner;
    // A road along Z through open ground, with a row of houses beyond it, so nothing hides the box.
    const float tile = CityModels::TileSize;
    for (int i = -12; i <= 8; ++i) spawner.spawn(scene, ModelKit::roadStraight()).transform().setPosition({0, 0, i * tile});
    // Its top is at -0.06 + 0.05 = -0.01, just under the road at y = 0, so the two surfaces do not
    // flicker through each other.
    GameObject& field = boxShape(engine, "Field", {2000, 0.1f, 2000}, {0.42f, 0.55f, 0.3f, 1});
    field.transform().setPosition({0, -0.06f, 0});
    // Nine houses 22 m apart, from z = -68 to 108. Adding 4 keeps the remainder from going
    // negative, so the third argument runs 2, 3, 4 and starts over.
    for (int i = -4; i <= 4; ++i)
        spawner.spawn(scene, ModelKit::building(10, 10, 2 + ((i + 4) % 3), BuildingStyle::Apartment))
            .transform().setPosition({45, 0, i * 22.0f + 20});
    // The solid ground is a separate object that is not drawn. Its top is at y = 0, which is where
    // the target's underside rests.
    GameObject& ground = engine.createObject("Ground");
    ground.transform().setPosition({0, -1, 0});
    ground.addComponent<BoxCollider>().setSize({2000, 2, 2000});
    ground.setTag("Scene");

    GameObject& sun = engine.createObject("Sun");
    sun.transform().setEulerAngles({50, -35, 0});
    sun.addComponent<Light>().intensity = 1.1f;
    GameObject& cam = engine.createObject("Camera");
    cam.addComponent<Camera>().fieldOfView = 50;
    cam.addComponent<SoundListener>();
    // The position is set first, because the direction to the point looked at depends on where the
    // camera stands.
    const auto look = [&](Vec3 from, Vec3 at) {
        cam.transform().setPosition(from);
        cam.transform().lookAt(at);
    };

    // The target: a 3 x 2 x 5 m box standing on the road.
    const Vec3 targetAt(0, 1, 40);
    GameObject& target = boxShape(engine, "Target", {3, 2, 5}, {0.85f, 0.55f, 0.2f, 1});
    target.transform().setPosition(targetAt);
    target.setTag("Enemy");
    target.addComponent<BoxCollider>().setSize({3, 2, 5});
    target.addComponent<Rigidbody>().setMass(1500);

    // Templates: a tracer round and a homing missile with a small body.
    GameObject& round = engine.createObject("Round");
    round.setTag("Bullet");
    auto& bullet = round.addComponent<Projectile>();
    bullet.speed = 280;
    bullet.tracerLength = 9;
    bullet.tracerWidth = 0.22f;
    // At 280 m/s this gives a reach of 560 m, well beyond the 190 m between the jet's start and
    // the target.
    bullet.lifeSeconds = 2;
    round.setActive(false);
    GameObject& missileModel = engine.createObject("Missile");
    missileModel.setTag("Bullet");
    auto& missile = missileModel.addComponent<Projectile>();
    missile.speed = 80;
    missile.explosive = true;
    missile.explosionRadius = 10;
    missile.explosionForce = 900000;
    missile.homingTurnRate = 70;
    missile.smokeTrail = true;
    missile.lifeSeconds = 6;
    // A child of the template, so it goes along with each missile that is fired.
    boxShape(engine, "Body", {0.35f, 0.35f, 1.8f}, {0.9f, 0.9f, 0.92f, 1}, &missileModel);
    missileModel.setActive(false);

    // The jet, flying level toward the target, with a cannon in each wing root and a missile rail.
    GameObject& jet = spawner.spawn(scene, ModelKit::enemyJet());
    jet.transform().setPosition({0, 28, -150});
    auto& hull = jet.addComponent<BoxCollider>();
    hull.setSize({9, 2.5f, 12});
    hull.setCenter({0, 1.5f, 0});
    jet.addComponent<Rigidbody>().setMass(6000);
    auto& craft = jet.addComponent<Aircraft>();
    craft.directVelocity = true;
    craft.minSpeed = 28;
    // The muzzles sit at z = 6.5, half a metre in front of the hull's front face at z = 6.
    GameObject& gunL = engine.createObject("GunL", &jet);
    gunL.transform().setLocalPosition({-1.2f, 1.3f, 6.5f});
    GameObject& gunR = engine.createObject("GunR", &jet);
    gunR.transform().setLocalPosition({1.2f, 1.3f, 6.5f});
    auto& cannon = jet.addComponent<WeaponLauncher>();
    cannon.projectile = &round;
    cannon.muzzles = {&gunL, &gunR};
    cannon.shotsPerSecond = 14;
    GameObject& rail = engine.createObject("Rail", &jet);
    // This point lies inside the hull's collider, so the missile can leave only because a shot
    // does not hit its own shooter.
    rail.transform().setLocalPosition({0, 0.6f, 3});
    auto& rack = rail.addComponent<WeaponLauncher>();
    rack.projectile = &missileModel;
    rack.seeking = true;
    rack.lockAngle = 30;

    // Negative means no blast yet. The hook runs once for each collider reached, so the first call
    // alone sets the time.
    double blastAt = -1;
    engine.service<CombatHooks>().explosionHit = [&](Projectile&, Collider&) {
        if (blastAt < 0) blastAt = engine.time().time();
    };
    int directHits = 0;
    // Rounds that strike the ground or anything else are left out of the count.
    engine.service<CombatHooks>().directHit = [&](const ProjectileContact& c) { directHits += c.object.name() == "Target"; };
    const auto frames = [&](int n, bool firing) {
        for (int i = 0; i < n; ++i) {
            // Asked every frame, but the launcher's own rate decides: 14 a second is about one
            // round in every three or four frames. The target's position is read afresh because
            // the hits can shift it.
            if (firing) cannon.fireAt(target.transform().position());
            engine.runFrame(kFrame);
        }
    };

    // The run is timed in frames: the guns picture comes after 42 (0.84 s), the sparks after 56
    // (1.12 s) and the missile leaves after 65 (1.3 s). Changing one count shifts everything after
    // it.
    frames(20, false);
    frames(22, true);
    const Vec3 j = jet.transform().position();
    look(j + Vec3(-7, 4, -20), j + Vec3(0, -8, 60));
    // A frame of zero length takes up the new camera position without moving the scene on; the
    // later pictures do the same.
    engine.runFrame(0.0);
    if (!shoot(engine, folder + "/weapons_guns.png")) return 1;

    frames(14, true);
    look(targetAt + Vec3(-11, 4, -14), targetAt);
    engine.runFrame(0.0);
    if (!shoot(engine, folder + "/weapons_sparks.png")) return 1;

    frames(9, false);
    // Without a missile the remaining pictures would show nothing of use, so the run ends with an
    // error.
    if (!rack.Fire()) {
        std::fprintf(stderr, "the missile did not leave\n");
        return 1;
    }
    std::printf("missile locked on %s\n", rack.lockedTarget() ? rack.lockedTarget()->name().c_str() : "nothing");
    frames(45, false);
    // If the missile is already spent, the camera falls back to the target. The smoke trail is
    // what tells the missile from any cannon rounds still in the air.
    Vec3 m = targetAt;
    for (Projectile* p : engine.findObjectsOfType<Projectile>())
        if (p->smokeTrail && !p->spent()) m = p->gameObject().transform().position();
    look(m + Vec3(-9, 2.5f, -9), m + Vec3(0, -1, 8));
    engine.runFrame(0.0);
    if (!shoot(engine, folder + "/weapons_missile.png")) return 1;

    // Up to 6 s more, while the missile has about 5.1 s of its life left after the 45 frames
    // flown. A miss therefore ends in the error below and not in an endless wait.
    for (int i = 0; i < 300 && blastAt < 0; ++i) engine.runFrame(kFrame);
    if (blastAt < 0) {
        std::fprintf(stderr, "the missile never went off\n");
        return 1;
    }
    // The blast is pictured 0.24 s after it went off, and the smoke 0.9 s after that.
    frames(12, false);
    look(targetAt + Vec3(-30, 12, -40), targetAt + Vec3(0, 3, 0));
    engine.runFrame(0.0);
    if (!shoot(engine, folder + "/weapons_blast.png")) return 1;
    frames(45, false);
    engine.runFrame(0.0);
    const Vec3 thrown = target.transform().position();
    std::printf("%d rounds hit the box; blast at %.2f s; the box thrown from (%.0f, %.0f, %.0f) to (%.1f, %.1f, %.1f)\n",
                directHits, blastAt, targetAt.x, targetAt.y, targetAt.z, thrown.x, thrown.y, thrown.z);
    // The last picture decides the exit status, so a failed write is not taken for success.
    return shoot(engine, folder + "/weapons_smoke.png") ? 0 : 1;
}

}
}

int main(int argc, char** argv) {
    return trelm::run(argc > 1 ? argv[1] : ".");
}
